#pragma once
// "块插入": the blocks of another drawing on the left, the library drawing's on the right; the user moves
// blocks across and OK copies the chosen definitions into the library drawing and saves it.
#include <memory>
#include <vector>

#include "win/AcUiDialog.h"
#include "win/afxcmn.h"

class AcDbDatabase;

namespace drawinglib {

// One chosen block: its name and the picture it showed in the source list.
struct CListItem {
    CString name;
    HICON icon = nullptr;
};

class CAddBlockDlg : public CAcUiDialog {
public:
    // Its template, registered under the module.
    static void RegisterTemplate(HINSTANCE module);
    explicit CAddBlockDlg(CWnd* parent = nullptr);
    ~CAddBlockDlg() override;

    CString m_sourcePath;
    CString m_libraryPath;
    std::vector<CListItem> m_chosen;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnAddSelected();
    afx_msg void OnAddAll();
    DECLARE_MESSAGE_MAP()

private:
    void Choose(int sourceItem);
    void Layout();

    CListCtrl m_sourceList, m_libraryList;
    CImageList m_sourceImages, m_libraryImages;
    std::unique_ptr<AcDbDatabase> m_libraryDb;
    CSize m_buttonSize{0, 0};
};

}  // namespace drawinglib
