#pragma once
// Dialog 205 "快捷键设置": the command aliases of g_Optbook as a tree (one row per group, one per command),
// the aliases editable in place. OK refuses an alias two commands share and otherwise replaces the groups.
#include "parcel/treelist/TreeListCtrl.h"
#include "win/AcUiDialog.h"

class CKjszDlg : public CAcUiDialog {
public:
    enum { IDD = 205 };
    explicit CKjszDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void FillShortcutList();
    afx_msg void OnClickShortcutList(NMHDR* notify, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CTreeListCtrl m_shortcutList;
};
