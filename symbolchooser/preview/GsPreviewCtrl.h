#pragma once
// The library panes' preview: one block of a library drawing through the host's graphics system, seen
// from the current drawing's view direction and twist; the left button orbits, the middle button pans, the
// wheel zooms. It also reads the block's description. A drawing the host has open is borrowed, never
// freed; one read from its file is kept until the next display or ReleaseLibraryDrawing.
#include <memory>

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "gi/AcGs.h"
#include "win/afxwin.h"

class AcDbDatabase;
class CLibraryBlockDrawable;

class CGsPreviewCtrl : public CStatic {
public:
    // The chooser's form (symbolchooser) makes its model only when InitGraphics is asked to, paints on
    // black, always reads the drawing from its file and shows a copy of the block as a drawing of its own,
    // without messages.
    explicit CGsPreviewCtrl(bool chooserForm = false);
    ~CGsPreviewCtrl() override;

    void InitGraphics(HINSTANCE module, int flag);
    void ApplyBackgroundColor();
    // Shows the block of the drawing (see the class comment); prints "\n无法读取文件信息" for a drawing
    // that cannot be read and "\n没有找到内部块" for a block it lacks.
    void ShowLibraryBlock(CString drawingPath, CString blockName);
    void ReleaseLibraryDrawing();
    // 1 when the block exists; its description and extents (attribute definitions by their text boxes).
    int ReadBlockInfo(AcDbDatabase* database, AcGePoint3d& maxPoint, AcGePoint3d& minPoint, const CString& blockName);

    CString m_shownDrawing;
    CString m_description;
    AcDbDatabase* m_libraryDb = nullptr;
    bool m_ownsDb = false;
    int m_tracking = 0;
    AcGsView* m_view = nullptr;
    AcGsDevice* m_device = nullptr;
    HCURSOR m_panCursor = nullptr, m_normalCursor = nullptr, m_orbitCursor = nullptr;
    AcGsManager* m_manager = nullptr;
    AcGsClassFactory* m_factory = nullptr;
    AcGsModel* m_model = nullptr;
    BYTE m_initialised = 0;
    BYTE m_panning = 0;
    BYTE m_orbiting = 0;
    CPoint m_lastPoint{0, 0};

protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnSetFocus(CWnd* previous);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void FocusDrawing();
    void DestroyGraphics();
    void ShowBlockCopy(const CString& drawingPath, const CString& blockName);
    // Camera at the block's centre + the current view direction, up along the twisted view, fitted.
    void FrameBlock(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint);
    bool m_chooserForm;
    std::unique_ptr<CLibraryBlockDrawable> m_shown;
};
