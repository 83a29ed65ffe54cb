#pragma once
// "地块参数设置" (244, K37_DKCS): the three pages in a tab (attribute list, fill scheme, indicator defaults),
// the indicator block style, and the shipped defaults, import and export of the configuration.
#include <memory>

#include "win/AcUiDialog.h"

class CAttConfigDlg;
class CTcPzDlg;
class CZbConfigDlg;

class CParcelHatchDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    CParcelHatchDlg(CWnd* parent = nullptr);
    ~CParcelHatchDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    afx_msg void OnChooseStyle();
    afx_msg void OnDefaults();
    afx_msg void OnImport();
    afx_msg void OnExport();
    DECLARE_MESSAGE_MAP()

private:
    void ShowPage(int index);
    void ReloadPages();
    void ApplyPages();

    std::unique_ptr<CAttConfigDlg> m_attributes;
    std::unique_ptr<CTcPzDlg> m_scheme;
    std::unique_ptr<CZbConfigDlg> m_defaults;
};
