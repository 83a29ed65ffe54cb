#pragma once
// The division-symbol dialog (2841 "分规符号"): the blocks of the symbol drawing that have a picture, as
// icons in list view 559; "插入" 558 (or a double-click) drags the chosen symbol into the drawing again and
// again at the drawing scale times the scale field 218 ("比例", kept in the dialog data); "退出" closes.
#include "win/AcUiDialog.h"
#include "win/afxcmn.h"

#define IDD_FGFH 2841
#define IDC_FGFH_LIST 559
#define IDC_FGFH_SCALE 218
#define IDC_FGFH_INSERT 558

class CFgfhDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    explicit CFgfhDlg(const CString& symbolDrawing, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnInsert();
    afx_msg void OnListDblClick(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void ListSymbols();
    CString SelectedSymbol();

    CString m_drawing;
    CListCtrl m_list;
    CImageList m_images;
};
