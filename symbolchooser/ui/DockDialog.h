#pragma once
// The library chooser: the folders and drawings of a library branch as a tree, the blocks of the selected
// drawing as pictures, the clicked block's description; a double-click on a picture chooses the block.
#include <vector>

#include "symbolchooser/core/LibraryTree.h"
#include "symbolchooser/preview/GsPreviewCtrl.h"
#include "win/AcUiDialog.h"
#include "win/afxcmn.h"

namespace symbolchooser {

class CDockDialog : public CAcUiDialog {
public:
    explicit CDockDialog(CWnd* parent = nullptr);

    int m_chosen = 0;
    CString m_caption;
    CString m_rootFolder;
    CString m_preselect;
    CString m_blockName;
    CString m_drawingPath;
    CString m_installRoot;
    CGsPreviewCtrl m_preview{true};

protected:
    BOOL OnInitDialog() override;
    void OnTreeSelChanging(NMHDR* header, LRESULT* result);
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListDblclk(NMHDR* header, LRESULT* result);
    void OnViewStyle(UINT id);
    void OnViewMenu();
    DECLARE_MESSAGE_MAP()

private:
    void FillLibraryTree();
    void AddNode(const LibraryNode& node, HTREEITEM parent);
    void SelectLibraryPath(const CString& path);
    void ListDrawingBlocks(const CString& drawingPath);
    bool IsColorFillItem() const;

    CTreeCtrl m_tree;
    CListCtrl m_list;
    CImageList m_pictures;
    std::vector<CString> m_comments;  // per list item
    CString m_parentText, m_itemText;
};

}  // namespace symbolchooser
