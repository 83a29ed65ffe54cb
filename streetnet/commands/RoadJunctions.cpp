/*
 * Interactive commands that join roads, reshape their corners and merge them. Most ask for a value
 * once and then repeat on pairs of roads until a pick fails or the same road is picked twice,
 * while the geometry is left to the road network functions. The radius commands each remember
 * their own last value as the next default. Merging works on a selection instead and grows the
 * first road step by step.
 */
#include "streetnet/commands/CommandInput.h"
#include "streetnet/commands/RoadJunctions.h"

#include <cfloat>
#include <vector>

#include "base/entity/EntityOps.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurve.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "streetnet/network/RoadLinks.h"
#include "streetnet/network/RoadNetwork.h"
#include "streetnet/entities/RoadQueries.h"

namespace {

const double kNodeTolerance = 20.0;

// Kept apart so that a radius entered in one command does not become the default of another; they
// last as long as the module stays loaded.
double g_crossRadius = 15.0;
double g_modifyRadius = 15.0;
double g_cornerRadius = 15.0;
double g_straightRadius = 15.0;

// The radius offered from its remembered value; false when the user gave neither a value nor Enter.
bool AskRadius(const ACHAR* format, double& remembered)
{
    CString prompt;
    prompt.Format(format, remembered);
    // Enter returns RTNONE and keeps the remembered value; only a value actually given replaces
    // it.
    double value = remembered;
    const int rc = acedGetDist(nullptr, prompt, &value);
    if (rc == RTNORM) remembered = value;
    return rc == RTNORM || rc == RTNONE;
}

bool PickAny(const ACHAR* prompt, AcDbObjectId& id)
{
    ads_name name;
    ads_point at;
    if (acedEntSel(prompt, name, at) != RTNORM) return false;
    return acdbGetObjectId(id, name) == Acad::eOk;
}

// Two different roads picked with SelectEnt (road 1 highlighted meanwhile); false ends the command.
bool PickRoadPair(AcDbObjectId& first, AcDbObjectId& second)
{
    if (SelectEnt(first, _T("\n选择道路1:"), _T("VX_ROAD"), _T("")) != RTNORM) return false;
    dist_ent_highlight(first);
    // The result is stored rather than returned at once, so the highlight of road 1 is removed
    // whether the second pick succeeds or not.
    const bool picked = SelectEnt(second, _T("\n选择道路2:"), _T("VX_ROAD"), _T("")) == RTNORM && second != first;
    dist_ent_unhighlight(first);
    return picked;
}

// Reads the ends from a path curve that the caller owns and must delete. False means the road gave
// no path, and the points are then not set.
bool EndsOf(AcDbObjectId roadId, AcGePoint3d& start, AcGePoint3d& end)
{
    AcDbCurve* pPath = nullptr;
    if (!dist_road_getCntPath(roadId, pPath) || !pPath) return false;
    pPath->getStartPoint(start);
    pPath->getEndPoint(end);
    delete pPath;
    return true;
}

double NearestEnd(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b)
{
    return std::min(p.distanceTo(a), p.distanceTo(b));
}

}  // namespace

void cmdCrossJunction()
{
    if (!AskRadius(_T("\n输入半径<%0.3f>"), g_crossRadius)) return;
    for (;;) {
        AcDbObjectId first, second;
        if (!PickAny(_T("\n选择道路1:"), first)) return;
        dist_ent_highlight(first);
        if (!PickAny(_T("\n选择道路2:"), second) || second == first) {
            dist_ent_unhighlight(first);
            return;
        }
        dist_ent_highlight(second);
        AcGePoint3d at;
        const bool crossing = GetRoadCrossPoint(first, second, at) != 0;
        dist_ent_unhighlight(first);
        dist_ent_unhighlight(second);
        if (!crossing) {
            acutPrintf(_T("\n两条道路没有交叉点"));
            return;
        }
        AcDbObjectId a, b;
        // Both roads are split at the crossing before linking, because LinkRoadsAtPoint receives
        // only the point and no road ids. The crossing is computed earlier, while both roads are
        // still whole.
        SplitRoadAtPoint(first, at, a, b);
        SplitRoadAtPoint(second, at, a, b);
        LinkRoadsAtPoint(at, g_crossRadius, 1);
    }
}

void cmdCornerJunction()
{
    if (!AskRadius(_T("\n输入半径<%0.3f>"), g_cornerRadius)) return;
    AcDbObjectId first, second;
    while (PickRoadPair(first, second)) LinkRoadsCornerAtNearestEnds(first, second, 1, g_cornerRadius);
}

void cmdStraightJunction()
{
    if (!AskRadius(_T("\n输入半径<%0.3f>"), g_straightRadius)) return;
    for (;;) {
        AcDbObjectId first, second;
        AcGePoint3d p1, p2;
        if (SelectEnt1(first, _T("\n选择道路1:"), p1, _T("VX_ROAD"), _T("")) != RTNORM) return;
        dist_ent_highlight(first);
        const bool picked =
            SelectEnt1(second, _T("\n选择道路2:"), p2, _T("VX_ROAD"), _T("")) == RTNORM && second != first;
        dist_ent_unhighlight(first);
        if (!picked) return;
        LinkRoadsEndToEndAtNearestEnds(first, second, g_straightRadius);
    }
}

