// The earthwork diagnostics: one cell's earthwork with its texts (K37_TESTTFWG), and the triangulation of
// an entity's vertices drawn as triangles (K37_TESTCREATESJX, K37_TESTSJXJ).
#include "base/curve/VertsAndBulges.h"
#include "base/dict/TextStyle.h"
#include "base/entity/EntityOps.h"
#include "base/select/Selection.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "soilcalc/commands/Commands.h"
#include "soilcalc/core/CellEngine.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/regions/Regions.h"

namespace {

// The vertices of the entity without a closing repeat.
bool RingOf(AcDbObjectId id, AcGePoint3dArray& ring)
{
    // The bulges are read only because the call returns them; arcs therefore count as straight
    // chords.
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(id, ring, bulges);
    // A repeated end point would give the triangulation an edge of no length. Fewer than three
    // remaining points enclose nothing and are refused.
    if (ring.length() > 1 && ring.last().distanceTo(ring.first()) < 0.0001) ring.removeLast();
    return ring.length() >= 3;
}

// A cancelled or failed pick comes back as the null id, which the callers test.
AcDbObjectId PickEntity(const ACHAR* prompt)
{
    AcDbObjectId id;
    return SelectEnt(id, prompt, _T(""), _T("")) == RTNORM ? id : AcDbObjectId::kNull;
}

void AddText(AcGePoint3d at, const CString& text, AcDbTextVertMode vertical, double height, bool styled)
{
    AddAlignedText(at, text, kTextCenter, vertical, height, 0, 0, styled ? SuiteTextStyle() : AcDbObjectId::kNull);
}

void AddResultTexts(const AcGePoint3d& at, const CellResult& r, double height, bool styled)
{
    CString fill, cut;
    fill.Format(_T("\n填方面积:%0.3f(m2)  填方量:%0.3f方"), r.fillArea, r.fillVolume);
    cut.Format(_T("\n挖方面积:%0.3f(m2)  挖方量:%0.3f方"), r.cutArea, -r.cutVolume);
    AddText(AcGePoint3d(at.x, at.y + 0.5, at.z), fill, kTextBase, height, styled);
    AddText(AcGePoint3d(at.x, at.y - 0.5, at.z), cut, kTextTop, height, styled);
}

// Each triangle as a closed 2D polyline in the colour.
void DrawTriangles(const AcArray<TFWG>& triangles, int colour)
{
    for (int i = 0; i < triangles.length(); ++i) {
        AcGeDoubleArray bulges;
        bulges.setLogicalLength(3);
        bulges.setAll(0);
        AcGePoint3dArray corners = triangles[i].vertices;
        // The first corner is repeated to close the outline, and one more zero bulge is added so
        // that both arrays hold four entries for a triangle.
        corners.append(corners.first());
        bulges.append(0);
        AcDbObjectId id;
        AddPolyline2d(corners, bulges, id);
        // A negative colour leaves the new polyline as it was created.
        if (colour >= 0 && !id.isNull()) ChangeEntColor(id, colour);
    }
}

void Triangulate(const ACHAR* prompt, int colour)
{
    AcDbObjectId id = PickEntity(prompt);
    AcGePoint3dArray ring;
    if (id.isNull() || !RingOf(id, ring)) return;
    TFWG cell;
    cell.vertices = ring;
    // The elevation arrays run parallel to the vertices, one entry each. Zeros are enough here
    // because only the shape of the triangles is drawn.
    cell.natural.setLogicalLength(ring.length());
    cell.natural.setAll(0);
    cell.design = cell.natural;
    AcArray<TFWG> triangles;
    TriangulateCell(cell, triangles);
    DrawTriangles(triangles, colour);
}

}  // namespace

// The cell's pieces averaged without soil factors, labelled piece by piece and in total.
void CalcRegionTestTotals(const TFWG& cell)
{
    const double height = UpdateLabelUnit();
    AcArray<TFWG> triangles;
    TriangulateCell(cell, triangles);
    // The total is summed from the pieces and not calculated separately, so the label at the
    // cell's position can be checked against the labels on the triangles.
    CellResult total;
    for (int i = 0; i < triangles.length(); ++i) {
        CellResult piece;
        CalcAverageCell(triangles[i], piece);
        AddResultTexts(triangles[i].position, piece, height, false);
        total.fillArea += piece.fillArea;
        total.fillVolume += piece.fillVolume;
        total.cutArea += piece.cutArea;
        total.cutVolume += piece.cutVolume;
    }
    AddResultTexts(cell.position, total, height, true);
}

// Runs the calculation on a picked four-cornered polyline with fixed elevations instead of stored
// ones. Design 5 against natural 8, 3, 8, 8 gives differences of -3, +2, -3, -3, so the cell has
// both cut and fill and the zero line passes through it.
void cmdTestCell()
{
    AcDbObjectId id = PickEntity(_T("\n土方网格"));
    AcDbPolyline* pPline = nullptr;
    if (id.isNull() || acdbOpenObject(pPline, id, AcDb::kForRead) != Acad::eOk) return;
    double area = 0;
    pPline->getArea(area);
    pPline->close();
    AcGePoint3dArray ring;
    // Written as a negated comparison so that an area that is not a number is refused as well as
    // zero.
    if (!(area > 0) || !RingOf(id, ring) || ring.length() != 4) return;
    TFWG cell;
    cell.vertices = ring;
    for (double n : {8.0, 3.0, 8.0, 8.0}) {
        cell.natural.append(n);
        cell.design.append(5);
    }
    cell.area = area;
    AcGePoint3d maxPoint, minPoint;
    GetEntExt(id, maxPoint, minPoint);
    // The total's label goes to the middle of the entity's extents, at elevation 0.
    cell.position = AcGePoint3d((maxPoint.x + minPoint.x) / 2, (maxPoint.y + minPoint.y) / 2, 0);
    CalcRegionTestTotals(cell);
}

void cmdTestTriangles() { Triangulate(_T("\n选择实体"), 2); }

// Differs from the command above only in the colour argument: -1 keeps the colour the polylines
// were created with.
void cmdTestCellTriangles() { Triangulate(_T("\n选择实体"), -1); }
