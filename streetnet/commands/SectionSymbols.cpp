/*
 * Draws section symbols across roads, resizes existing ones and draws section lines with a break
 * mark. A symbol is two bars and two texts; each text carries a record naming its road, its
 * partner text and a flag for the side of the bar it stands on. Resizing relies on that flag and
 * on the fixed proportions between text height, bar length and bar width, so placement and
 * resizing must be changed together.
 */
#include "streetnet/commands/SectionSymbols.h"

#include <cmath>
#include <memory>

#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurve.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "ed/acedDisplay.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "streetnet/network/RoadLinks.h"
#include "streetnet/entities/RoadQueries.h"
#include "streetnet/entities/Zph_Road.h"
#include "sys/Crt.h"
#include "ge/AcGeConstants.h"

namespace {


// K37_DMFH's mode and manual name, from the module's load to its unload.
int& RememberedMode()
{
    // 0 resizes, 1 labels every road, 2 labels picked roads; the first run offers 2.
    static int mode = 2;
    return mode;
}

CString& RememberedName()
{
    static CString name = L"A";
    return name;
}

// The base size t: a new symbol has texts 1.5 t high and bars 2 t long and 0.2 t wide.
double SectionUnit() { return _tstof(g_Optbook.drawScale) * _tstof(g_Optbook.textHeight); }

AcDbObjectId AddBar(const AcGePoint3d& from, const AcGePoint3d& to, double width)
{
    AcDbPolyline* pBar = new AcDbPolyline();
    pBar->addVertexAt(0, AcGePoint2d(from.x, from.y));
    pBar->addVertexAt(1, AcGePoint2d(to.x, to.y));
    pBar->setConstantWidth(width);
    AcDbObjectId id;
    // The database takes over the bar once it is added; on failure it is still ours to delete, and
    // the id returned is null.
    if (!AddEntToDb(pBar, id)) delete pBar;
    return id;
}

AcDbObjectId AddText(const AcGePoint3d& at, const CString& name, double height, double rotation)
{
    AcDbText* pText = new AcDbText();
    pText->setPosition(at);
    pText->setTextString(name);
    pText->setHeight(height);
    pText->setRotation(rotation);
    pText->setHorizontalMode(kTextCenter);
    pText->setVerticalMode(kTextVertMid);
    pText->setAlignmentPoint(at);
    AcDbObjectId id;
    if (!AddEntToDb(pText, id)) delete pText;
    return id;
}

// Writes the record onto the text itself. PlaceSectionSymbol calls it once in each direction, so
// either text leads to the other, and both texts must exist first because each record holds the
// other's id.
void Tie(AcDbObjectId text, int flag, AcDbObjectId road, AcDbObjectId other)
{
    CRoadDmfhDict record;
    record.int1 = flag;
    record.id1 = road;
    record.id2 = other;
    record.SetTo(text);
}

// Mode 0: the selected symbols' texts and bars at the new height, each text kept H' off its bar.
void ResizeSymbols(double unit)
{
    double height = unit;
    const int rc = acedGetDist(nullptr, hostsys::crtFormat(L"\n输入字高<%0.2f>:", unit).c_str(), &height);
    if (rc == RTNONE)
        height = unit;
    else if (rc != RTNORM)
        return;
    LayerParam param;
    GetLayerParam(L"道路", L"断面符号", param);
    resbuf* filter = acutBuildList(RTDXF0, L"TEXT,LWPOLYLINE", 8, static_cast<const ACHAR*>(param.layerName), 0);
    const ACHAR* prompts[2] = {L"\n选择断面符号[回车所有]:", L"选择错误,请重新选择!"};
    ads_name ss;
    int got = acedSSGet(L":$", prompts, nullptr, filter, ss);
    if (got == RTCAN) {
        acutRelRb(filter);
        acutPrintf(L"\n选择实体错误!");
        return;
    }
    // An empty answer to the prompt falls back to every matching entity in the drawing, while a
    // cancel has already returned above. The filter serves both calls, so it is released after the
    // second.
    if (got != RTNORM) got = acedSSGet(L"X", nullptr, nullptr, filter, ss);
    acutRelRb(filter);
    if (got != RTNORM) return;
    AcDbObjectIdArray ids;
    SSToIds(ss, ids);
    acedSSFree(ss);
    for (const AcDbObjectId& id : ids) {
        // Read by id before the write open, which would refuse the read.
        CRoadDmfhDict record;
        record.GetFrom(id);
        AcDbEntity* pEnt = nullptr;
        if (acdbOpenObject(pEnt, id, AcDb::kForWrite) != Acad::eOk) continue;
        if (AcDbText* pText = AcDbText::cast(pEnt)) {
            const double theta = pText->rotation();
            // +135° from the reading direction for both flags: the centre stays H' off its bar.
            const double turn = record.int1 == 0 ? theta + AcGe::kPi / 4 : theta + AcGe::kPi - AcGe::kPi / 4;
            // The text centre lies one height along its bar and one across it, hence on a
            // diagonal: rotation plus 45° for flag 0, plus 135° otherwise. Growing from height 3
            // to 4.5 moves it by 1.5 * √2, about 2.12, which is 1.5 in each of the two directions.
            const AcGeVector3d u(std::cos(turn), std::sin(turn), 0.0);
            pText->setAlignmentPoint(pText->alignmentPoint() + u * (std::sqrt(2.0) * (height - pText->height())));
            // Set after the move, which needs the old height.
            pText->setHeight(height);
        } else if (AcDbPolyline* pBar = AcDbPolyline::cast(pEnt)) {
            AcGePoint3d p0, p1;
            if (pBar->numVerts() >= 2 && pBar->getPointAt(0, p0) == Acad::eOk && pBar->getPointAt(1, p1) == Acad::eOk &&
                !(p1 - p0).isZeroLength()) {
                // Keeps the proportions used at placement, 2 t / 1.5 t = 4/3 for the length and
                // 0.2 t / 1.5 t = 2/15 for the width: height 3 gives a bar 4 long and 0.4 wide.
                // The first vertex, at the road's outer edge, stays put and the far end moves.
                const AcGePoint3d end = p0 + (p1 - p0).normal() * (4.0 / 3.0 * height);
                pBar->setPointAt(1, AcGePoint2d(end.x, end.y));
            }
            pBar->setConstantWidth(2.0 / 15.0 * height);
        }
        pEnt->close();
    }
}

}  // namespace

