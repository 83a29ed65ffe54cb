/*
 * Rearranges dimensions by reading their flattened world points through GetDimensionPoints,
 * computing new origins along the measured direction, and writing them back to the same dimension
 * or to clones. Breaking and dividing make the clones first and delete the source last, since the
 * source is what gets copied. Merging instead widens one surviving dimension and deletes the
 * others it absorbed. The two align commands share one routine for the selection and the target
 * point, then move dimension lines or origins to it.
 */
#include "tool/commands/DimensionRestructure.h"

#include <vector>

#include "base/block/BlockInfo.h"
#include "base/curve/PointGeometry.h"
#include "base/entity/EntityOps.h"
#include "base/guard/Guards.h"
#include "base/select/Selection.h"
#include "db/AcDbAds.h"
#include "db/AcDbDimensions.h"
#include "db/AcDbOpen.h"
#include "ed/acedDisplay.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "ge/AcGeConstants.h"
#include "ge/AcGeTol.h"
#include "sys/Crt.h"
#include "tool/commands/DimensionOps.h"

namespace {

// In radians, about 0.06 degrees.
const double kSameDirection = 0.001;

// The angle of the XY part of v in [0, 2π), 0 when within 0.001 of 2π.
double PlanAngle(const AcGeVector3d& v)
{
    double a = std::atan2(v.y, v.x);
    if (a < 0) a += 2 * AcGe::kPi;
    // Without this, a direction of 2π − 0.0005 would compare as almost a full turn away from 0
    // although the two are nearly parallel.
    if (std::fabs(a - 2 * AcGe::kPi) < kSameDirection) a = 0.0;
    return a;
}

AcGePoint3d ToWorld(const ads_point p)
{
    ads_point w;
    // The false marks p as a point rather than a displacement, so the origin of the user
    // coordinate system is applied as well as its axes.
    acdbUcs2Wcs(p, w, false);
    return AcGePoint3d(w[0], w[1], 0.0);
}

// A single pick of a dimension with the host's own selection prompt.
bool PickDimension(AcDbObjectId& id)
{
    resbuf* filter = acutBuildList(RTDXF0, L"DIMENSION", 0);
    ads_name ss;
    const int rc = acedSSGet(L":S", nullptr, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) return false;
    AcDbObjectIdArray ids;
    SSToIds(ss, ids);
    acedSSFree(ss);
    if (ids.isEmpty()) return false;
    id = ids[0];
    return true;
}

bool PickOther(const ACHAR* prompt, AcDbObjectId& id) { return g_SelectSglEntity(id, prompt, L"DIMENSION", L"") == 1; }

// The clone shares the source's drawing block: it gets a block of its own when its points are set.
AcDbObjectId CloneWithOrigins(AcDbObjectId source, const AcGePoint3d& first, const AcGePoint3d& second)
{
    const AcDbObjectId clone = CloneEntity(source);
    AcDbDimension* pDim = nullptr;
    if (clone.isNull() || acdbOpenObject(pDim, clone, AcDb::kForWrite) != Acad::eOk) return clone;
    pDim->setDimBlockId(AcDbObjectId::kNull);
    // The clone must be closed here because SetDimensionExtPoints opens the same id for write. Its
    // CloseEdited then builds the new block.
    pDim->close();
    SetDimensionExtPoints(clone, first, second);
    return clone;
}

// The count of parts with its default; false on cancel or a count below 2.
bool AskCount(int& count)
{
    int answer = count;
    // Enter returns RTNONE and keeps the offered default. The callers pass a static count, so an
    // entered number is offered again the next time.
    const int rc = acedGetInt(hostsys::crtFormat(L"\n三输入等分数<%d>:", count).c_str(), &answer);
    if (rc == RTNORM)
        count = answer;
    else if (rc != RTNONE)
        return false;
    return count >= 2;
}

// A dimension of a collinear group, with t its signed distance from the group's first-found member
// along that member's direction.
struct Placed {
    AcDbObjectId id;
    double t;
};

}  // namespace

void FarthestPointPair(const AcGePoint3d points[4], AcGePoint3d& o1, AcGePoint3d& o2)
{
    static const int pairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    int best = 0;
    for (int i = 1; i < 6; ++i)
        if (points[pairs[i][0]].distanceTo(points[pairs[i][1]]) >
            points[pairs[best][0]].distanceTo(points[pairs[best][1]]))
            best = i;
    o1 = points[pairs[best][0]];
    o2 = points[pairs[best][1]];
    // For points on one line this restores the sense of P0 → P1. With x values 0, 10, −5 and 2 the
    // farthest pair is found as 10 and −5, which points backwards, so it is swapped to −5 and 10.
    if (std::fabs(PlanAngle(points[1] - points[0]) - PlanAngle(o2 - o1)) > kSameDirection) std::swap(o1, o2);
}

