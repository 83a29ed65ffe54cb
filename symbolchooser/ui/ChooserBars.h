#pragma once
// The chooser's three sizing bars: the folder tree, the block preview and the block description. Each
// fills its client area with its one child and shows a framed caption with a close button above it,
// docked or floating.
#include "symbolchooser/bars/LibraryBarBase.h"
#include "symbolchooser/preview/GsPreviewCtrl.h"
#include "symbolchooser/ui/ChooserViews.h"
#include "win/afxcmn.h"

namespace symbolchooser {

// What the three bars share: the caption above the child, with the close button.
class CChooserBar : public CLibraryBarBase {
public:
    CChooserBar();
    void CalcClientArea(CRect& rect, UINT dockBarId) override;
    void PaintGripper(CDC* dc, const CRect& clientRect) override;

    CVOFlatCaption m_caption;
    int m_nGripperSize = 17;

protected:
    // Creates the child with the plug-in's resources current, then takes the bar's title as caption.
    int CreateChild(LPCREATESTRUCT cs);
    virtual BOOL MakeChild() = 0;
};

class CVOCoolBar1 : public CChooserBar {
public:
    CCoolTreeCtrl m_tree;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs) { return CreateChild(cs); }
    BOOL MakeChild() override;
    CWnd& Child() override { return m_tree; }
    int ChildWidthExtra() const override { return 1; }
    DECLARE_MESSAGE_MAP()
};

class CVOCoolBar2 : public CChooserBar {
public:
    CGsPreviewCtrl m_preview{true};
    int m_nShowCmd = SW_SHOWNORMAL;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs) { return CreateChild(cs); }
    BOOL MakeChild() override;
    CWnd& Child() override { return m_preview; }
    DECLARE_MESSAGE_MAP()
};

class CVOCoolBar3 : public CChooserBar {
public:
    CEdit m_description;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs) { return CreateChild(cs); }
    BOOL MakeChild() override;
    CWnd& Child() override { return m_description; }
    DECLARE_MESSAGE_MAP()
};

}  // namespace symbolchooser
