#pragma once
// What an entity is made of, as plan-view chains of lines and arcs: the form every host geometry
// service (intersections, boundaries, regions, hatch loops) works on.
//   - lines, arcs, circles, rays, xlines, lightweight and 2D polylines give their exact segments
//     (arcs as bulges) from the curve protocol, with how each may be extended;
//   - 3D polylines their straight spans; ellipses, splines and other curves 128 straight spans per
//     curve (and arcs whose plane is not horizontal, whose plan view is no circle);
//   - any other entity what it draws (world draw for display): polylines, polygons, circles, arcs.
// z is kept per vertex so 3D answers can be checked; arcs lie in a horizontal plane.
#include "db/AcDbEntity.h"
#include "ge/AcGeBulgePolyline.h"
#include "ge/hostonly/AcGeSegTree.h"

#include <memory>
#include <vector>

struct AcDbCurveChain {
    AcGeBulgePolyline plan;
    std::vector<double> z;  // per vertex of plan
    // Extension when asked for (a line to its whole line, an arc to its circle, an open polyline's
    // end segments), and extension that is always there (a ray's far end, both ends of an xline).
    bool extendable = false;
    bool alwaysStart = false, alwaysEnd = false;
    // Straight spans standing in for a curved piece: answers on it are near, not exact.
    bool approximate = false;
};

// False when the entity gives no usable geometry (degenerate, non-finite, nothing drawn). With a
// turn (a rotation), the chains are taken in the turned frame: what a view along the direction the
// turn brings onto +Z sees, with "plan" and z in that frame.
bool acdbCurveChains(const AcDbEntity* ent, std::vector<AcDbCurveChain>& chains, const AcGeMatrix3d* turn = nullptr);

// What the entity shows in plan: the host's own entities as acdbCurveChains takes them, a plug-in's entity
// (a custom curve too) through its world draw, so a road gives its edge lines and corner arcs rather than
// its centre line. False when it gives nothing usable.
bool acdbDrawnChains(const AcDbEntity* ent, std::vector<AcDbCurveChain>& chains);

namespace hostdb::curve {
// The plan chain of a long lightweight polyline with a tree of its segments' boxes and its extents.
struct PlanChain {
    explicit PlanChain(std::vector<AcDbCurveChain> made);
    std::vector<AcDbCurveChain> chains;  // the one chain acdbCurveChains gives
    AcGeSegTree tree;
    AcGePoint2d lo, hi;
};
}  // namespace hostdb::curve

// acdbCurveChains of a long lightweight polyline seen in plan (no turn), kept with its curve: made at the
// first question, gone with any change. Null for every other entity, which the caller takes chains of anew.
std::shared_ptr<const hostdb::curve::PlanChain> acdbKeptPlanChain(const AcDbEntity* ent, const AcGeMatrix3d* turn);
// Polylines of this many vertices and more keep their plan chain (64; tests put it out of reach to compare
// with chains made anew). Returns the count before.
unsigned int acdbSetKeptPlanChainsFrom(unsigned int vertices);

// Open chains joined end to end (either way round, ends within tol) into closed loops; what does not
// close is dropped.
std::vector<AcGeBulgePolyline> acdbCloseChains(std::vector<AcGeBulgePolyline> open, double tol);

// The one closed loop the chains make together (a closed chain as it is, open ones joined end to end);
// false when they make none or several, or a piece is left over.
bool acdbSingleLoop(const std::vector<AcDbCurveChain>& chains, AcGeBulgePolyline& loop);