int MergeDimensionExtent(AcDbObjectId id, AcGePoint3d p, AcGePoint3d q)
{
    AcDbDimension* pDim = nullptr;
    if (acdbOpenObject(pDim, id, AcDb::kForWrite) != Acad::eOk) return 0;
    AcGePoint3d p1, p2;
    AcDbAlignedDimension* pAl = AcDbAlignedDimension::cast(pDim);
    AcDb3PointAngularDimension* pAng = AcDb3PointAngularDimension::cast(pDim);
    if (pAl) {
        p1 = pAl->xLine1Point();
        p2 = pAl->xLine2Point();
        if (AcDbRotatedDimension* pRot = AcDbRotatedDimension::cast(pDim)) {
            const double rotation = pRot->rotation(), a = PlanAngle(p2 - p1);
            const double diff = std::fabs(a - rotation);
            // A rotated dimension measures along its rotation, so p2 is projected onto that
            // direction before p1 → p2 serves as the axis for the merge.
            if (diff >= 0.0001 && std::fabs(diff - AcGe::kPi) >= 0.0001)
                GetPerPt(p1, p1 + AcGeVector3d(std::cos(rotation), std::sin(rotation), 0.0), p2, 0.0, p2);
        }
    } else if (pAng) {
        p1 = pAng->xLine1Point();
        p2 = pAng->xLine2Point();
    } else {
        pDim->close();
        return 0;
    }
    const AcGePoint3d points[4] = {p1, p2, p, q};
    AcGePoint3d o1, o2;
    FarthestPointPair(points, o1, o2);
    // The chosen ends may come from points beside the axis. Projecting them back keeps the
    // direction: on an axis from (0,0) to (10,0), an end at (25,2) becomes (25,0).
    GetPerPt(p1, p2, o1, 0.0, o1);
    GetPerPt(p1, p2, o2, 0.0, o2);
    if (pAl) {
        pAl->setXLine1Point(o1);
        pAl->setXLine2Point(o2);
    } else {
        pAng->setXLine1Point(o1);
        pAng->setXLine2Point(o2);
    }
    CloseEdited(pDim);
    return 1;
}

void cmdMergeDimensions()
{
    AcDbObjectIdArray candidates;
    if (!SelectDimensionsPrompted(L"\n选择尺寸标注:", candidates)) return;
    // Each pass forms one group around the first readable candidate and leaves the dimensions that
    // don't line up with it for the next pass. The seed never returns to rest, so the list shrinks
    // and the loop ends.
    while (true) {
        std::vector<Placed> group;
        AcDbObjectIdArray rest;
        AcGePoint3d c0;
        double a0 = 0.0;
        for (AcDbObjectId id : candidates) {
            AcGePoint3d o1, o2, line;
            if (!GetDimensionPoints(id, o1, o2, line)) continue;
            if (group.empty()) {
                c0 = line;
                a0 = PlanAngle(o2 - o1);
                group.push_back({id, 0.0});
                continue;
            }
            // For a seed with line point (5,3) and direction 0, a line point (15,3) gives t = 10,
            // (−5,3) gives t = −10, and (15,8) lies off the line and goes to rest.
            const double a = PlanAngle(line - c0);
            double t = c0.distanceTo(line);
            if (std::fabs(a - a0) < kSameDirection) {
            } else if (std::fabs(std::fabs(a - a0) - AcGe::kPi) < kSameDirection) {
                t = -t;
            } else {
                rest.append(id);
                continue;
            }
            // Keeps the group sorted by t, with equal values in order of arrival, so group[0] can
            // be a dimension other than the seed.
            auto at = group.begin();
            while (at != group.end() && at->t <= t) ++at;
            group.insert(at, {id, t});
        }
        if (group.size() >= 2) {
            // The member with the smallest t survives and is widened step by step. The others are
            // deleted once their origins have been read.
            for (size_t i = 1; i < group.size(); ++i) {
                AcGePoint3d o1, o2, line;
                if (!GetDimensionPoints(group[i].id, o1, o2, line)) continue;
                MergeDimensionExtent(group[0].id, o1, o2);
                DeleteEnt(group[i].id);
            }
        }
        if (rest.length() < 2) return;
        candidates = rest;
    }
}

