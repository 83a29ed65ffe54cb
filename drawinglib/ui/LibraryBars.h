#pragma once
// The pane's three sizing bars: the folder tree, the block preview and the block description. Each fills
// its client area with its one child and passes its child's notifications on to the window it was
// created for. The gripper area shows only while the bar is docked.
#include "drawinglib/ui/CoolTreeCtrl.h"
#include "symbolchooser/bars/LibraryBarBase.h"
#include "symbolchooser/preview/GsPreviewCtrl.h"
#include "win/afxcmn.h"

namespace drawinglib {

// What the three bars share: the notification target and the gripper.
class CLibraryBar : public CLibraryBarBase {
public:
    CLibraryBar();
    BOOL CreateBar(LPCTSTR windowName, CWnd* parent, UINT id, DWORD style) override;
    BOOL CreateBar(LPCTSTR windowName, CWnd* parent, CSize defaultSize, BOOL hasGripper, UINT id, DWORD style) override;
    int ShowsGripper() const override { return IsFloatingBar() ? 0 : 1; }
    void CalcClientArea(CRect& rect, UINT dockBarId) override;
    void PaintGripper(CDC* dc, const CRect& clientRect) override;

    int m_nGripperSize = 12;
    HWND m_notifyTarget = nullptr;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    afx_msg LRESULT OnSetTextMsg(WPARAM, LPARAM text);
    // The tree bar docked at the top or bottom of its frame draws its gripper along its left edge.
    virtual bool GripperAtLeft() const { return false; }
    DECLARE_MESSAGE_MAP()
};

class CVOCoolBar1 : public CLibraryBar {
public:
    CCoolTreeCtrl m_tree;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    DECLARE_MESSAGE_MAP()
    CWnd& Child() override { return m_tree; }
    int ChildWidthExtra() const override { return 1; }
    bool GripperAtLeft() const override { return IsDockedHorizontally() != FALSE; }
};

class CVOCoolBar2 : public CLibraryBar {
public:
    CGsPreviewCtrl m_preview;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    DECLARE_MESSAGE_MAP()
    CWnd& Child() override { return m_preview; }
};

class CVOCoolBar3 : public CLibraryBar {
public:
    CEdit m_description;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    DECLARE_MESSAGE_MAP()
    CWnd& Child() override { return m_description; }
};

}  // namespace drawinglib
