/*
 * Looks up, picks and edits the earthwork entities of the drawing. A polyline on the region layer
 * counts as a region when a CTfqy can be read from it, and the lookups rescan the drawing on every
 * call, so they see outlines added since the last one. PickRegion collects the outlines sorted by
 * number and passes them to ChooseRegion, which turns a typed number or a pick into an outline.
 * The other functions add, erase, drag and move entities; a new entity goes to the database or is
 * deleted again.
 */
#include "soilcalc/regions/Regions.h"

#include "base/curve/PtInRegion.h"
#include "base/dict/TextStyle.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "ed/acedDisplay.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/records/EarthworkRecords.h"

CString EarthworkLayer(const CString& key)
{
    LayerParam param;
    GetLayerParam(_T("土方"), key, param);
    return param.layerName;
}

AcDbObjectId AddLineEntity(AcGePoint3d from, AcGePoint3d to)
{
    AcDbLine* pLine = new AcDbLine(from, to);
    pLine->setDatabaseDefaults();
    AcDbObjectId id;
    // The database takes the line over when the add succeeds; after a failed add it still belongs
    // to this function and would leak.
    if (!AddEntToDb(pLine, id)) delete pLine;
    return id;
}

namespace {

void RegionOutlines(AcDbObjectIdArray& ids) { SelectOnLayer(_T("LWPOLYLINE"), EarthworkLayer(_T("土方区域")), ids); }

}  // namespace

// Keeps the two arrays parallel, so that one index names a region's outline and its number. The
// new entry goes before the first larger number: 4 into {1, 3, 5} gives index 2, while 7 finds
// none larger and goes to the end. An equal number lands after the ones already there.
void InsertRegionSorted(AcDbObjectIdArray& ids, AcArray<int>& numbers, AcDbObjectId id, int number)
{
    int at = numbers.length();
    for (int i = 0; i < numbers.length(); ++i)
        if (numbers[i] > number) {
            at = i;
            break;
        }
    numbers.insertAt(at, number);
    ids.insertAt(at, id);
}

// Adds to whatever the arrays already hold, and a number already listed counts as a duplicate, so
// pass empty arrays for a plain list of the drawing.
void CollectRegions(AcDbObjectIdArray& ids, AcArray<int>& numbers)
{
    AcDbObjectIdArray outlines;
    RegionOutlines(outlines);
    for (int i = 0; i < outlines.length(); ++i) {
        CTfqy region;
        if (region.GetFrom(outlines[i]) && !numbers.contains(region.number))
            InsertRegionSorted(ids, numbers, outlines[i], region.number);
    }
}

// Returns the first match in drawing order, the same outline that CollectRegions keeps when
// several carry one number.
AcDbObjectId FindRegionByNumber(int number)
{
    AcDbObjectIdArray outlines;
    RegionOutlines(outlines);
    for (int i = 0; i < outlines.length(); ++i) {
        CTfqy region;
        if (region.GetFrom(outlines[i]) && region.number == number) return outlines[i];
    }
    return AcDbObjectId::kNull;
}

// Where regions overlap, the first in drawing order wins. Without a hit, id keeps its former
// value.
int FindRegionAtPoint(AcGePoint3d point, AcDbObjectId& id)
{
    AcDbObjectIdArray outlines;
    RegionOutlines(outlines);
    for (int i = 0; i < outlines.length(); ++i) {
        CTfqy region;
        if (region.GetFrom(outlines[i]) && PtInEntity(point, outlines[i])) {
            id = outlines[i];
            return 1;
        }
    }
    return 0;
}

