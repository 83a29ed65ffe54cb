#pragma once
// The block picker: every block of one drawing file that has a preview icon, as a 32 by 32 picture with its
// name; a double-click on a picture ends the dialog with that name.
#include "win/AcUiDialog.h"
#include "win/afxcmn.h"

namespace symbolchooser {

class CSymbolchooserDlg : public CAcUiDialog {
public:
    // Its template, registered under the module.
    static void RegisterTemplate(HINSTANCE module);
    explicit CSymbolchooserDlg(CWnd* parent = nullptr);

    CListCtrl m_list;
    CString m_blockName;  // the chosen block, empty until a double-click
    CImageList m_images;
    CString m_drawingPath;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnDblclkList(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void FillList();
};

}  // namespace symbolchooser
