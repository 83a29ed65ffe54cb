#pragma once
// "属性设置" (256, command sxsz): the attribute list with aliases and check boxes in a tree list; the first
// 13 rows keep their names, later rows can be renamed, added ("*") and deleted from the popup menu.
#include "parcel/treelist/TreeListCtrl.h"
#include "parcel/ui/AttributeListModel.h"
#include "win/AcUiDialog.h"

class CSetAttributeDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    CSetAttributeDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    DECLARE_MESSAGE_MAP()

private:
    void Fill();
    void ColourRow(HTREEITEM item, int row);
    void OnClick();
    void OnRightClick();
    BOOL OnEndEdit(NMTVDISPINFOW* info);

    CTreeListCtrl m_tree;
    AttributeSettingsModel m_model;
};
