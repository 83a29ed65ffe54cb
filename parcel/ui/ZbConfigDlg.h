#pragma once
// "指标缺省" (242): the default indicators per land use in a grid, the title record as its fixed row. A page
// of the settings dialog (Enter and Esc do nothing there) and the dialog of SETDEF, whose "确定" stores the
// grid and whose "取消" drops the edits.
#include "parcel/ui/IndicatorGridModel.h"
#include "win/AcUiDialog.h"
#include "win/GridCtrl.h"

class CZbConfigDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    // As a page: a child of the settings dialog.
    CZbConfigDlg(CWnd* parent, bool page);

    void Reload();
    // The grid into parcelDefaults.
    void Apply();
    CGridCtrl& Grid() { return m_grid; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnDefaults();
    DECLARE_MESSAGE_MAP()

private:
    void FillGrid();

    bool m_page;
    CGridCtrl m_grid;
};
