// K37_PDBZ and K37_DLPDBZ: slope labels between picked points or between elevation labels, and along every
// road labelled at both ends, tied to their elevation labels by records.
#include <cmath>

#include "base/block/BlockRefs.h"
#include "base/curve/PlineCleanup.h"
#include "base/dict/TextStyle.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "streetnet/commands/CommandInput.h"
#include "streetnet/commands/Grading.h"
#include "streetnet/commands/GradingLabels.h"
#include "streetnet/core/Grading.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurve.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "streetnet/network/RoadLinks.h"
#include "streetnet/entities/RoadQueries.h"
#include "sys/Crt.h"

namespace {

// Both styles hold 0 to 3 and are remembered between runs, separately for the two commands. The
// point command passes its value on as it is; the elevation label command adds 4, so
// DrawSlopeLabel sees 4 to 7 from there.
int g_pointStyle = 0;
int g_labelStyle = 0;

// How far an elevation label may lie from a road's end and still count as that end's label.
const double kLabelEndTolerance = 0.001;
const ACHAR* const kMissingArrowBlock = _T("\n没有找到\"箭头\"内部块定义");

double SlopeLabelSize() { return _ttof(g_Optbook.drawScale) * _ttof(g_Optbook.textHeight); }

AcGePoint3d Point(const ads_point p) { return AcGePoint3d(p[0], p[1], p[2]); }

AcDbObjectId AddText(const CString& text, const AcGePoint3d& at, double height, double rotation)
{
    AcDbObjectId styleId;
    GetTextStyleId(_T("宋体"), styleId);
    AcDbText* pText = new AcDbText();
    pText->setDatabaseDefaults();
    // Without the named style the text keeps the one from the database defaults.
    if (!styleId.isNull()) pText->setTextStyle(styleId);
    pText->setTextString(text);
    pText->setHeight(height);
    pText->setWidthFactor(0.8);
    pText->setRotation(rotation);
    pText->setHorizontalMode(kTextCenter);
    pText->setVerticalMode(kTextVertMid);
    pText->setPosition(at);
    pText->setAlignmentPoint(at);
    AcDbObjectId id;
    if (!AddEntToDb(pText, id)) {
        delete pText;
        // A null id can end up in the list DrawSlopeLabel returns, which is why LinkSlopeLabel
        // checks the first one.
        return AcDbObjectId::kNull;
    }
    return id;
}

// The arrow block, and the slope layer current for the caller's scope.
bool PrepareSlopeLabels(AcDbObjectId& arrowId)
{
    arrowId = GradingBlock(_T("箭头"));
    if (arrowId.isNull()) acutPrintf(kMissingArrowBlock);
    return !arrowId.isNull();
}

// Style changes only for an answer from 0 to 3. A cancel or any other number returns false, on
// which the callers end their command.
bool AskStyle(const ACHAR* format, int& style)
{
    CString prompt;
    prompt.Format(format, style);
    int answer = style;
    if (!AskInt(prompt, answer) || answer < 0 || answer > 3) return false;
    style = answer;
    return true;
}

// The prompt is passed with its bracket left open and is completed here with the current value:
// "标高<" and 12.5 become "标高<12.50>".
bool AskElevation(const ACHAR* prompt, double& value)
{
    CString text;
    text.Format(CString(prompt) + _T("%0.2f>"), value);
    return AskReal(text, value);
}

// An elevation label picked with the prompt: false after "选择错误" for any other entity, silently for a pick
// that gives none.
bool PickElevationLabel(const ACHAR* prompt, AcDbObjectId& id, AcGePoint3d& at, double& z, int& rc,
                        const ACHAR* keywords = nullptr)
{
    if (keywords) acedInitGet(0, keywords);
    ads_name name;
    ads_point picked;
    rc = acedEntSel(prompt, name, picked);
    // A keyword also returns false, so the caller tells it from a failed pick by rc being RTKWORD.
    if (rc != RTNORM) return false;
    acdbGetObjectId(id, name);
    if (ReadElevationLabel(id, at, z)) return true;
    acutPrintf(_T("\n选择错误"));
    return false;
}

// The selected roads' centre paths joined in selection order; null when no road gave one.
AcDbPolyline* JoinedRoadPaths(const AcDbObjectIdArray& roads)
{
    AcDbPolyline* pJoined = nullptr;
    for (int i = 0; i < roads.length(); ++i) {
        AcDbCurve* pPath = nullptr;
        if (!dist_road_getCntPath(roads[i], pPath) || !pPath) continue;
        AcDbPolyline* pPline = AcDbPolyline::cast(pPath);
        if (!pPline) {
            delete pPath;
            continue;
        }
        if (!pJoined) {
            // The first usable path becomes the result and takes in the later ones, which are
            // deleted after joining. The caller owns what is returned.
            pJoined = pPline;
            continue;
        }
        dist_pl_hb(pJoined, pPline, 0.001);
        delete pPline;
    }
    return pJoined;
}

// The length and direction of the road piece between the two labels (D branch); false when there is none.
bool MeasureAlongRoads(const AcGePoint3d& q1, const AcGePoint3d& q2, const AcGePoint3d& p, double& length,
                       AcGeVector3d& d)
{
    // Selects the roads, joins their paths and cuts out the part between the points closest to the
    // two labels. The length is that of the piece, and d is its direction near p, turned to run
    // from the first label to the second.
    int rc = RTNORM;
    const AcDbObjectIdArray roads = SelectWithPrompt(_T("\n连续选择道路中线:"), _T("VX_ROAD"), rc);
    if (rc != RTNORM) {
        acutPrintf(_T("\n选择实体错误!"));
        return false;
    }
    AcDbPolyline* pPath = JoinedRoadPaths(roads);
    if (!pPath) return false;
    AcGePoint3d c1, c2, c3;
    // The labels need not lie on the path, so they are projected onto it before cutting.
    pPath->getClosestPointTo(q1, c1);
    pPath->getClosestPointTo(q2, c2);
    pPath->getClosestPointTo(p, c3);
    AcDbPolyline* pPiece = nullptr;
    const int cut = dist_pl_getsubpl(pPath, c1, c2, pPiece, 0);
    // The piece is a separate curve, so the joined path can go before the result of the cut is
    // tested.
    delete pPath;
    if (!cut || !pPiece) {
        delete pPiece;
        return false;
    }
    double param = 0.0, endParam = 0.0;
    AcGePoint3d start, on;
    // Projected again, because a parameter on the whole path means nothing on the piece.
    pPiece->getClosestPointTo(c3, on);
    pPiece->getParamAtPoint(on, param);
    pPiece->getFirstDeriv(param, d);
    pPiece->getEndParam(endParam);
    pPiece->getDistAtParam(endParam, length);
    pPiece->getStartPoint(start);
    // The piece may run from the second label to the first.
    if (start.distanceTo(c2) < start.distanceTo(c1)) d = -d;
    delete pPiece;
    return true;
}

}  // namespace