void cmdBreakDimensionChain()
{
    AcDbObjectId picked;
    if (!PickDimension(picked)) return;
    AcGePoint3d o1, o2, line;
    if (!GetDimensionPoints(picked, o1, o2, line)) return;
    // The chain stays ordered from its first origin to its last, which the extension step relies
    // on when it takes front and back as the two ends.
    std::vector<AcDbObjectId> chain = {picked};
    AcGePoint3d base = o1;
    while (true) {
        AcDbObjectIdArray shown;
        for (AcDbObjectId id : chain) shown.append(id);
        // Made anew in each pass because breaking and extending change the ids in the chain.
        CHighlightEntity highlight(shown);
        ads_point pt;
        ads_point from = {base.x, base.y, base.z};
        acedInitGet(0, L"R");
        int rc = acedGetPoint(from, L"\n指定标位置[参考点(R)]:", pt);
        while (rc == RTKWORD) {
            ads_point ref;
            if (acedGetPoint(nullptr, L"\n指定参考点:", ref) == RTNORM) {
                base = AcGePoint3d(ref[0], ref[1], 0.0);
                from[0] = base.x;
                from[1] = base.y;
                from[2] = 0.0;
            }
            // The keyword set by acedInitGet holds for one input call, so it is set again before
            // asking for the point again.
            acedInitGet(0, L"R");
            rc = acedGetPoint(from, L"\n指定标位置[参考点(R)]:", pt);
        }
        if (rc != RTNORM) return;
        pt[2] = 0.0;
        base = AcGePoint3d(pt[0], pt[1], 0.0);
        // The origins are in world coordinates, so the distances below need the converted point,
        // while base keeps the picked coordinates as the start of the next rubber band.
        const AcGePoint3d g = ToWorld(pt);
        bool broken = false;
        for (size_t i = 0; i < chain.size() && !broken; ++i) {
            AcGePoint3d a, b, l;
            if (!GetDimensionPoints(chain[i], a, b, l)) continue;
            AcGePoint3d f;
            if (GetPerPtNotExtend(a, b, g, 0.0, f) != 1) continue;
            // A segment from 0 to 10 picked at 4 becomes 0 to 4 and 4 to 10. Both clones are taken
            // before the source is deleted, and the second is inserted right after the first to
            // keep the order.
            const AcDbObjectId first = CloneWithOrigins(chain[i], a, f);
            const AcDbObjectId second = CloneWithOrigins(chain[i], f, b);
            DeleteEnt(chain[i]);
            chain[i] = first;
            chain.insert(chain.begin() + long(i) + 1, second);
            broken = true;
        }
        if (broken) continue;
        AcGePoint3d f1, f2, l1, l2, l;
        if (!GetDimensionPoints(chain.front(), f1, f2, l) || !GetDimensionPoints(chain.back(), l1, l2, l)) return;
        AcGePoint3d f;
        // No segment was broken, so the chain grows at the end nearer to the pick, the back one on
        // a tie. A chain from 0 to 10 gains 10 to 16 for a pick at 16, or −3 to 0 at the front for
        // −3.
        if (g.distanceTo(l2) <= g.distanceTo(f1)) {
            GetPerPt(l1, l2, g, 0.0, f);
            // A foot on the end itself would give a dimension of zero length, so the pick is
            // ignored.
            if (f.isEqualTo(l2)) continue;
            chain.push_back(CloneWithOrigins(chain.back(), l2, f));
        } else {
            GetPerPt(f1, f2, g, 0.0, f);
            if (f.isEqualTo(f1)) continue;
            chain.insert(chain.begin(), CloneWithOrigins(chain.front(), f, f1));
        }
    }
}

void cmdJoinDimensions()
{
    AcDbObjectId first;
    if (!PickDimension(first)) return;
    AcGePoint3d p1, p2, line;
    if (!GetDimensionPoints(first, p1, p2, line)) return;
    // This highlight is undone by hand at the end, which is why the loop below leaves with break
    // and not with return.
    dist_ent_highlight(first);
    AcDbObjectId second, made;
    AcGePoint3d q1, q2;
    bool picked = false;
    while (!picked) {
        if (!PickOther(L"\n选择其他尺寸:", second) || second == first) break;
        if (GetDimensionPoints(second, q1, q2, line))
            picked = true;
        else
            acutPrintf(L"\n请选择标注实体");
    }
    if (picked) {
        const AcGePoint3d* pairs[4][2] = {{&p1, &q1}, {&p1, &q2}, {&p2, &q1}, {&p2, &q2}};
        int best = 0;
        for (int i = 1; i < 4; ++i)
            if (pairs[i][0]->distanceTo(*pairs[i][1]) < pairs[best][0]->distanceTo(*pairs[best][1])) best = i;
        // The gap is the shortest distance between an origin of one and an origin of the other:
        // for 0 to 10 and 14 to 20 the new dimension spans 10 to 14. Origins closer than 0.001
        // already touch and nothing is made.
        if (pairs[best][0]->distanceTo(*pairs[best][1]) >= 0.001)
            made = CloneWithOrigins(first, *pairs[best][0], *pairs[best][1]);
    }
    dist_ent_unhighlight(first);
    if (!second.isNull()) dist_ent_unhighlight(second);
    if (!made.isNull()) dist_ent_unhighlight(made);
}

