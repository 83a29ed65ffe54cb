#pragma once
// Control bars, tool bars, frames and views of the class library, as far as docking panes and dialogs
// with tool bars use them.
#include <map>
#include <memory>

#include "win/afxcmn.h"

#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_BORDER_3D 0x0080L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_FLOATING 0x0001L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#define CBRS_ALL 0x0040FFFFL
#define CBRS_NOALIGN 0x00000000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F
#define AFX_IDW_PANE_FIRST 0xE900
#define LM_STRETCH 0x01
#define LM_HORZ 0x02
#define LM_MRUWIDTH 0x04
#define LM_HORZDOCK 0x08
#define LM_VERTDOCK 0x10
#define LM_LENGTHY 0x20
#define LM_COMMIT 0x40

// Mini-frame styles (the window style's class-specific bits).
#define MFS_SYNCACTIVE 0x00000100L
#define MFS_4THICKFRAME 0x00000200L
#define MFS_THICKFRAME 0x00000400L
#define MFS_MOVEFRAME 0x00000800L
#define MFS_BLOCKSYSMENU 0x00001000L
#define FWS_SNAPTOBARS 0x00004000L

class CFrameWnd;
class CDockBar;
class CDockContext;

class CControlBar : public CWnd {
public:
    ~CControlBar() override;
    DWORD m_dwStyle = 0;      // CBRS_ flags
    DWORD m_dwDockStyle = 0;  // sides it may dock at
    CFrameWnd* m_pDockSite = nullptr;
    CDockBar* m_pDockBar = nullptr;          // the dock bar holding it, floating ones included
    CDockContext* m_pDockContext = nullptr;  // made by EnableDocking, owned by the bar
    UINT m_nDockBarID = 0;                   // AFX_IDW_DOCKBAR_* while docked or floating, 0 before
    CRect m_rectBorders;
    // A show or hide asked with delay, applied by the next layout of the dock bar.
    enum StateFlags { delayHide = 1, delayShow = 2 };
    UINT m_nStateFlags = 0;
    virtual CSize CalcFixedLayout(BOOL stretch, BOOL horz);
    virtual CSize CalcDynamicLayout(int length, DWORD mode);
    virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
    {
        (void)target;
        (void)disableIfNoHandler;
    }
    void EnableDocking(DWORD style);
    BOOL IsFloating() const { return m_nDockBarID == AFX_IDW_DOCKBAR_FLOAT; }
    // Visible as the next layout will leave it: a pending delayed show or hide counts.
    BOOL IsVisible() const;
    void DelayShow(BOOL show);
    // Applies a pending delayed show or hide.
    void RecalcDelayShow();
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style) { m_dwStyle = style; }
    void SetBorders(int l = 0, int t = 0, int r = 0, int b = 0) { m_rectBorders = CRect(l, t, r, b); }
    CFrameWnd* GetDockingFrame() const { return m_pDockSite; }

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void LeaveDockBar();
};

