#pragma once
// Page "基本参数" (5642) of the settings dialog: the attribute names in a tree list with their buttons, the
// linked workbook, the indicator block style (typed or picked in the drawing) and the six field names.
#include "parcel/treelist/TreeListCtrl.h"
#include "parcel/ui/AttributeListModel.h"
#include "win/AcUiDialog.h"

class CAttConfigDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    explicit CAttConfigDlg(CAcUiDialog* owner);

    // Refills the list and every field from the settings.
    void Reload();
    // Takes the fields into the settings, the list into parcelAttributes and the drawing's "属性列表".
    void Apply();
    // Takes the fields (the workbook path into indicatorExcelPath) without touching the list.
    void TakeFields();
    // Shows the settings in the fields again (the list stays).
    void ShowFields() { UpdateData(FALSE); }
    const CString& WorkbookPath() const { return m_excelPath; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    afx_msg void OnAdd();
    afx_msg void OnModify();
    afx_msg void OnDelete();
    afx_msg void OnUp();
    afx_msg void OnDown();
    afx_msg void OnChooseWorkbook();
    afx_msg void OnPickBlock();
    DECLARE_MESSAGE_MAP()

private:
    void ShowItems();
    void FillFieldLists(const std::vector<CString>& names);
    void SetButtons();
    void EditFocused();

    CAcUiDialog* m_owner;
    CTreeListCtrl m_tree;
    AttributeNamesModel m_model;
    CString m_excelPath;
};
