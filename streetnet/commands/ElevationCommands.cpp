// K37_JSBG, K37_ZZBG, K37_CXBG and K37_BGBZ: design elevations along a grade line, conversions between
// elevation labels, design spot heights and number texts, and elevations queried or labelled on the design
// surface.
#include <cmath>

#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/settings/DistOptbook.h"
#include "streetnet/commands/CommandInput.h"
#include "streetnet/commands/Grading.h"
#include "streetnet/commands/GradingLabels.h"
#include "streetnet/core/Grading.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbTexts.h"
#include "ed/acedDisplay.h"
#include "ed/acedSelection.h"
#include "base/select/Selection.h"
#include "db/AcDbAds.h"
#include "ed/acedads.h"

namespace {

// Slope in percent offered by ElevationsBySlope. It is replaced by the user's answer there and
// also by the slope worked out between two points, so the one method prepares the default of the
// other.
double g_gradeSlope = 12.0;
// The last conversion chosen in cmdConvertElevations, kept as the next default.
int g_conversionMode = 0;

const ACHAR* const kMissingLabelBlock = _T("\n没有找到\"室外标高\"内部块定义");

// The type of the value picks the overload and has to match the format: a double needs %0.2f and
// an int %d, because Format does not convert its arguments.
CString Prompt(const ACHAR* format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}

CString Prompt(const ACHAR* format, int value)
{
    CString text;
    text.Format(format, value);
    return text;
}

AcGePoint3d Point(const ads_point p) { return AcGePoint3d(p[0], p[1], p[2]); }

void Label(const AcGePoint3d& at, AcDbObjectId blockId, double elevation, double angle = 0.0)
{
    AcDbObjectId id;
    InsertElevationBlock(id, at, blockId, ElevationLabelText(elevation), ElevationLabelSize(), angle);
}

void ReportElevation(double elevation, double slope, double length)
{
    acutPrintf(_T("\n标高%0.2f: 坡度:%0.2f%% 坡长:%0.2f"), elevation, slope, length);
}

// The end point B of the grade line, or the keyword P; an end on the start point is asked again.
int AskGradeEnd(const ads_point a, ads_point b)
{
    for (;;) {
        // Set again in every pass, since the keyword list serves one input call. As P is the only
        // keyword, RTKWORD alone tells the caller what was chosen.
        acedInitGet(0, _T("P"));
        const int rc = acedGetPoint(a, _T("\n输入终点[根据坡度求标高(P)]:"), b);
        // The point is compared only after a real pick; on a keyword or a cancel b holds no point
        // and the test stops at rc.
        if (rc != RTNORM || Point(a).distanceTo(Point(b)) >= g_Optbook.pointTolerance) return rc;
        acutPrintf(_T("\n终点与起点重合,请重新输入"));
    }
}

void ElevationsByTwoPoints(const ads_point a, const ads_point b, double zA, AcDbObjectId blockId)
{
    double zB = 0.0;
    if (!AskReal(_T("\n输入终点标高<0.0>:"), zB)) return;
    const AcGePoint3d pa = Point(a), pb = Point(b);
    // Both ends are flattened to Z 0 first, so the grade is based on the horizontal distance and
    // the Z of the picks plays no part in it.
    const GradeLine grade = MakeGradeLine(AcGePoint3d(pa.x, pa.y, 0).distanceTo(AcGePoint3d(pb.x, pb.y, 0)), zA, zB);
    g_gradeSlope = grade.slope;
    ads_point p;
    // Each further pick gets its own label, until Enter or a cancel ends the loop.
    while (acedGetPoint(a, _T("\n输入计算位置:"), p) == RTNORM) {
        AcGePoint3d foot;
        const double z = ElevationAlongGrade(pa, pb, zA, grade.rise, Point(p), foot);
        ReportElevation(z, grade.slope, grade.slopeLength);
        // The label goes to the foot returned by ElevationAlongGrade, not to the point that was
        // picked.
        Label(foot, blockId, z);
    }
}

void ElevationsBySlope(const ads_point a, double zA, AcDbObjectId blockId)
{
    if (!AskReal(Prompt(_T("\n输入坡度值<%0.2f>:"), g_gradeSlope), g_gradeSlope)) return;
    ads_point p;
    while (acedGetPoint(a, _T("\n指定计算位置:"), p) == RTNORM) {
        const AcGePoint3d at = Point(p);
        const double d = AcGePoint3d(a[0], a[1], 0).distanceTo(AcGePoint3d(at.x, at.y, 0));
        // The slope is in percent, hence 0.01: from 10.00 at the start, 50 units away at 12
        // percent gives 10 + 50 * 12 * 0.01 = 16.00. A negative slope makes the elevations fall.
        const double z = zA + d * g_gradeSlope * 0.01;
        ReportElevation(z, g_gradeSlope, d);
        Label(at, blockId, z);
    }
}

void SpotHeightsFromLabels()
{
    AcDbObjectIdArray labels;
    // This conversion reads the layer pair that LabelsFromSpotHeights writes, and the other way
    // round, so the result of one can be selected for the other. Change the names in both
    // together.
    if (!SelectOnLayerOrAll(_T("\n选择标高块[回车所有]:"), _T("INSERT"), _T("竖向"), _T("地坪标高"), labels)) return;
    CLayer layer(_T("土方"), _T("设计地形离散点"), 1);
    for (int i = 0; i < labels.length(); ++i) {
        AcGePoint3d p;
        double z = 0.0;
        if (!ReadElevationLabel(labels[i], p, z)) continue;
        // X and Y come from the label's position and Z from the number it shows.
        AcDbPoint* pPoint = new AcDbPoint(AcGePoint3d(p.x, p.y, z));
        pPoint->setDatabaseDefaults();
        AcDbObjectId id;
        // A point that did not get into the drawing still belongs to this code and must be deleted
        // here.
        if (!AddEntToDb(pPoint, id)) delete pPoint;
    }
}

void LabelsFromSpotHeights(AcDbObjectId blockId)
{
    AcDbObjectIdArray points;
    if (!SelectOnLayerOrAll(_T("\n选择离散点[回车所有]"), _T("POINT"), _T("土方"), _T("设计地形离散点"), points))
        return;
    CLayer layer(_T("竖向"), _T("地坪标高"), 1);
    for (int i = 0; i < points.length(); ++i) {
        AcDbPoint* pPoint = nullptr;
        if (acdbOpenObject(pPoint, points[i], AcDb::kForRead) != Acad::eOk) continue;
        // Position is taken out and the point closed before the label is inserted, so no entity is
        // held open meanwhile.
        const AcGePoint3d p = pPoint->position();
        pPoint->close();
        Label(p, blockId, p.z);
    }
}

// A text that starts with no number is no elevation: it stays and gets no label.
void LabelsFromNumbers(AcDbObjectId blockId)
{
    int rc = RTNORM;
    const AcDbObjectIdArray texts = SelectWithPrompt(_T("\n选择文字:"), _T("TEXT"), rc);
    if (rc != RTNORM) return;
    CLayer layer(_T("竖向"), _T("地坪标高"), 1);
    for (int i = 0; i < texts.length(); ++i) {
        AcDbText* pText = nullptr;
        if (acdbOpenObject(pText, texts[i], AcDb::kForRead) != Acad::eOk) continue;
        double z = 0.0;
        // The number is read while the text is open, because textStringConst refers to the text's
        // own string.
        const bool number = ReadElevation(pText->textStringConst(), z);
        const AcGePoint3d at = pText->position();
        pText->close();
        if (!number) continue;
        Label(at, blockId, z);
        // The text is closed by now, so it is not still open for reading when it is to be erased.
        // Texts without a number never reach this line.
        DeleteEnt(texts[i]);
    }
}

double UcsAngle()
{
    AcGeMatrix3d ucs;
    acedGetCurrentUCS(ucs);
    AcGeVector3d x = AcGeVector3d::kXAxis;
    // A vector takes only the rotation of the matrix, not its origin, so a moved but unturned user
    // system gives 0.
    x.transformBy(ucs);
    return std::atan2(x.y, x.x);
}

// The settings behind the keywords P, H and Z; false when the user cancelled.
bool AskLabelSetting(const ACHAR* keyword)
{
    switch (keyword[0]) {
        case L'P': return AskInt(Prompt(_T("\n输入小数点后位数<%d>:"), g_Optbook.elevDecimals), g_Optbook.elevDecimals);
        case L'H':
            return AskReal(Prompt(_T("\n输入字体高度<%0.2f>:"), g_Optbook.elevTextHeight), g_Optbook.elevTextHeight);
        // This is Z: A is handled by the caller, and P and H have their own cases.
        default:
            return AskInt(Prompt(_T("\n缺省值是否使用Z坐标[0-否 1-是]<%d>:"), g_Optbook.elevUseZ), g_Optbook.elevUseZ);
    }
}

// Every road end gets its elevation on the surface; without a surface there is nothing to label.
void LabelRoadEnds(const DesignSurface& surface, AcDbObjectId blockId, double angle)
{
    AcGePoint3dArray ends;
    CollectRoadEndPoints(ends);
    for (int i = 0; i < ends.length(); ++i) {
        double z = 0.0;
        if (surface.elevationAt(ends[i], z)) Label(ends[i], blockId, z, angle);
    }
}

// The query worker: mode 0 prints, 1 prints and labels, 2 offers the value for editing and labels.
void ElevationWorker(int mode)
{
    const double angle = UcsAngle();
    CLayer layer(_T("竖向"), _T("地坪标高"), 1);
    // mode is a local copy, so the answer lasts for this run; Enter leaves the 0 that was passed
    // in.
    if (mode != 2 && !AskInt(Prompt(_T("\n选择[0-仅查询 1-标注]<%d>:"), 0), mode)) return;
    // Built once before the loop, so every pick of this run is looked up on the same surface
    // object.
    const DesignSurface surface;
    const AcDbObjectId blockId = GradingBlock(_T("室外标高"));
    if (blockId.isNull()) {
        acutPrintf(kMissingLabelBlock);
        return;
    }
    // Lives outside the loop: an elevation typed at one pick carries over as the offered value of
    // the next, until the surface or the Z setting replaces it.
    double held = 0.0;
    for (;;) {
        ads_point p;
        int rc;
        if (mode == 2) {
            acedInitGet(0, _T("A P H Z"));
            rc = acedGetPoint(nullptr, _T("\n标注位置[所有(A)/精度(P)/字高(H)/其它(Z)]:"), p);
        } else {
            rc = acedGetPoint(nullptr, _T("\n指定查询位置:"), p);
        }
        if (rc == RTKWORD) {
            ACHAR keyword[32] = {};
            acedGetInput(keyword, 32);
            // A labels all road ends and finishes the command; the other keywords change a setting
            // and return to the prompt.
            if (keyword[0] == L'A') {
                LabelRoadEnds(surface, blockId, angle);
                return;
            }
            if (!AskLabelSetting(keyword)) return;
            continue;
        }
        if (rc != RTNORM) return;
        const AcGePoint3d at = UcsToWorld(p);
        bool known = surface.elevationAt(at, held);
        // With this setting the world Z of the pick replaces the surface's elevation and counts as
        // known, even where the surface gave none.
        if (g_Optbook.elevUseZ == 1) {
            held = at.z;
            known = true;
        }
        if (mode == 2 && !AskReal(Prompt(_T("\n输入高度值<%0.2f>:"), held), held)) return;
        // Mode 2 labels whatever value was confirmed, known or not; mode 1 needs a known
        // elevation, and mode 0 places nothing.
        if (mode == 2 || (mode != 0 && known)) Label(at, blockId, held, angle);
        if (mode != 2) acutPrintf(_T("\n位置[%0.2f,%0.2f,0.0]: 标高:%0.2f"), p[0], p[1], held);
    }
}

}  // namespace

