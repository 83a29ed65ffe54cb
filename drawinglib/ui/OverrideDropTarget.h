#pragma once
// Where a library item dragged from the list lands on the drawing: a block is inserted at the drop point,
// a hatch pattern hatches the area around it, a colour fill fills that area with a solid of its colour.
// One drop per drag.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"
#include "win/afxole.h"

namespace drawinglib {

class CMyOverrideDropTarget : public COleDropTarget {
public:
    enum Kind { kBlock = 0, kColorFill = 1, kHatch = 2 };

    CMyOverrideDropTarget(int kind, AcDbObjectId blockId, int colorIndex, const CString& name, double scale,
                          int explode);

    DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point) override;
    DROPEFFECT OnDropEx(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, DROPEFFECT list, CPoint point) override;
    void OnDragLeave(CWnd* wnd) override;

    int m_kind;
    AcDbObjectId m_blockId;
    int m_explode;
    double m_scale;
    CString m_name;
    int m_colorIndex;
    int m_busy = 0;

private:
    void DropBlock(const AcGePoint3d& at);
    void FillColor(const AcGePoint3d& at);
};

// The host's hatch command with the pattern at scale 20 and angle 0 and the point inside the area.
CString HatchCommand(const CString& pattern, const AcGePoint3d& at);

}  // namespace drawinglib