int ChooseRegion(const AcDbObjectIdArray& ids, const AcArray<int>& numbers, const ACHAR* pickPrompt,
                 bool reportWrongPick, AcDbObjectId& id)
{
    // From here on numbers[0] exists; it is the lowest number when the list was built by
    // InsertRegionSorted.
    if (numbers.isEmpty()) return 0;
    CString prompt;
    prompt.Format(_T("\n输入区域编号[选择区域(S)/退出(X)]<%d>:"), numbers[0]);
    // The keywords hold for the next input call alone, so this must stay directly before
    // acedGetInt. The 0 lets Enter through as RTNONE.
    acedInitGet(0, _T("S X"));
    int number = numbers[0];
    int rc = acedGetInt(prompt, &number);
    if (rc == RTNONE) number = numbers[0];
    if (rc == RTNORM || rc == RTNONE) {
        id = FindRegionByNumber(number);
        // An unknown number leaves id null, while the failures below leave it untouched.
        return id.isNull() ? 0 : 1;
    }
    // Anything that is neither a number, Enter nor a keyword, such as a cancel, ends here.
    if (rc != RTKWORD) return 0;
    ACHAR keyword[32] = {0};
    acedGetInput(keyword, 32);
    if (CString(keyword) != _T("S")) return 0;
    // The pick goes into a local first, so that id changes only once the pick has proved to be in
    // the list.
    AcDbObjectId picked;
    if (SelectEnt(picked, pickPrompt, _T(""), _T("")) != RTNORM) return 0;
    if (!ids.contains(picked)) {
        if (reportWrongPick) acutPrintf(_T("\n选择错误"));
        return 0;
    }
    id = picked;
    return 1;
}

int PickRegion(AcDbObjectId& id)
{
    AcDbObjectIdArray ids;
    AcArray<int> numbers;
    CollectRegions(ids, numbers);
    return ChooseRegion(ids, numbers, _T("\n选择闭合多段线:"), true, id);
}

void SelectPolylinesOnLayer(const CString& key, AcDbObjectIdArray& ids)
{
    SelectOnLayer(_T("LWPOLYLINE"), EarthworkLayer(key), ids);
}

void SelectSectionMarkers(AcDbObjectIdArray& ids)
{
    SelectOnLayer(_T("INSERT"), EarthworkLayer(_T("断面标高点")), ids);
}

void EraseLinesOnLayer(CString layerName, AcDbObjectId outline)
{
    // The name is a copy, so trimming it does not reach the caller. A blank name erases nothing.
    layerName.Trim();
    if (layerName.IsEmpty()) return;
    AcDbObjectIdArray lines;
    SelectOnLayer(_T("LINE"), layerName, lines);
    for (int i = 0; i < lines.length(); ++i) {
        // Without an outline the lines are erased without being opened here.
        if (!outline.isNull()) {
            AcDbLine* pLine = nullptr;
            if (acdbOpenObject(pLine, lines[i], AcDb::kForRead) != Acad::eOk) continue;
            AcGePoint3d s = pLine->startPoint(), e = pLine->endPoint();
            // Closed before the erase, since an entity still open for read cannot be opened for
            // write.
            pLine->close();
            // The middle alone decides for a line that crosses the outline: one from (0, 0) to
            // (10, 4) is tested at (5, 2).
            if (!PtInEntity(AcGePoint3d((s.x + e.x) / 2, (s.y + e.y) / 2, (s.z + e.z) / 2), outline)) continue;
        }
        DeleteEnt(lines[i]);
    }
}

void AddLabelText(AcGePoint3d position, const CString& text, int horizontalMode, int verticalMode, double height,
                  int visible, double rotation, AcDbObjectId& id)
{
    id = AddAlignedText(position, text, horizontalMode, verticalMode, height, rotation, 0.8, SuiteTextStyle());
    AcDbEntity* pText = nullptr;
    // The order of the tests matters: a visible text or a failed add returns before anything is
    // opened, so no exit here leaves the text open.
    if (visible || id.isNull() || acdbOpenObject(pText, id, AcDb::kForWrite) != Acad::eOk) return;
    pText->setVisibility(AcDb::kInvisible);
    pText->close();
}