// Expects d to point downhill, which the callers arrange, since the arrow follows it and the slope
// is given without a sign. A zero direction draws nothing and returns an empty list. Otherwise the
// list holds the text above the arrow first and then, if there is one, the text below it.
AcDbObjectIdArray DrawSlopeLabel(const AcGePoint3d& p, AcGeVector3d d, double slope, int decimals, double t, int style,
                                 double length, AcDbObjectId arrowId)
{
    AcDbObjectIdArray texts;
    if (d.length() <= 0.0) return texts;
    d.normalize();
    AcGeVector3d n(-d.y, d.x, 0.0);
    n.normalize();
    double theta = std::atan2(d.y, d.x);
    if (theta < 0.0) theta += 2.0 * M_PI;
    AcDbObjectId arrowRef;
    // Inserted before the angle is turned for reading, or the arrow would point uphill on leftward
    // slopes.
    InsertBlockRef(arrowId, arrowRef, p, t, theta);
    // Keeps the texts from standing upside down. For d pointing left, theta goes from 180° to 360°
    // and n from down to up, so the first line is still above the arrow. Exactly 90° and 270° are
    // left as they are.
    if (theta > M_PI / 2 && theta < 3 * M_PI / 2) {
        n = -n;
        theta += M_PI;
    }
    const std::vector<CString> lines = SlopeLabelTexts(slope, length, decimals, style);
    // With text centred 0.7 t off the arrow's line and t high, a gap of 0.2 t remains: 0.6 for t =
    // 3.
    texts.append(AddText(lines[0], p + n * (0.7 * t), t, theta));
    if (lines.size() > 1) texts.append(AddText(lines[1], p - n * (0.7 * t), t, theta));
    return texts;
}

