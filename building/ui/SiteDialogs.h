#pragma once
// The site element dialogs: walls (2200 "绘制围墙"), pits (2193 "绘制池坑"), oil tanks (2197 "储油罐") and
// storage yards (2206 "绘制堆场"). Each takes its parent's icons, is centred and shows the picture of its
// current shape.
#include <initializer_list>

#include "win/AcUiDialog.h"
#include "win/AfxGdi.h"

class CSiteSymbolDlg : public CAcUiDialog {
public:
    explicit CSiteSymbolDlg(UINT id) : CAcUiDialog(id) {}

protected:
    // Icons from the parent, centred.
    void StartDialog();
    // The picture control shows the bitmap resource.
    void ShowPicture(int control, UINT bitmap);

private:
    CBitmap m_picture;
};

// Walls of the four types and, for type 4, gate openings; nothing is stored between uses.
class CDrawWqDlg : public CSiteSymbolDlg {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    CDrawWqDlg();
    CString m_height = _T("3");
    int m_type = 0;
    int m_inMetres = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnShapeChange();
    afx_msg void OnDraw();
    afx_msg void OnSelect();
    DECLARE_MESSAGE_MAP()

private:
    void FollowType();
    void Run(int selectExisting);
};

// Pit shape and depth, remembered under "类型", "深度" and "单位".
class CDrawCkDlg : public CSiteSymbolDlg {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    CDrawCkDlg();
    int m_shape = 0;
    CString m_depth = _T("2");
    int m_inMetres = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnShapeChange();
    afx_msg void OnDepthChange();
    afx_msg void OnAccept();
    DECLARE_MESSAGE_MAP()
};

// Tank radius and body length, remembered under "宽度" and "半径".
class CDrawCygDlg : public CSiteSymbolDlg {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    CDrawCygDlg();
    CString m_radius = _T("10");
    CString m_width = _T("20");

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// Yard shape and outline width; nothing is stored.
class CDrawDcDlg : public CSiteSymbolDlg {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    CDrawDcDlg();
    int m_shape = 0;
    CString m_width = _T("0.5");

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnShapeChange();
    afx_msg void OnDraw();
    afx_msg void OnSelect();
    DECLARE_MESSAGE_MAP()

private:
    void Run(int selectExisting);
};

// Brings length texts to the drawing's unit when the unit changed since they were written: metres to
// millimetres, or back, the flag following.
void FollowDrawingUnit(std::initializer_list<CString*> texts, int& inMetres);
