// The coordinate grid: crosses at the grid nodes or full grid lines over a region, labelled "Y" along the
// lower edge and "X" along the left edge, on the configured grid layer.
#include <cmath>

#include "base/entity/EntityOps.h"
#include "base/guard/Guards.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbExtents.h"
#include "db/AcDbTexts.h"
#include "ed/acedads.h"
#include "optbook/commands/Commands.h"
#include "optbook/commands/GridDrawing.h"
#include "optbook/core/GridValues.h"
#include "sys/Crt.h"

namespace {

// More nodes than this would flood the drawing.
const double kMostGridNodes = 1000000;

// The region from a picked border's extents or two typed corners, sorted; false when the user stops.
bool AskRegion(AcGePoint3d& p1, AcGePoint3d& p2, AcDbObjectId& border)
{
    AcGePoint3d pick;
    const int answer = SelectEnt1(border, _T("\n选择图框的内框线[回车输对角点]:"), pick, _T(""), _T(""));
    // Cancel stops and a picked entity supplies its extents; the remaining answers, Enter among
    // them, lead to the typed corners.
    if (answer == RTCAN) return false;
    if (answer == RTNORM) {
        AcDbEntity* pEnt = nullptr;
        if (acdbOpenObject(pEnt, border, AcDb::kForRead) != Acad::eOk) return false;
        AcDbExtents extents;
        const bool hasExtents = pEnt->getGeomExtents(extents) == Acad::eOk;
        // Closed before the result is tested, so that the entity does not stay open when it has no
        // extents.
        pEnt->close();
        if (!hasExtents) return false;
        p1 = extents.minPoint();
        p2 = extents.maxPoint();
    } else {
        // The caller hands border to its highlight; a null id records that no entity was picked.
        border = AcDbObjectId::kNull;
        ads_point corner = {0, 0, 0};
        const int first = acedGetPoint(nullptr, _T("\n输入网格左下角<0,0>:"), corner);
        if (first == RTNONE)
            corner[0] = corner[1] = corner[2] = 0;
        else if (first != RTNORM)
            return false;
        ads_point opposite;
        if (acedGetCorner(corner, _T("\n输入右上角点"), opposite) != RTNORM) return false;
        p1.set(corner[0], corner[1], corner[2]);
        p2.set(opposite[0], opposite[1], opposite[2]);
    }
    // Corners may come in either order, but GridValues needs the low end first: an edge given as
    // 500 to 100 would yield no values at all.
    if (p1.x > p2.x) std::swap(p1.x, p2.x);
    if (p1.y > p2.y) std::swap(p1.y, p2.y);
    return true;
}

// The spacing; a value not above 0, or one that would give too many nodes, is refused and asked again.
bool AskSpacing(const AcGePoint3d& p1, const AcGePoint3d& p2, double& spacing)
{
    for (;;) {
        CString prompt;
        prompt.Format(_T("\n输入坐标间距<%0.2f>:"), spacing);
        // Preset to the default shown, because Enter (RTNONE) supplies no number of its own.
        double answer = spacing;
        const int rc = acedGetReal(prompt, &answer);
        if (rc != RTNORM && rc != RTNONE) return false;  // cancelled, or no input left
        // The negated comparison refuses a NaN as well as zero and negative numbers.
        if (!(answer > 0)) {
            acutPrintf(_T("\n坐标间距必须大于0"));
            continue;
        }
        // The limit grows with the coordinates: where the largest is 500000, a spacing below
        // 0.0005 is refused.
        if (!GridSpacingResolves(p1.x, p1.y, p2.x, p2.y, answer)) {
            acutPrintf(_T("\n坐标间距 %g 小于坐标值的 1e-9 倍"), answer);
            continue;
        }
        // A region from 0,0 to 1000,1000 has 1000 × 1000 nodes at spacing 1, which just passes; at
        // 0.5 it has 4000000 and is refused. The count is computed, so nothing is listed before
        // the limit is checked.
        if (GridNodeCount(p1.x, p1.y, p2.x, p2.y, answer) > kMostGridNodes) {
            acutPrintf(_T("\n坐标间距太小, 网格点超过1000000个"));
            continue;
        }
        spacing = answer;
        return true;
    }
}

}  // namespace