// Works from the centre path's direction at the closest point: n is the normal to its left, and
// the two outer edges lie eL along n and eR against it. The road is closed before its path is
// asked for, and nothing is drawn until every read has succeeded, so a result of 0 leaves no half
// symbol.
int PlaceSectionSymbol(AcDbObjectId roadId, AcGePoint3d point, double height, double length, double width, CString name)
{
    Zph_Road* pRoad = nullptr;
    if (Zph_Road::desc() == nullptr || acdbOpenObject(pRoad, roadId, AcDb::kForRead) != Acad::eOk) return 0;
    double o[6] = {};
    pRoad->GetRoadWidth(o[0], o[1], o[2], o[3], o[4], o[5]);
    pRoad->close();
    const double eL = o[2], eR = o[3];
    AcDbCurve* pRaw = nullptr;
    if (!dist_road_getCntPath(roadId, pRaw) || pRaw == nullptr) return 0;
    std::unique_ptr<AcDbCurve> pPath(pRaw);
    AcGePoint3d c;
    AcGeVector3d d;
    if (pPath->getClosestPointTo(point, c, false) != Acad::eOk || pPath->getFirstDeriv(c, d) != Acad::eOk ||
        d.isZeroLength())
        return 0;
    pPath.reset();
    double heading = std::atan2(d.y, d.x);
    if (heading < 0) heading += 2 * AcGe::kPi;
    // 1 for headings from 0 up to but not including 180°, otherwise 0. It tells which diagonal the
    // left text stands on; the right text gets the opposite value.
    const int flag = heading < AcGe::kPi ? 1 : 0;
    const AcGeVector3d n = AcGeVector3d(-d.y, d.x, 0.0).normal();
    double alpha = std::atan2(n.y, n.x);
    if (alpha < 0) alpha += 2 * AcGe::kPi;
    // Texts run along the bars and are turned by 180° when n points into the left half or straight
    // up. A road heading east has n at 90°, so its texts are rotated to 270°.
    const bool flipped = alpha >= AcGe::kPi / 2 && alpha < 3 * AcGe::kPi / 2;
    const double rotation = flipped ? alpha + AcGe::kPi : alpha;
    const AcGePoint3d a = c + n * eL, e = c - n * eR;
    AddBar(a, a + n * length, width);
    AddBar(e, e - n * length, width);
    AcGeVector3d m(-n.y, n.x, 0.0);
    // m is the upward side of the text, so it turns with the rotation. Without this the texts
    // would stand on the other side of their bars and the diagonals used in ResizeSymbols would no
    // longer fit.
    if (flipped) m = -m;
    const AcDbObjectId first = AddText(a + n * height + m * height, name, height, rotation);
    const AcDbObjectId second = AddText(e - n * height + m * height, name, height, rotation);
    Tie(first, flag, roadId, second);
    Tie(second, 1 - flag, roadId, first);
    return 1;
}

