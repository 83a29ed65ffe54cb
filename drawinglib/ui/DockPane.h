#pragma once
// The docking pane "图库中心": a host docking bar around the dock dialog. It owns the folder tree's context
// menu and its commands (open, rescan, create and delete folders and library drawings).
#include <vector>

#include "drawinglib/ui/DockDialog.h"
#include "win/AdUiDockControlBar.h"

namespace drawinglib {

class CDockPane : public CAdUiDockControlBar {
public:
    // The folder tree's menu, registered under the module.
    static void RegisterTemplate(HINSTANCE module);
    CDockPane();

    BOOL Create(CWnd* parent, LPCTSTR title);

    CDockDialog m_dockDialog;
    CString m_libraryRoot;  // installation root + "Sys\Customer\图库中心\"
    CString m_menuPath;     // full path of the item under the last context menu, with a trailing backslash
    HTREEITEM m_menuItem = nullptr;

protected:
    BOOL CreateControlBar(LPCREATESTRUCT cs) override;
    void SizeChanged(CRect* rect, BOOL floating, int flags) override;
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    afx_msg void OnOpenFolder();
    afx_msg void OnRescanFolder();
    afx_msg void OnNewFolder();
    afx_msg void OnDeleteFolder();
    afx_msg void OnNewDrawing();
    afx_msg void OnDeleteDrawing();
    DECLARE_MESSAGE_MAP()

private:
    std::vector<CString> ChildTexts(HTREEITEM item) const;
    void ReleasePreview();
};

}  // namespace drawinglib