AcDbObjectId AddAlignedText(AcGePoint3d at, const CString& text, int horizontalMode, int verticalMode, double height,
                            double rotation, double widthFactor, AcDbObjectId style)
{
    AcDbText* pText = new AcDbText();
    pText->setDatabaseDefaults();
    pText->setTextString(text);
    pText->setPosition(at);
    pText->setHorizontalMode(static_cast<AcDbTextHorzMode>(horizontalMode));
    pText->setVerticalMode(static_cast<AcDbTextVertMode>(verticalMode));
    // AutoCAD places a text that is not left and baseline justified by its alignment point and
    // ignores the position, so both are set to the same point.
    pText->setAlignmentPoint(at);
    pText->setHeight(height);
    pText->setRotation(rotation);
    if (widthFactor > 0) pText->setWidthFactor(widthFactor);
    if (!style.isNull()) pText->setTextStyle(style);
    AcDbObjectId id;
    if (!AddEntToDb(pText, id)) delete pText;
    return id;
}

AcDbObjectId SuiteTextStyle()
{
    AcDbObjectId style;
    GetTextStyleId(_T("宋体"), style);
    return style;
}

void DrawTempCross(AcGePoint3d point, int colour)
{
    resbuf viewSize, screenSize;
    if (acedGetVar(_T("VIEWSIZE"), &viewSize) != RTNORM || acedGetVar(_T("SCREENSIZE"), &screenSize) != RTNORM) return;
    const double screenHeight = screenSize.resval.rpoint[Y];
    // Guards the division below.
    if (screenHeight <= 0) return;
    // Half the diagonal of a 20 × 20 pixel square, in drawing units.
    const double perPixel = viewSize.resval.rreal / screenHeight;
    // With a view 500 units high on 1000 pixels, a pixel is 0.5 units, the arm is about 7.07 and d
    // is 5, so each arm ends 10 pixels across and 10 up or down from the point.
    const double arm = 20 * perPixel * 1.4142135623730951 / 2;
    const double d = arm / 1.4142135623730951;
    const double dirs[4][2] = {{d, d}, {-d, d}, {-d, -d}, {d, -d}};
    ads_point from = {point.x, point.y, point.z};
    for (const auto& dir : dirs) {
        ads_point to = {point.x + dir[0], point.y + dir[1], point.z};
        acedGrDraw(from, to, colour, 0);
    }
}

void AddPolyline2d(const AcGePoint3dArray& vertices, const AcGeDoubleArray& bulges, AcDbObjectId& id)
{
    AcGePoint3dArray flat;
    // Elevations are dropped, so the polyline lies flat at z = 0 whatever the vertices carry. The
    // bulges go by vertex index and need one entry per vertex.
    for (int i = 0; i < vertices.length(); ++i) flat.append(AcGePoint3d(vertices[i].x, vertices[i].y, 0));
    AcDb2dPolyline* pPline = new AcDb2dPolyline(AcDb::k2dSimplePoly, flat, 0.0, false, 0.0, 0.0, &bulges);
    pPline->setDatabaseDefaults();
    if (!AddEntToDb(pPline, id)) delete pPline;
}

// Writes the translation column and leaves the rest of the matrix as passed in. The shift is the
// cursor position itself, so with an identity matrix and the cursor at (30, 40, 0) a point at (1,
// 0, 0) shows at (31, 40, 0).
int DragTranslate(ads_point cursor, ads_matrix matrix)
{
    matrix[0][3] = cursor[X];
    matrix[1][3] = cursor[Y];
    matrix[2][3] = cursor[Z];
    return RTNORM;
}

int MoveObject(AcGePoint3d from, AcGePoint3d to, AcDbObject* pObj)
{
    AcDbEntity* pEnt = AcDbEntity::cast(pObj);
    AcGeMatrix3d move = AcGeMatrix3d::translation(to - from);
    // transformBy needs the object open for write. A null pointer or an object that is not an
    // entity fails here too.
    if (!pEnt || pEnt->transformBy(move) != Acad::eOk) {
        if (pObj) pObj->close();
        return 0;
    }
    return 1;
}