// Ties the slope label to its two elevation labels in both directions. Each elevation label lists
// the first texts of the slopes that use it, and the first text names both labels and the second
// text. An empty list or a null first text leaves the records untouched.
void LinkSlopeLabel(AcDbObjectId firstLabel, AcDbObjectId secondLabel, const AcDbObjectIdArray& texts)
{
    if (texts.isEmpty() || texts[0].isNull()) return;
    const AcDbObjectId labels[2] = {firstLabel, secondLabel};
    for (const AcDbObjectId& label : labels) {
        CDistDpbgDict uses;
        // Read first and then extended, so that links to other slopes at the same label are kept;
        // the check avoids listing a text twice.
        uses.GetFrom(label);
        if (!uses.ids.contains(texts[0])) uses.ids.append(texts[0]);
        uses.SetTo(label);
    }
    CDistDppdTextDict link;
    link.id1 = firstLabel;
    link.id2 = secondLabel;
    link.id3 = texts.length() > 1 ? texts[1] : AcDbObjectId::kNull;
    link.SetTo(texts[0]);
}

// Matches each road's two ends with elevation labels and labels the roads that have both. Roads
// outside the current space, without a path or with no label at one end are passed over silently.
void LabelSlopesAlongAllRoads(int style, int decimals, double t, AcDbObjectId arrowId)
{
    const AcDbObjectIdArray labels = SelectAllOnLayer(_T("INSERT"), _T("竖向"), _T("地坪标高"));
    if (labels.isEmpty()) {
        acutPrintf(_T("\n没有标高标注"));
        return;
    }
    AcDbObjectIdArray roads;
    SelectAllRoads(roads);
    if (roads.isEmpty()) return;
    // Labels whose text holds no number take no part.
    std::vector<AcGePoint3d> at;
    std::vector<double> z;
    AcDbObjectIdArray usable;
    for (int i = 0; i < labels.length(); ++i) {
        AcGePoint3d p;
        double e = 0.0;
        if (!ReadElevationLabel(labels[i], p, e)) continue;
        // usable, at and z grow together, so one index finds a label's id, place and elevation.
        usable.append(labels[i]);
        at.push_back(p);
        z.push_back(e);
    }
    const AcDbObjectId space = acdbHostApplicationServices()->workingDatabase()->currentSpaceId();
    for (int r = 0; r < roads.length(); ++r) {
        AcDbEntity* pEnt = nullptr;
        if (acdbOpenObject(pEnt, roads[r], AcDb::kForRead) == Acad::eOk) {
            const bool inSpace = pEnt->ownerId() == space;
            pEnt->close();
            if (!inSpace) continue;
        }
        AcDbCurve* pPath = nullptr;
        if (!dist_road_getCntPath(roads[r], pPath) || !pPath) continue;
        double endParam = 0.0, length = 0.0, param = 0.0;
        AcGePoint3d p, s, e;
        AcGeVector3d d;
        pPath->getEndParam(endParam);
        pPath->getDistAtParam(endParam, length);
        // The label stands a third of the way along the path, and the direction is taken at that
        // same spot, so it follows a curved road.
        pPath->getPointAtDist(length / 3, p);
        pPath->getParamAtDist(length / 3, param);
        pPath->getFirstDeriv(param, d);
        pPath->getStartPoint(s);
        pPath->getEndPoint(e);
        delete pPath;
        if (length <= 0.0) continue;
        int first = -1, last = -1;
        // The first label in range wins at each end, and the search stops once both ends are
        // found.
        for (size_t i = 0; i < at.size() && (first < 0 || last < 0); ++i) {
            if (first < 0 && at[i].distanceTo(s) <= kLabelEndTolerance) first = (int)i;
            if (last < 0 && at[i].distanceTo(e) <= kLabelEndTolerance) last = (int)i;
        }
        if (first < 0 || last < 0) continue;
        // In percent and never negative: 12.5 and 11.0 over 100 m give 1.5. The direction carries
        // the fall, so d is reversed when the road climbs from its start.
        const double slope = std::fabs(z[first] - z[last]) / length * 100.0;
        if (z[first] < z[last]) d = -d;
        LinkSlopeLabel(usable[first], usable[last], DrawSlopeLabel(p, d, slope, decimals, t, style, length, arrowId));
    }
}

