#pragma once
// The schematic cross-section dialog (resource 217, "示意横断面"): eight pictures of section types; a
// double-click on one hides the dialog and draws sections of that type until a cancel.
#include <functional>

#include "win/AcUiDialog.h"

class CDrawSyHdmDlg : public CAcUiDialog {
public:
    enum { IDD = 217 };
    // draw makes the sections of the type double-clicked.
    explicit CDrawSyHdmDlg(std::function<void(int)> draw, CWnd* parent = nullptr);
    ~CDrawSyHdmDlg() override;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    std::function<void(int)> m_draw;
    HBITMAP m_pictures[9] = {};
};

// The schematic cross-section dialog (217) and its section pictures.
void RegisterDrawSyHdmResources(HINSTANCE module);