class CToolBarCtrl : public CWnd {
public:
    AFX_CTRL_CREATE(TOOLBARCLASSNAMEW)
    BOOL AddButtons(int count, TBBUTTON* buttons)
    {
        return (BOOL)SendMessage(TB_ADDBUTTONSW, (WPARAM)count, (LPARAM)buttons);
    }
    BOOL InsertButton(int index, TBBUTTON* button)
    {
        return (BOOL)SendMessage(TB_INSERTBUTTONW, (WPARAM)index, (LPARAM)button);
    }
    BOOL DeleteButton(int index) { return (BOOL)SendMessage(TB_DELETEBUTTON, (WPARAM)index); }
    BOOL GetButton(int index, TBBUTTON* button) const
    {
        return (BOOL)SendMessage(TB_GETBUTTON, (WPARAM)index, (LPARAM)button);
    }
    int GetButtonCount() const { return (int)SendMessage(TB_BUTTONCOUNT); }
    int CommandToIndex(UINT id) const { return (int)SendMessage(TB_COMMANDTOINDEX, id); }
    BOOL EnableButton(int id, BOOL enable = TRUE)
    {
        return (BOOL)SendMessage(TB_ENABLEBUTTON, (WPARAM)id, MAKELPARAM(enable, 0));
    }
    BOOL CheckButton(int id, BOOL check = TRUE)
    {
        return (BOOL)SendMessage(TB_CHECKBUTTON, (WPARAM)id, MAKELPARAM(check, 0));
    }
    BOOL PressButton(int id, BOOL press = TRUE)
    {
        return (BOOL)SendMessage(TB_PRESSBUTTON, (WPARAM)id, MAKELPARAM(press, 0));
    }
    BOOL HideButton(int id, BOOL hide = TRUE)
    {
        return (BOOL)SendMessage(TB_HIDEBUTTON, (WPARAM)id, MAKELPARAM(hide, 0));
    }
    BOOL IsButtonEnabled(int id) const { return (BOOL)SendMessage(TB_ISBUTTONENABLED, (WPARAM)id); }
    BOOL IsButtonChecked(int id) const { return (BOOL)SendMessage(TB_ISBUTTONCHECKED, (WPARAM)id); }
    BOOL IsButtonPressed(int id) const { return (BOOL)SendMessage(TB_ISBUTTONPRESSED, (WPARAM)id); }
    BOOL SetState(int id, UINT state) { return (BOOL)SendMessage(TB_SETSTATE, (WPARAM)id, MAKELPARAM(state, 0)); }
    int GetState(int id) const { return (int)SendMessage(TB_GETSTATE, (WPARAM)id); }
    BOOL GetItemRect(int index, LPRECT r) const { return (BOOL)SendMessage(TB_GETITEMRECT, (WPARAM)index, (LPARAM)r); }
    BOOL SetButtonSize(CSize s) { return (BOOL)SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(s.cx, s.cy)); }
    BOOL SetBitmapSize(CSize s) { return (BOOL)SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(s.cx, s.cy)); }
    void AutoSize() { SendMessage(TB_AUTOSIZE); }
    CImageList* SetImageList(CImageList* l)
    {
        return CImageList::FromHandle(
            (HIMAGELIST)SendMessage(TB_SETIMAGELIST, 0, (LPARAM)(l ? l->m_hImageList : nullptr)));
    }
    CImageList* SetHotImageList(CImageList* l)
    {
        return CImageList::FromHandle(
            (HIMAGELIST)SendMessage(TB_SETHOTIMAGELIST, 0, (LPARAM)(l ? l->m_hImageList : nullptr)));
    }
    CImageList* SetDisabledImageList(CImageList* l)
    {
        return CImageList::FromHandle(
            (HIMAGELIST)SendMessage(TB_SETDISABLEDIMAGELIST, 0, (LPARAM)(l ? l->m_hImageList : nullptr)));
    }
    DWORD SetExtendedStyle(DWORD style) { return (DWORD)SendMessage(TB_SETEXTENDEDSTYLE, 0, style); }
    DWORD GetExtendedStyle() const { return (DWORD)SendMessage(TB_GETEXTENDEDSTYLE); }
    CToolTipCtrl* GetToolTips() const { return (CToolTipCtrl*)CWnd::FromHandle((HWND)SendMessage(TB_GETTOOLTIPS)); }
};