void cmdDrawSectionSymbols()
{
    const double t = SectionUnit();
    int mode = RememberedMode();
    const int rc =
        acedGetInt(hostsys::crtFormat(L"\n选择[0-修改字高 1-自动标注 2-人工标注]<%d>:", mode).c_str(), &mode);
    if (rc == RTNONE)
        mode = RememberedMode();
    else if (rc != RTNORM)
        return;
    // Stored before the work starts, so the choice is offered again even if the mode is cancelled
    // later.
    RememberedMode() = mode;
    CLayer layer(L"道路", L"断面符号", 1);
    if (mode == 0) {
        ResizeSymbols(t);
    } else if (mode == 1) {
        AcDbObjectIdArray roads;
        SelectAllRoads(roads);
        for (const AcDbObjectId& road : roads) {
            std::unique_ptr<AcDbCurve> pPath = RoadPathCopy(road);
            double endParam = 0.0, length = 0.0;
            AcGePoint3d mid;
            if (!pPath || pPath->getEndParam(endParam) != Acad::eOk ||
                pPath->getDistAtParam(endParam, length) != Acad::eOk ||
                pPath->getPointAtDist(length / 2, mid) != Acad::eOk)
                continue;
            // Symbols go at half the path length and are named A here, whatever name was last
            // typed; a road whose path can't be measured is skipped.
            PlaceSectionSymbol(road, mid, 1.5 * t, 2 * t, 0.2 * t, L"A");
        }
    } else if (mode == 2) {
        for (;;) {
            AcDbObjectId road;
            AcGePoint3d picked;
            if (SelectEnt1(road, L"\n选择道路:", picked, L"VX_ROAD", L"") != RTNORM) return;
            ACHAR answer[133] = {0};
            const CString prompt = hostsys::crtFormat(L"\n输入断面符号<%s>:", (const ACHAR*)RememberedName()).c_str();
            if (acedGetString(0, prompt, answer, 133) != RTNORM) return;
            // Enter gives an empty answer and keeps the remembered name; a typed one becomes the
            // next default.
            if (answer[0]) RememberedName() = answer;
            ads_point in = {picked.x, picked.y, picked.z}, out = {0, 0, 0};
            // The pick is in user coordinates, while the centre path is compared in world
            // coordinates.
            acdbUcs2Wcs(in, out, false);
            if (!PlaceSectionSymbol(road, AcGePoint3d(out[0], out[1], out[2]), 1.5 * t, 2 * t, 0.2 * t,
                                    RememberedName()))
                return;
        }
    }
}

// The mark leaves the line a/2 before the middle, swings b/2 to the left, crosses to b/2 on the
// right and returns a/2 after it. From (0,0) to (10,0) with a = 2 and b = 4 the vertices are
// (0,0), (4,0), (5,2), (5,-2), (6,0), (10,0).
void SectionLineVertices(const AcGePoint3d& p1, const AcGePoint3d& p2, double a, double b, AcGePoint3d out[6])
{
    const AcGePoint3d mid = p1 + (p2 - p1) / 2;
    const AcGeVector3d u = (p2 - p1).normal(), v(-u.y, u.x, 0.0);
    out[0] = p1;
    out[1] = mid - u * (a / 2);
    out[2] = mid + v * (b / 2);
    out[3] = mid - v * (b / 2);
    out[4] = mid + u * (a / 2);
    out[5] = p2;
}

void cmdDrawSectionLine()
{
    CLayer layer(L"道路", L"断面线", 1);
    // The mark grows with the drawing scale alone and not with the distance between the points.
    const double scale = _tstof(g_Optbook.drawScale), a = scale * 5.25, b = scale * 8.4;
    for (;;) {
        ads_point first = {0, 0, 0}, second = {0, 0, 0};
        if (acedGetPoint(nullptr, L"\n指定第一点:", first) != RTNORM) return;
        if (acedGetPoint(first, L"\n指定第二点:", second) != RTNORM) return;
        ads_point w1 = {0, 0, 0}, w2 = {0, 0, 0};
        acdbUcs2Wcs(first, w1, false);
        acdbUcs2Wcs(second, w2, false);
        AcGePoint3d vertices[6];
        SectionLineVertices(AcGePoint3d(w1[0], w1[1], w1[2]), AcGePoint3d(w2[0], w2[1], w2[2]), a, b, vertices);
        AcDbPolyline* pLine = new AcDbPolyline();
        for (unsigned int i = 0; i < 6; ++i) pLine->addVertexAt(i, AcGePoint2d(vertices[i].x, vertices[i].y));
        AcDbObjectId id;
        if (!AddEntToDb(pLine, id)) delete pLine;
    }
}
