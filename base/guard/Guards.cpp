/*
 * Each guard keeps in its members what its destructor needs: an old variable value, a window
 * pointer, the id of a drawn marker or a list of highlighted ids. The destructors act on these
 * members alone, so changing one during the scope changes what is undone.
 */
#include "base/guard/Guards.h"

#include "base/entity/EntityOps.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbPolylines.h"
#include "win/AfxDialog.h"

CDistOsMode::CDistOsMode(int osmode) : savedValue(0)
{
    // Read before the write below, or the value to restore would be lost.
    CAD_GetVarInt(_T("OSMODE"), savedValue);
    CAD_SetvarInt(_T("OSMODE"), osmode);
}

CDistOsMode::~CDistOsMode() { CAD_SetvarInt(_T("OSMODE"), savedValue); }

CDistOrthMode::CDistOrthMode(int orthomode) : savedValue(0)
{
    CAD_GetVarInt(_T("ORTHOMODE"), savedValue);
    CAD_SetvarInt(_T("ORTHOMODE"), orthomode);
}

CDistOrthMode::~CDistOrthMode() { CAD_SetvarInt(_T("ORTHOMODE"), savedValue); }

CDistIntMode::CDistIntMode(CString varName, int value) : name(varName), savedValue(0)
{
    CAD_GetVarInt(name, savedValue);
    if (value != savedValue) CAD_SetvarInt(name, value);
}

// Writes even when the constructor had nothing to set, so a change made during the scope is undone
// too.
CDistIntMode::~CDistIntMode() { CAD_SetvarInt(name, savedValue); }

CShowWindow::CShowWindow(CWnd* pWnd) : window(pWnd)
{
    if (window) window->ShowWindow(SW_SHOW);
}

CShowWindow::~CShowWindow()
{
    if (!window) return;
    // A failed transfer (invalid input) is the dialog's own concern; it is hidden all the same.
    if (CDialog* pDialog = dynamic_cast<CDialog*>(window)) pDialog->UpdateData(TRUE);
    window->ShowWindow(SW_HIDE);
}

CHighlightVert::CHighlightVert(AcGePoint3d centre, double size)
{
    const double h = size * 0.5;
    const double x = centre.x, y = centre.y;
    // One open path draws both diagonals: it goes back to the centre before it turns to the second
    // one, so no side of the square is drawn.
    const AcGePoint2d vertices[] = {{x - h, y - h}, {x + h, y + h}, {x, y}, {x - h, y + h}, {x + h, y - h}};
    AcDbPolyline* pLine = new AcDbPolyline();
    pLine->setDatabaseDefaults();
    for (unsigned int i = 0; i < 5; ++i) pLine->addVertexAt(i, vertices[i]);
    if (!AddEntToDb(pLine, marker)) {
        // The line never entered the database, so it is freed here; the null id makes the
        // destructor skip the erase.
        delete pLine;
        marker = AcDbObjectId::kNull;
    }
}

CHighlightVert::~CHighlightVert()
{
    if (!marker.isNull()) DeleteEnt(marker);
}

CHighlightEntity::CHighlightEntity(AcDbObjectId id)
{
    entities.append(id);
    dist_ent_highlight(entities);
}

CHighlightEntity::CHighlightEntity(AcDbObjectIdArray ids)
{
    entities.append(ids);
    dist_ent_highlight(entities);
}

CHighlightEntity::~CHighlightEntity() { dist_ent_unhighlight(entities); }