void cmdModifyCornerRadius()
{
    if (!AskRadius(_T("\n输入半径<%0.3f>:"), g_modifyRadius)) return;
    // Reactors stay off across the whole picking loop. Its only exit is a failed pick, which leads
    // to the line that turns them on again.
    g_Optbook.reactorsEnabled = 0;
    AcDbObjectId first, second;
    while (PickRoadPair(first, second)) {
        // Sets an undo mark before each pair, so the user can step back to it with the Back option
        // of UNDO.
        acedCommandS(RTSTR, _T("undo"), RTSTR, _T("M"), RTNONE);
        // Each road is set towards the other, so the call is made in both directions; one call
        // alone would address only one road's side of the corner.
        SetCornerRadiusToNeighbour(first, second, g_modifyRadius);
        SetCornerRadiusToNeighbour(second, first, g_modifyRadius);
    }
    g_Optbook.reactorsEnabled = 1;
}

void cmdConvertCornerShape()
{
    int shape = 0;
    const int rc = acedGetInt(_T("\n选择[0-圆角转方角 1-方角转圆角]<0>:"), &shape);
    if (rc == RTNONE)
        shape = 0;
    else if (rc != RTNORM)
        return;
    for (;;) {
        // The keyword holds for the next input call only, so it must be set again in each round.
        // Typing A returns RTKWORD, which converts all corners and ends the command.
        acedInitGet(0, _T("A"));
        ads_name name;
        ads_point at;
        const int pick = acedEntSel(_T("\n选择道路1[所有道路(A)]:"), name, at);
        if (pick == RTKWORD) {
            SetAllCornersArc(shape);
            return;
        }
        AcDbObjectId first, second;
        if (pick != RTNORM || acdbGetObjectId(first, name) != Acad::eOk) return;
        dist_ent_highlight(first);
        const bool picked = PickAny(_T("\n选择道路2:"), second);
        dist_ent_unhighlight(first);
        if (!picked || second == first) return;
        SetCornerArcToNeighbour(first, second, shape);
        SetCornerArcToNeighbour(second, first, shape);
    }
}

// Every selected road is offered to the first, nearest first on the side of the road listed after it; a
// candidate farther than the node tolerance from the first road's end is not joined (two chains that do not
// meet stay apart).
void cmdMergeRoads()
{
    int rc = RTNORM;
    const AcDbObjectIdArray selected = SelectWithPrompt(_T("\n选择道路:"), _T("VX_ROAD"), rc);
    if (rc != RTNORM) return;
    struct Piece {
        AcDbObjectId id;
        // Not refreshed after merges; only the first road's ends are read again.
        AcGePoint3d start, end;  // of the path copy taken at the start
    };
    std::vector<Piece> list;
    for (int i = 0; i < selected.length(); ++i) {
        Piece p{selected[i], {}, {}};
        if (EndsOf(p.id, p.start, p.end)) list.push_back(p);
    }
    if (list.size() < 2) return;
    g_Optbook.reactorsEnabled = 0;
    size_t f = 0;
    while (f + 1 < list.size()) {
        AcGePoint3d s, e;
        // Read anew on each pass because a merge moves an end of this road. The loop relies on the
        // merged road keeping its id.
        if (!EndsOf(list[f].id, s, e)) {
            ++f;
            continue;
        }
        // Tells whether a piece lies nearer the start than the end; a tie counts as the end side.
        auto onStart = [&](const Piece& k) { return NearestEnd(s, k.start, k.end) < NearestEnd(e, k.start, k.end); };
        const bool startSide = onStart(list[f + 1]);
        size_t candidate = 0;
        double best = DBL_MAX;
        // The piece right after the first always matches its own side, so a candidate is found on
        // each pass.
        for (size_t k = f + 1; k < list.size(); ++k) {
            if (onStart(list[k]) != startSide) continue;
            const double d =
                startSide ? NearestEnd(s, list[k].start, list[k].end) : NearestEnd(e, list[k].start, list[k].end);
            if (d < best) {
                best = d;
                candidate = k;
            }
        }
        // For a first road from (0,0) to (100,0), a piece from (105,0) to (200,0) is on the end
        // side at distance 5 and is merged; one starting at (130,0) is 30 away and is not. Exactly
        // 20 still joins.
        if (best <= kNodeTolerance) MergeRoads(list[f].id, list[candidate].id, 0);
        // The candidate leaves the list whether merged or not, so each pass shortens the list and
        // the loop ends. An unmerged road stays in the drawing.
        list.erase(list.begin() + (long)candidate);
    }
    g_Optbook.reactorsEnabled = 1;
}