void cmdLabelSlopes()
{
    const double t = SlopeLabelSize();
    AcDbObjectId arrowId;
    if (!PrepareSlopeLabels(arrowId)) return;
    CLayer layer(_T("竖向"), _T("地坪坡度"), 1);
    // Declared outside the loop so that the last two elevations are offered for the next pair.
    double z1 = 0.0, z2 = 0.0;
    for (;;) {
        ads_point a, b;
        // Keywords hold for the next input call alone, so they are set again on each pass.
        acedInitGet(0, _T("P"));
        const int rc = acedGetPoint(nullptr, _T("\n指定第一点[标注方式(P)]:"), a);
        if (rc == RTKWORD) {
            if (!AskStyle(_T("\n选择[0-只标坡度 1-标坡度坡长 2-加前缀 3-上下标注]<%d>:"), g_pointStyle)) return;
            continue;
        }
        if (rc != RTNORM || acedGetPoint(a, _T("\n指定第二点:"), b) != RTNORM) return;
        if (!AskElevation(_T("\n输入第一点标高<"), z1) || !AskElevation(_T("\n输入第二点标高<"), z2)) return;
        AcGePoint3d p1 = Point(a), p2 = Point(b);
        const double d = p1.distanceTo(p2);
        // Two points on each other have no slope between them.
        if (d < g_Optbook.pointTolerance) {
            acutPrintf(_T("\n两点重合,不能标注坡度"));
            continue;
        }
        double slope = std::fabs(z1 - z2) / d * 100.0;
        // Puts the higher point first so that p2 - p1 runs downhill. The elevations are not
        // swapped: the slope is already worked out, and they stay in typed order as the next
        // defaults.
        if (z1 < z2) std::swap(p1, p2);
        CString prompt;
        prompt.Format(_T("\n输入坡度<%0.2f>(%%):"), slope);
        double answer = slope;
        const int rs = acedGetReal(prompt, &answer);
        if (rs == RTNORM)
            slope = answer;
        else if (rs != RTNONE)
            return;
        // A typed slope replaces the computed one in the text, while the length stays the distance
        // between the points.
        DrawSlopeLabel(p1 + (p2 - p1) / 2, p2 - p1, slope, 2, t, g_pointStyle, d, arrowId);
    }
}

void cmdLabelSlopesBetweenElevations()
{
    const double t = SlopeLabelSize();
    AcDbObjectId arrowId;
    if (!PrepareSlopeLabels(arrowId)) return;
    CLayer layer(_T("竖向"), _T("地坪坡度"), 1);
    AcDbObjectId label1, label2;
    AcGePoint3d q1, q2;
    double z1 = 0.0, z2 = 0.0;
    for (;;) {
        int rc = RTNORM;
        // Repeats until a first label is picked: S sets the style and asks again, A labels all
        // roads and ends the command, and a wrong or empty pick ends it too.
        if (PickElevationLabel(_T("\n选择第一标高块[所有道路(A)设置(S)]:"), label1, q1, z1, rc, _T("A S"))) break;
        if (rc != RTKWORD) return;
        ACHAR keyword[8] = {};
        acedGetInput(keyword, 8);
        if (keyword[0] == L'A') {
            LabelSlopesAlongAllRoads(g_labelStyle + 4, 2, t, arrowId);
            return;
        }
        if (!AskStyle(_T("\n选择标注方式[0-单行无前缀 1-双行无前缀 2-单行加前缀 3-双行加前缀]<%d>"), g_labelStyle))
            return;
    }
    dist_ent_highlight(label1);
    int rc = RTNORM;
    const bool second = PickElevationLabel(_T("\n选择第二标高块:"), label2, q2, z2, rc);
    // Done before the result is tested, so a failed second pick doesn't leave the first label
    // highlighted.
    dist_ent_unhighlight(label1);
    if (!second) return;
    const double d0 = q1.distanceTo(q2);
    const AcGePoint3d p = q1 + (q2 - q1) / 3;
    AcGeVector3d d = q2 - q1;
    CString prompt;
    prompt.Format(_T("\n输入距离[计算(D)]<%0.2f>:"), d0);
    double length = d0;
    acedInitGet(0, _T("D"));
    const int rl = acedGetReal(prompt, &length);
    if (rl == RTNONE)
        length = d0;
    else if (rl == RTKWORD) {
        // Replaces both the straight distance and the straight direction with those of the road
        // piece.
        if (!MeasureAlongRoads(q1, q2, p, length, d)) return;
    } else if (rl != RTNORM)
        return;
    // The slope divides by the length.
    if (!(length > 0.0)) {
        acutPrintf(_T("\n距离为0,不能标注坡度"));
        return;
    }
    // Up to here d runs from the first label to the second; it is reversed if the second is
    // higher, as DrawSlopeLabel needs it downhill. Equal elevations keep the picked order.
    if (z2 > z1) d = -d;
    const double slope = std::fabs(z1 - z2) / length * 100.0;
    LinkSlopeLabel(label1, label2, DrawSlopeLabel(p, d, slope, 2, t, g_labelStyle + 4, length, arrowId));
}
