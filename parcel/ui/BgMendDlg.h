#pragma once
// The elevation dialog (270 "标高修改") of an elevation label: edit 208 the elevation, check 324 (outdoor
// labels only, kept under "修改坡度") to recompute the slope labels linked to it. OK writes the block
// (open for write by the caller) and the linked slope texts.
#include "win/AcUiDialog.h"

#define IDD_BGMEND 270
#define IDC_BG_VALUE 208
#define IDC_BG_SLOPES 324

class AcDbBlockReference;

class CBgMendDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    CBgMendDlg(AcDbBlockReference* pLabel, bool outdoor, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void UpdateSlopes(double newValue);

    AcDbBlockReference* m_pLabel;
    bool m_outdoor;
    CString m_old;
};