class CToolBar : public CControlBar {
public:
    virtual BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
    virtual BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = TBSTYLE_FLAT,
                          DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect borders = CRect(0, 0, 0, 0),
                          UINT id = AFX_IDW_TOOLBAR);
    // The tool bar resource of the id: its buttons, and the bitmap of the same id as their images.
    BOOL LoadToolBar(UINT id);
    BOOL LoadBitmap(UINT id);
    BOOL SetButtons(const UINT* ids, int count);
    void SetSizes(SIZE button, SIZE image);
    int CommandToIndex(UINT id) const { return GetToolBarCtrl().CommandToIndex(id); }
    UINT GetItemID(int index) const;
    void GetItemRect(int index, LPRECT r) const { GetToolBarCtrl().GetItemRect(index, r); }
    UINT GetButtonStyle(int index) const;
    void SetButtonStyle(int index, UINT style);
    // A control object over the bar's own window (not attached: the bar is the window's object).
    CToolBarCtrl& GetToolBarCtrl() const
    {
        m_ctrl.m_hWnd = m_hWnd;
        return m_ctrl;
    }
    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    // Asks the target's ON_UPDATE_COMMAND_UI handlers for every button's state (enabled, checked); a
    // dialog passes itself as the target.
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    void UpdateButtons(CCmdTarget* target, BOOL disableIfNoHandler);

private:
    CImageList m_images;
    mutable CToolBarCtrl m_ctrl;
};

class CView : public CWnd {
public:
    virtual void OnDraw(CDC* dc) { (void)dc; }
};

struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CMiniDockFrameWnd;

class CFrameWnd : public CWnd {
public:
    ~CFrameWnd() override;
    // Makes the dock bars of the sides (top, bottom, left, right, as the style allows), each a control bar
    // of the frame whose rows hold the docked bars.
    void EnableDocking(DWORD style);
    // Docks a bar at a side (AFX_IDW_DOCKBAR_*; 0 takes the first side the bar allows); with a screen
    // rectangle the bar joins the row that rectangle's middle falls in, else it starts a row of its own.
    void DockControlBar(CControlBar* bar, UINT dockBarId = 0, LPCRECT rect = nullptr);
    void DockControlBar(CControlBar* bar, CDockBar* dockBar, LPCRECT rect = nullptr);
    // Floats a bar in a mini frame of its own at the screen point.
    void FloatControlBar(CControlBar* bar, CPoint point, DWORD style = CBRS_ALIGN_TOP);
    void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
    CControlBar* GetControlBar(UINT id);
    // The dock bar (allowed by the style) that a screen rectangle touches, or null.
    CDockBar* CanDock(CRect rect, DWORD dockStyle) const;
    // Lays the docked visible bars along the client edges and the pane (AFX_IDW_PANE_FIRST) in the rest.
    virtual void RecalcLayout(BOOL notify = TRUE);
    // A layout at the next idle time (the message queue's next turn).
    void DelayRecalcLayout(BOOL notify = TRUE);
    std::vector<CControlBar*> m_listControlBars;
    enum IdleFlags { idleLayout = 1, idleNotify = 2 };
    UINT m_nIdleFlags = 0;

protected:
    afx_msg LRESULT OnIdleUpdateCmdUIMsg(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    CDockBar* DockBarOf(UINT id) const;
    DWORD m_dockSides = 0;
    std::vector<std::unique_ptr<CDockBar>> m_dockBars;
    std::vector<std::unique_ptr<CMiniDockFrameWnd>> m_miniFrames;
    BOOL m_inLayout = FALSE;
};

// The bar of one frame side (or of a mini frame) that holds docked bars in rows. Its list keeps them in dock
// order: a null entry ends a row, an entry below 65536 holds the place of a hidden bar.
class CDockBar : public CControlBar {
    DECLARE_DYNAMIC(CDockBar)
public:
    explicit CDockBar(BOOL floating = FALSE) : m_bFloating(floating) {}
    BOOL Create(CWnd* parent, DWORD style, UINT id);
    void DockControlBar(CControlBar* bar, LPCRECT rect = nullptr);
    BOOL RemoveControlBar(CControlBar* bar);
    CControlBar* GetDockedControlBar(int index) const;
    int FindBar(CControlBar* bar) const;
    int GetDockedCount() const;
    int GetDockedVisibleCount() const;
    // Lays the rows out (each bar asked CalcDynamicLayout(-1, its dock mode)) and answers the bar's size.
    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    std::vector<void*> m_arrBars{nullptr};
    BOOL m_bFloating;
    BOOL m_bLayoutQuery = FALSE;
    CRect m_rectLayout{0, 0, 0, 0};

private:
    int Insert(CControlBar* bar, CRect rect, CPoint middle);
};

// Dragging a bar to another dock side or off into a mini frame, and resizing a floating bar from a corner of
// its mini frame. The drag holds the mouse (a hidden tracker window takes the capture) until the left button
// comes up; the right button or Escape cancels it.
class CDockContext {
public:
    explicit CDockContext(CControlBar* bar);
    ~CDockContext();
    void StartDrag(CPoint screenPoint);
    void StartResize(int hitTest, CPoint screenPoint);
    void ToggleDocking();
    // The tracker's input.
    void Move(CPoint screenPoint);
    void EndDrag();
    void CancelLoop();

