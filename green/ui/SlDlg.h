#pragma once
// Forests (232 "阔叶林"): the kind, which decides the outline and the hatch, the arc length of the outline,
// and the species with their counts, stored on every forest outline drawn.
#include "parcel/treelist/TreeListCtrl.h"
#include "win/AcUiDialog.h"

class CSlDlg : public CAcUiDialog {
public:
    enum { IDD = 232 };
    enum {
        IDC_KIND = 249,
        IDC_ARC_LENGTH = 251,
        IDC_PICTURE = 250,
        IDC_PLACE = 265,
        IDC_LIST = 1233,
        IDC_PICK_ARC = 283,
        IDC_ADD = 274,
        IDC_DELETE = 273,
        IDC_RENAME = 275,
        IDM_POPUP = 2348,
        IDM_ADD = 3278,
        IDM_DELETE = 2769,
        IDM_RENAME = 32770,
        IDB_IMAGES = 129
    };
    CSlDlg();
    static void RegisterTemplate(HINSTANCE module);

    int m_kind = 0;
    CString m_arcLength = _T("5");
    CString m_species;  // name:count entries joined by ","
    int m_unitFlag = 1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnKindChange();
    afx_msg void OnPickArc();
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnMenuAdd();
    afx_msg void OnMenuDelete();
    afx_msg void OnRename();
    afx_msg void OnListRClick(NMHDR* header, LRESULT* result);
    afx_msg void OnListDblClk(NMHDR* header, LRESULT* result);
    afx_msg void OnListEndEdit(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void ShowPreview();
    HTREEITEM Caret() const;
    HTREEITEM AddRow();
    void Edit(HTREEITEM item, int column);

    CTreeListCtrl m_list;
    CImageList m_images;
};
