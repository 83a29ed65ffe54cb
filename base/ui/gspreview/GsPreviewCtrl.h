#pragma once
// A child window that shows drawing geometry through the host's graphics system: drawables its owner adds
// with the control's own model, or the model space of a drawing file it loads. Wheel zooms (1.5 forward,
// 0.5 back), the middle button pans, the left button orbits as a trackball. A static library: each module
// that links it keeps its own list of the side databases on display (the symbols stay hidden).
#include "gi/AcGs.h"
#include "win/afxwin.h"

#include <memory>

class AcDbDatabase;
class CGsBlockDrawable;

class CGsPreviewCtrl : public CStatic {
public:
    CGsPreviewCtrl();
    ~CGsPreviewCtrl() override;

    // Cursors from the module, the device on this window sized to it, a view, the second model and, when
    // asked, a model of its own. Once per control.
    void InitGS(HINSTANCE module, bool ownModel);
    // The display's model or layout background by TILEMODE.
    void SetBackground();
    // Empties the view and drops the own model (before the owner's dialog closes).
    void Release();
    // Reads the drawing file and shows its model space; nothing without an open document or readable file.
    void LoadDrawing(const CString& path);
    // A copy of the database's model space fitted along the active viewport's direction and twist.
    void ShowDatabase(AcDbDatabase* db);

    // The module's side databases on display: deleted (once no view shows them) and counted.
    static void ReleaseSideDatabases();
    static int SideDatabaseCount();

    AcGsView* view() const { return m_view; }
    AcGsDevice* device() const { return m_device; }
    AcGsModel* model() const { return m_model; }
    const CString& drawingPath() const { return m_path; }
    // The model space shown by LoadDrawing / ShowDatabase (null when none).
    AcGiDrawable* shownDrawing() const;

protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnSetFocus(CWnd* previous);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void Teardown();
    void FocusDrawing();

    CString m_path;
    bool m_tracking = false;
    AcGsView* m_view = nullptr;
    AcGsDevice* m_device = nullptr;
    HCURSOR m_panCursor = nullptr, m_normalCursor = nullptr, m_orbitCursor = nullptr;
    AcGsManager* m_manager = nullptr;
    AcGsClassFactory* m_factory = nullptr;
    AcGsModel* m_model = nullptr;
    bool m_ownModel = false;
    AcGsModel* m_secondModel = nullptr;
    bool m_panning = false, m_orbiting = false;
    int m_lastX = 0, m_lastY = 0;
    std::unique_ptr<CGsBlockDrawable> m_shown;  // the model space of the drawing on display
};
