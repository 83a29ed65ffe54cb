// K37_HZFMG: the wind rose of the frequency and speed series about one centre, scaled and grouped.
#include <cmath>
#include <vector>

#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "building/commands/Commands.h"
#include "building/commands/WindRose.h"
#include "building/core/TableText.h"
#include "building/module/BuildingModule.h"
#include "building/site/FieldNumbers.h"
#include "db/AcDbCurves.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"
#include "sys/Crt.h"

// An append hands the line to the database, so it is deleted here only when the append fails, and
// no id is listed for it then.
void AddLineToList(AcGePoint3d start, AcGePoint3d end, int colorIndex, AcDbObjectIdArray& ids)
{
    AcDbLine* pLine = new AcDbLine(start, end);
    pLine->setDatabaseDefaults();
    pLine->setColorIndex(static_cast<Adesk::UInt16>(colorIndex), true);
    AcDbObjectId id;
    if (AddEntToDb(pLine, id))
        ids.append(id);
    else
        delete pLine;
}

void DrawWindRoseSpoke(AcGePoint3d centre, const FMGITEM& item, int colorIndex, AcDbObjectIdArray& ids,
                       AcGePoint3dArray& vertices)
{
    if (!item.shown) return;
    // The expression 4 * atan(1) is pi, so 90 degrees becomes pi/2 and the spoke points along +Y;
    // angles run counterclockwise from +X.
    const double theta = item.angle * 4 * std::atan(1.0) / 180;
    const AcGeVector3d u(std::cos(theta), std::sin(theta), 0);
    const double v = _ttof(item.value);
    const AcGePoint3d p = centre + u * v;
    // The vertex takes the single length even for a cardinal spoke, so the outline stays at the
    // value while the spoke runs on past it.
    vertices.append(p);
    // The cardinal spokes reach twice as far.
    const bool cardinal = static_cast<int>(item.angle) % 90 == 0;
    AddLineToList(centre, cardinal ? centre + u * (2 * v) : p, colorIndex, ids);
}

namespace {

// Joins the vertices in list order, so the outline follows the order of the items, and drops z
// because the polyline is planar.
void AddRosePolygon(const AcGePoint3dArray& vertices, int colorIndex, AcDbObjectIdArray& ids)
{
    AcDbPolyline* pPolygon = new AcDbPolyline();
    pPolygon->setDatabaseDefaults();
    for (int i = 0; i < vertices.length(); ++i)
        pPolygon->addVertexAt(unsigned(i), AcGePoint2d(vertices[i].x, vertices[i].y));
    pPolygon->setColorIndex(static_cast<Adesk::UInt16>(colorIndex));
    pPolygon->setClosed(true);
    AcDbObjectId id;
    if (!AddEntToDb(pPolygon, id)) {
        delete pPolygon;
        return;
    }
    // The width is changed through the id, which exists only once the polygon has been appended.
    ChangePlineWidth(id, 0.4);
    ids.append(id);
}

}  // namespace

void cmdWindRose()
{
    CLayer layer(_T("设置"), _T("风玫瑰"), 1);
    std::vector<FMGITEM> frequencies, speeds;
    CString factor;
    {
        // The block ends the dialog before the point is asked for; its results are copied out
        // first because they die with it.
        buildingmodule::ResourceScope resources;
        CDrawFmgDlg dialog;
        if (dialog.DoModal() != IDOK) return;
        frequencies = dialog.m_frequencies;
        speeds = dialog.m_speeds;
        factor = dialog.m_factor;
    }
    double scale = 0;
    if (!ReadFiniteField(factor, L"比例", scale)) return;
    ads_point c;
    if (acedGetPoint(nullptr, _T("\n指定风玫瑰位置:"), c) != RTNORM) return;
    const AcGePoint3d centre(c[0], c[1], c[2]);
    AcDbObjectIdArray ids;
    AcGePoint3dArray frequencyVertices, speedVertices;
    for (const FMGITEM& item : frequencies) DrawWindRoseSpoke(centre, item, 2, ids, frequencyVertices);
    for (const FMGITEM& item : speeds) DrawWindRoseSpoke(centre, item, 2, ids, speedVertices);
    // The fifth item of each series counts as north, and a shorter series counts as 0. Values 12
    // and 9 put the label 24 above the centre.
    const double north = std::fmax(frequencies.size() > 4 ? _ttof(frequencies[4].value) : 0,
                                   speeds.size() > 4 ? _ttof(speeds[4].value) : 0);
    AddRosePolygon(frequencyVertices, 1, ids);
    AddRosePolygon(speedVertices, 4, ids);
    AcDbObjectId label;
    AddTableText(centre + AcGeVector3d(0, 2 * north, 0), _T("北"), label, 3.0, 1, 1);
    if (!label.isNull()) ids.append(label);
    // Scaling waits until the label has joined the list, so lines, polygons and label grow
    // together about the fixed centre.
    ScaleEntities(ids, scale, centre);
    if (!ids.isEmpty()) makegroup(ids);
}