// Asks for region, spacing and style in turn and draws only when all are settled, so a cancel at
// any prompt leaves before the first line or label is added. The labels come with both styles;
// only the crosses depend on the early return halfway.
void DrawCoordGrid()
{
    // Label height in drawing units: a text height of "3" and a scale of "500" give 1500.
    const double height = _ttof(g_Optbook.textHeight) * _ttof(g_Optbook.drawScale);
    AcGePoint3d p1, p2;
    AcDbObjectId border;
    if (!AskRegion(p1, p2, border)) return;
    CHighlightEntity highlight(border);
    // Only the value offered first; AskSpacing replaces it with the answer.
    double spacing = g_Optbook.unitConversion ? 100000.0 : 100.0;
    if (!AskSpacing(p1, p2, spacing)) return;
    acedInitGet(0, _T("L"));
    ACHAR keyword[32] = {0};
    const int mode = acedGetKword(_T("\n十字网格[线网格(L)]"), keyword, 32);
    // Only a keyword or Enter goes on; Enter keeps the crosses.
    if (mode == RTCAN || (mode != RTNORM && mode != RTNONE)) return;
    const bool lines = mode == RTNORM && CString(keyword).CompareNoCase(_T("L")) == 0;

    // Values lie strictly below the upper end: x from 250 to 600 at spacing 100 gives 300, 400 and
    // 500.
    const std::vector<double> xs = GridValues(p1.x, p2.x, spacing);
    const std::vector<double> ys = GridValues(p1.y, p2.y, spacing);
    AcDbObjectId id;
    for (double x : xs) {
        if (lines) DrawGridLine(AcGePoint3d(x, p1.y, 0), AcGePoint3d(x, p2.y, 0), id);
        CString label;
        // The drawing's x is labelled Y and its y is labelled X, as in survey coordinates, where X
        // points north.
        label.Format(_T("Y%0.0f"), x);
        // Centre and top alignment hang the label below the lower edge, centred on its grid value.
        DrawGridText(AcGePoint3d(x, p1.y, 0), label, height, id, 1, 3, 0);
    }
    for (double y : ys) {
        if (lines) DrawGridLine(AcGePoint3d(p1.x, y, 0), AcGePoint3d(p2.x, y, 0), id);
        CString label;
        label.Format(_T("X%0.0f"), y);
        // Right alignment ends the label at the left edge, so it stays outside the region.
        DrawGridText(AcGePoint3d(p1.x, y, 0), label, height, id, 2, 3, 0);
    }
    if (lines) return;
    // A spacing of 100 gives arms of 5, so a cross is 10 units wide and high.
    const double arm = 0.05 * spacing;
    for (double x : xs)
        for (double y : ys) {
            // Each node costs two lines, so a grid at the node limit adds two million entities.
            DrawGridLine(AcGePoint3d(x - arm, y, 0), AcGePoint3d(x + arm, y, 0), id);
            DrawGridLine(AcGePoint3d(x, y - arm, 0), AcGePoint3d(x, y + arm, 0), id);
        }
}

int DrawGridLine(AcGePoint3d start, AcGePoint3d end, AcDbObjectId& id)
{
    AcDbLine* pLine = new AcDbLine(start, end);
    pLine->setDatabaseDefaults();
    const int added = AddEntToDb(pLine, id);
    // A result of 0 means the database did not take the line, which then still belongs to this
    // function.
    if (!added) delete pLine;
    return added;
}

void DrawGridText(AcGePoint3d position, CString text, double height, AcDbObjectId& id, int horizontalMode,
                  int verticalMode, double rotation)
{
    AcDbText* pText = new AcDbText();
    pText->setDatabaseDefaults();
    pText->setTextString(text);
    pText->setPosition(position);
    // The host places left-baseline text by its position and other alignments by the alignment
    // point; setting both to one point makes the modes interchangeable for callers.
    pText->setAlignmentPoint(position);
    pText->setHorizontalMode(AcDb::AcDbTextHorzMode(horizontalMode));
    pText->setVerticalMode(AcDb::AcDbTextVertMode(verticalMode));
    pText->setRotation(rotation);
    pText->setHeight(height);
    if (!AddEntToDb(pText, id)) delete pText;
}

void cmdDrawCoordinateGrid()
{
    // The lines and texts take their layer from the database defaults, so this object must exist
    // before drawing starts and last until it ends.
    CLayer layer(_T("设置"), _T("坐标网格"), 1);
    DrawCoordGrid();
}