void cmdElevationsAlongGrade()
{
    CLayer layer(_T("竖向"), _T("地坪标高"), 1);
    const AcDbObjectId blockId = GradingBlock(_T("室外标高"));
    if (blockId.isNull()) {
        acutPrintf(kMissingLabelBlock);
        return;
    }
    ads_point a, b;
    if (acedGetPoint(nullptr, _T("\n输入起点:"), a) != RTNORM) return;
    double zA = 0.0;
    if (!AskReal(_T("\n输入起点标高<0.0>:"), zA)) return;
    // A picked point leads to the two-point method, P to the slope method; any other result ends
    // the command without a label.
    const int rc = AskGradeEnd(a, b);
    if (rc == RTNORM)
        ElevationsByTwoPoints(a, b, zA, blockId);
    else if (rc == RTKWORD)
        ElevationsBySlope(a, zA, blockId);
}

void cmdConvertElevations()
{
    const AcDbObjectId blockId = GradingBlock(_T("室外标高"));
    if (blockId.isNull()) {
        acutPrintf(kMissingLabelBlock);
        return;
    }
    if (!AskInt(Prompt(_T("\n选择[0-标高转高程点 1-高程点转标高 2-数字转标高]<%d>:"), g_conversionMode),
                g_conversionMode))
        return;
    // An answer other than 0, 1 or 2 matches none of these, and the command ends with nothing
    // converted.
    if (g_conversionMode == 0) SpotHeightsFromLabels();
    if (g_conversionMode == 1) LabelsFromSpotHeights(blockId);
    if (g_conversionMode == 2) LabelsFromNumbers(blockId);
}

void cmdQueryElevations() { ElevationWorker(0); }

void cmdLabelElevations() { ElevationWorker(2); }
