#pragma once
// The pane's list of the selected library drawing's blocks, as pictures. A click shows the block in the
// preview with its description and hands it to the block-replacement command; a right click offers the
// block's menu (2422) or the list's (2455); the view mode is switched from either.
#include <vector>

#include "win/afxext.h"

class CMenu;

namespace drawinglib {

class CDockDialog;

class CMyListView : public CListView {
    DECLARE_DYNCREATE(CMyListView)
public:
    // The menus of a block and of the list, registered under the module.
    static void RegisterTemplate(HINSTANCE module);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // The dock dialog the list sits in (above its two frames and their splitters).
    CDockDialog* DockDialog() const;
    void SelectAllItems();
    void ShowItemMenu(CPoint point);
    // Operations on the current block (the one last shown in the preview) and the selected items.
    // DRAWBLK with the current block (menu, tool bar) or the double-clicked one.
    void InsertCurrentBlock();
    void InsertClickedBlock(CPoint point);
    // The dragged item dropped on the drawing: a block inserted, a hatch pattern or a colour fill.
    void BeginBlockDrag(int item);
    void ReplaceInDrawing();
    void InsertWithHostCommand();
    void RenameBlock();
    void DeleteSelectedBlocks();
    void ImportBlocksFromFile();
    // Each chosen drawing file becomes a block of the library drawing, named after the file.
    void AddDrawingFilesAsBlocks();
    // The definitions of block references picked in the current drawing go into the library drawing
    // with their icons (by the UpdatePreview command).
    void ImportBlocksFromDrawing();
    // The selected entities become a new block of the library drawing (name and insertion point asked).
    void MakeBlockFromDrawing();
    void WriteInsertionSettings();
    // The library drawing's block previews made again (by the opendoc command), the pane hidden meanwhile.
    void UpdateLibraryPreviews();
    std::vector<CString> SelectedNames() const;

    int m_tracking = 0;
    int m_trueColorHatch = 0;
    int m_hatchRed = 237, m_hatchGreen = 26, m_hatchBlue = 59;
    int m_itemHit = 0;
    int m_currentIndex = -1;
    CString m_currentBlock;

protected:
    void OnItemClick(NMHDR* header, LRESULT* result);
    void OnBeginDrag(NMHDR* header, LRESULT* result);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnSelectAll();
    afx_msg void OnViewMode(UINT id);
    afx_msg void OnUpdateViewMode(CCmdUI* ui);
    afx_msg LRESULT OnInitMenuPopup(WPARAM menu, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    bool IsColorFillSelection() const;
    bool IsHatchSelection() const;
    // Shows the block in the preview (when it is not shown already) and its description.
    void ShowBlock(const CString& name);
    void UpdateMenuItems(CMenu* menu);
    CString LibraryDrawing() const;
    CString Category() const;
    void StartInsertion(const CString& block);
    void ReleasePreview();
    void ListAgain();
};

}  // namespace drawinglib
