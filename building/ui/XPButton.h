#pragma once
// An owner-drawn push button with a rounded shape, a vertical colour gradient and a frame that lights up
// while the mouse is over it (hot) or the button has the focus.
#include "win/AfxGdi.h"
#include "win/afxwin.h"

class CXPButton : public CButton {
    DECLARE_DYNCREATE(CXPButton)

public:
    CXPButton();
    ~CXPButton() override;

protected:
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    // The gradient: one row of a 64-brush ramp per pixel row, by hover and pressed state.
    virtual void DrawFace(CDC* dc, const CRect& rect);
    // The inner frame in the hot or the focus pens; with the focus pens also the focus rectangle.
    virtual void DrawInsideBorder(CDC* dc, const CRect& rect);

    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseHover(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

    CPen m_outline;
    CPen m_hotLeft, m_hotRight, m_hotTop, m_hotBottom;
    CPen m_focusLeft, m_focusRight, m_focusTop, m_focusBottom;
    int m_hover = 0;
    int m_tracking = 0;
    int m_focus = 0;
    int m_pressed = 0;
    COLORREF m_textColor = RGB(0, 0, 0);
};
