/*
 * Plants circles or tree blocks at even distances along temporary paths made from a curve. The
 * paths are a plain copy or the pieces of an offset, whose sign comes from the side the user
 * points at. The tree block and its scale are worked out once and shared by all the paths. The
 * paths are in the drawing while planting runs, so a refusal there still has to reach the loop
 * that erases them.
 */
#include "green/plan/TreesAlongLine.h"

#include <algorithm>
#include <cmath>

#include "base/block/BlockFiles.h"
#include "base/block/BlockInfo.h"
#include "base/curve/Offsets.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurve.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "ge/AcGeConstants.h"
#include "ed/acedads.h"
#include "green/plan/AreaPlanting.h"
#include "green/core/GreenLayers.h"
#include "green/core/StepBounds.h"

namespace {

// A copy of the curve in the current space, or null.
AcDbObjectId CopyOf(AcDbObjectId curveId)
{
    AcDbEntityPointer curve(curveId, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return AcDbObjectId();
    auto* copy = AcDbEntity::cast(curve->clone());
    AcDbObjectIdArray made;
    if (copy) AppendToDrawing(copy, made);
    return made.isEmpty() ? AcDbObjectId() : made[0];
}

// The tree block and the scale for a crown of the diameter; false when the block cannot be had or has no
// width.
bool TreeBlock(const TreeRowSettings& settings, AcDbObjectId& block, double& scale)
{
    // 0 also comes with the id of a block the drawing already has: only the id tells.
    block = AcDbObjectId();
    InSertBlockFromDwgToCurDb(settings.drawingPath, settings.name, block);
    if (block.isNull()) return false;
    AcGePoint3d base;
    AcDbExtents extents;
    dist_blkrcd_getSize(block, base, extents);
    const double width = extents.maxPoint().x - extents.minPoint().x;
    if (!(width > 0.0)) {
        acutPrintf(_T("\n树木图块没有宽度,不能布树"));
        return false;
    }
    // A crown of 5 from a block 2 wide gives 2.5.
    scale = settings.diameter / width;
    return true;
}

void PlantAlong(AcDbObjectId pathId, const TreeRowSettings& settings, AcDbObjectId block, double scale)
{
    // The points are gathered first, so that the path is closed again before anything is appended
    // to the drawing.
    AcGePoint3dArray points;
    {
        AcDbObjectPointer<AcDbCurve> path(pathId, AcDb::kForRead);
        if (path.openStatus() != Acad::eOk) return;
        double endParam = 0.0, length = 0.0;
        if (path->getEndParam(endParam) != Acad::eOk || path->getDistAtParam(endParam, length) != Acad::eOk) return;
        CString refusal;
        // Checked before the loop, whose length depends on the spacing alone: 70 units at 0.00001
        // would be 7 million points.
        if (!WithinPlacementBound(StepsAlong(length, settings.spacing), _T("间距"), settings.spacing, refusal)) {
            acutPrintf(_T("\n%s"), refusal.GetString());
            return;
        }
        // A length of 70 at 7 gives ten points, from 3.5 to 66.5. A path no longer than half a
        // spacing gets none.
        for (double t = settings.spacing / 2; t < length; t += settings.spacing) {
            AcGePoint3d p;
            if (path->getPointAtDist(t, p) == Acad::eOk) points.append(p);
        }
    }
    AcDbObjectIdArray made;
    for (int i = 0; i < points.length(); ++i) {
        if (settings.kind == 0) {
            AppendToDrawing(new AcDbCircle(points[i], AcGeVector3d::kZAxis, settings.spacing / 2), made);
        } else if (!block.isNull()) {
            auto* tree = new AcDbBlockReference(points[i], block);
            tree->setScaleFactors(AcGeScale3d(scale));
            AppendToDrawing(tree, made);
        }
    }
}

}  // namespace

int PickSideOfCurve(AcDbObjectId curveId, const AcGePoint3d& point, int& left)
{
    AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return 0;
    AcGePoint3d foot;
    AcGeVector3d along;
    // kFalse keeps the foot on the curve itself, not on its extension.
    if (curve->getClosestPointTo(point, foot, Adesk::kFalse) != Acad::eOk ||
        curve->getFirstDeriv(foot, along) != Acad::eOk) {
        acutPrintf(_T("\n没有找到垂点"));
        return 0;
    }
    const AcGeVector3d normal = along.rotateBy(AcGe::kPi / 2, AcGeVector3d::kZAxis);
    const AcGeVector3d toPoint = point - foot;
    // The left normal is compared with the direction to the point. For a curve running along +x
    // the normal is at π/2: a point above gives a difference of 0, one below a difference of π.
    const double difference = std::fabs(std::atan2(normal.y, normal.x) - std::atan2(toPoint.y, toPoint.x));
    // Angles near π and −π are almost the same direction but differ by nearly 2π, hence the
    // smaller way round.
    left = std::min(difference, 2 * AcGe::kPi - difference) < 0.00001 ? 1 : 0;
    return 1;
}

void PlaceTreesAlongCurve(AcDbObjectId curveId, const AcGePoint3d& basePoint, const TreeRowSettings& settings)
{
    CLayer layer(greenlayers::kLibraryGroup, greenlayers::kPlanTree, 1);
    // Written as a negation so that NaN is turned away too.
    if (!(settings.spacing > 0.0)) return;
    // Every piece the offset makes is a path; the copy or the pieces are erased at the end.
    AcDbObjectIdArray paths;
    if (std::fabs(settings.offset) <= 0.00001) {
        const AcDbObjectId copy = CopyOf(curveId);
        if (!copy.isNull()) paths.append(copy);
    } else {
        ads_point base = {basePoint.x, basePoint.y, basePoint.z}, side;
        // Nothing temporary exists yet, so leaving here needs no erasing.
        if (acedGetPoint(base, _T("\n方向:"), side) != RTNORM) return;
        int left = 0;
        if (!PickSideOfCurve(curveId, AcGePoint3d(side[X], side[Y], side[Z]), left)) return;
        OffsetIntoRings(curveId, left ? -settings.offset : settings.offset, paths);
    }
    if (paths.isEmpty()) return;
    AcDbObjectId block;
    double scale = 1.0;
    // Circles need no block, so TreeBlock runs for kind 1 only. When it fails, planting is skipped
    // but the paths are still erased below.
    if (settings.kind != 1 || TreeBlock(settings, block, scale))
        for (int i = 0; i < paths.length(); ++i) PlantAlong(paths[i], settings, block, scale);
    for (int i = 0; i < paths.length(); ++i) DeleteEnt(paths[i]);
}