    CControlBar* m_pBar;
    CFrameWnd* m_pDockSite;
    BOOL m_bDragging = FALSE;
    int m_nHitTest = HTNOWHERE;
    UINT m_uMRUDockID = 0;
    CRect m_rectMRUDockPos{0, 0, 0, 0};  // client coordinates of that dock bar
    CPoint m_ptMRUFloatPos{-1, -1};
    CPoint m_ptLast{0, 0};
    CRect m_rectDragHorz, m_rectDragVert;  // the bar at the cursor as it would dock along a row or across
    CRect m_rectFrameDragHorz;             // the mini frame while it is resized
    CSize m_szMinTrack{0, 0};

private:
    void Track();
    HWND m_tracker = nullptr;
};

// A small-captioned pop-up frame.
class CMiniFrameWnd : public CFrameWnd {
public:
    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent = nullptr,
                UINT id = 0);
};

// The mini frame of a floating bar: one floating dock bar that the frame snaps around. A press on its caption
// drags the bar, a double-click docks it back, a press on a corner resizes it (unless MFS_4THICKFRAME).
class CMiniDockFrameWnd : public CMiniFrameWnd {
public:
    BOOL Create(CWnd* parent, DWORD barStyle);
    void RecalcLayout(BOOL notify = TRUE) override;
    CDockBar m_wndDockBar{TRUE};

protected:
    afx_msg LRESULT OnNcLButtonDownMsg(WPARAM hit, LPARAM point);
    afx_msg LRESULT OnNcLButtonDblClkMsg(WPARAM hit, LPARAM point);
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    CControlBar* FirstBar() const;
};

// A static splitter: a grid of panes made from run-time classes, each created as a child window whose id
// is AFX_IDW_PANE_FIRST + row * 16 + column; the panes share the splitter's client area in equal parts
// (no splitter bars are drawn or dragged).
class CSplitterWnd : public CWnd {
public:
    BOOL CreateStatic(CWnd* parent, int rows, int cols, DWORD style = WS_CHILD | WS_VISIBLE,
                      UINT id = AFX_IDW_PANE_FIRST);
    ~CSplitterWnd() override;
    // The pane's object is made by the run-time class and owned by the splitter.
    BOOL CreateView(int row, int col, const CRuntimeClass* viewClass, SIZE initialSize, CCreateContext* context);
    CWnd* GetPane(int row, int col) const;
    int GetRowCount() const { return m_rows; }
    int GetColumnCount() const { return m_cols; }
    static UINT IdFromRowCol(int row, int col) { return AFX_IDW_PANE_FIRST + row * 16 + col; }

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void LayoutPanes();
    std::vector<CWnd*> m_panes;
    int m_rows = 0;
    int m_cols = 0;
};

// A view over a list-view control: the window is a "SysListView32" and GetListCtrl reaches it.
class CListView : public CView {
    DECLARE_DYNCREATE(CListView)
public:
    CListCtrl& GetListCtrl() const
    {
        m_list.m_hWnd = m_hWnd;
        return m_list;
    }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

private:
    mutable CListCtrl m_list;
};