void cmdDivideDimension()
{
    static int count = 2;
    AcDbObjectId id;
    if (!PickOther(L"\n选择其他尺寸:", id)) return;
    CHighlightEntity highlight(id);
    if (!AskCount(count)) return;
    AcGePoint3d a, b, line;
    if (!GetDimensionPoints(id, a, b, line)) return;
    const AcGeVector3d d = (b - a).normal();
    const double step = a.distanceTo(b) / count;
    // Both ends are computed from a, not from the previous piece, so neighbours share the same
    // boundary and no error builds up. A length of 10 in 4 parts gives steps of 2.5.
    for (int i = 0; i < count; ++i) CloneWithOrigins(id, a + d * (step * i), a + d * (step * (i + 1)));
    DeleteEnt(id);
}

void cmdDivisionText()
{
    static int count = 2;
    AcDbObjectId id;
    if (!PickOther(L"\n选择尺寸标注:", id)) return;
    CHighlightEntity highlight(id);
    if (!AskCount(count)) return;
    AcDbDimension* pDim = nullptr;
    if (acdbOpenObject(pDim, id, AcDb::kForWrite) != Acad::eOk) return;
    const int k = pDim->dimdec();
    double m = 0.0;
    pDim->measurement(m);
    // The first formatting builds the format for the second. With 0 decimals, 4 parts and a
    // measurement of 3000 it yields "%0.1f*4=%0.0f", then "750.0*4=3000". The result is fixed text
    // and won't follow later changes of the measurement.
    const std::wstring format = hostsys::crtFormat(L"%%0.%df*%d=%%0.%df", k + 1, count, k);
    pDim->setDimensionText(hostsys::crtFormat(format.c_str(), m / count, m).c_str());
    CloseEdited(pDim);
}

namespace {

// The selection for the two align commands and the alignment point (typed, or taken from a reference
// dimension by `pick`); false when the command ends.
bool SelectAndAlignPoint(AcDbObjectIdArray& ids, AcGePoint3d& point, bool useOrigin)
{
    if (!SelectDimensionsPrompted(L"\n选择尺寸标注:", ids)) return false;
    ads_point pt;
    const int rc = acedGetPoint(nullptr, L"\n指定对齐点[回车选择尺寸标注]:", pt);
    if (rc == RTNORM) {
        point = ToWorld(pt);
        return true;
    }
    // Enter alone leads on to the reference dimension; a cancel ends the command.
    if (rc != RTNONE) return false;
    AcDbObjectId reference;
    if (!PickOther(L"\n选择参考标注:", reference)) return false;
    AcGePoint3d o1, o2, line;
    if (!GetDimensionPoints(reference, o1, o2, line)) return false;
    point = useOrigin ? o1 : line;
    return true;
}

}  // namespace

void cmdAlignDimensionLines()
{
    AcDbObjectIdArray ids;
    AcGePoint3d point;
    const bool go = SelectAndAlignPoint(ids, point, false);
    CHighlightEntity highlight(ids);
    if (!go) return;
    // All get the same point, so the dimension lines of parallel dimensions fall on one line.
    for (AcDbObjectId id : ids) SetDimensionLinePoint(id, point);
}

void cmdAlignDimensionOrigins()
{
    AcDbObjectIdArray ids;
    AcGePoint3d point;
    const bool go = SelectAndAlignPoint(ids, point, true);
    CHighlightEntity highlight(ids);
    if (!go) return;
    for (AcDbObjectId id : ids) {
        AcGePoint3d o1, o2, line, f;
        if (!GetDimensionPoints(id, o1, o2, line)) continue;
        GetPerPt(o1, o2, point, 0.0, f);
        // v is perpendicular to the measured direction, so moving both origins by it keeps the
        // length. Origins (0,0) and (10,0) with the point (4,3) have the foot (4,0) and move to
        // (0,3) and (10,3).
        const AcGeVector3d v = point - f;
        SetDimensionExtPoints(id, o1 + v, o2 + v);
    }
}
