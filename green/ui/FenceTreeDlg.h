#pragma once
// The species of area planting (260 "区域布树"): rows of a block name (or a library drawing, "[***]" and a
// block name) and a crown diameter in metres, kept in the dialog data under "块名" and "块大小".
#include "parcel/treelist/TreeListCtrl.h"
#include "sys/AfxColl.h"
#include "win/AcUiDialog.h"

class CFenceTreeDialog : public CAcUiDialog {
public:
    enum { IDD = 260 };
    enum {
        IDC_PLACE = 8312,
        IDC_LIST = 2345,
        IDC_NAME = 403,
        IDC_ADD = 314,
        IDC_DELETE = 308,
        IDC_CURRENT = 407,
        IDC_LIBRARY = 405
    };
    CFenceTreeDialog();
    static void RegisterTemplate(HINSTANCE module);

    CStringArray m_names;
    CStringArray m_diameters;  // metres, as typed

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnCurrent();
    afx_msg void OnLibrary();
    afx_msg void OnListDblClk(NMHDR* header, LRESULT* result);
    afx_msg void OnListEndEdit(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CTreeListCtrl m_list;
    CString m_name;
};
