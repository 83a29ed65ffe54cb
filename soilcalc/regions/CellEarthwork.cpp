/*
 * Collects the cells of a region from the drawing and computes their fill and cut. Links are
 * followed in two steps, from a label block to its cell outlines and from each outline to its
 * corner blocks, whose attributes give the elevations. The resulting pieces go through the
 * boundary split and can then be given to the volume engine, which reports zero lines to a sink
 * that draws them. The point searches at the end serve work on vertex chains.
 */
#include "soilcalc/regions/CellEarthwork.h"

#include <cmath>

#include "base/block/BlockAttributes.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ge/AcGeConstants.h"
#include "soilcalc/core/CellEngine.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/Regions.h"
#include "win/AfxCore.h"

namespace {

class DrawnZeroLines : public ZeroLineSink {
public:
    void ZeroLine(const AcGePoint3d& from, const AcGePoint3d& to) override
    {
        // Zero lines are plan lines, so the z of both ends is dropped.
        AcDbLine* pLine = new AcDbLine(AcGePoint3d(from.x, from.y, 0), AcGePoint3d(to.x, to.y, 0));
        pLine->setColorIndex(2);
        AcDbObjectId id;
        AddEntToDb(pLine, id);
    }
    void ZeroLineError() override { AfxMessageBox(_T("求土方零线时出错")); }
};

double Angle(const AcGePoint3d& from, const AcGePoint3d& to) { return std::atan2(to.y - from.y, to.x - from.x); }

double PlanDistance(const AcGePoint3d& a, const AcGePoint3d& b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

void CalcCellEarthwork(const TFWG& cell, double& fill, double& cut)
{
    // The sink gives its lines no layer of their own, so this object has to live until the engine
    // has returned.
    CLayer layer(_T("土方"), _T("土方零线"), 1);
    DrawnZeroLines sink;
    fill = 0;
    cut = 0;
    CellVolumes(cell, TextToNumber(g_looseFactor), TextToNumber(g_compactFactor), fill, cut, sink);
}

void SelectRegionCellBlocks(int number, AcDbObjectIdArray& ids)
{
    AcDbObjectIdArray blocks;
    SelectOnLayer(_T("INSERT"), EarthworkLayer(_T("土方标注")), blocks);
    for (int i = 0; i < blocks.length(); ++i) {
        CTfwgDict record;
        AcDbObjectIdArray links;
        // Blocks of all regions share the layer; the number in the record picks out those wanted.
        if (record.GetFrom(blocks[i], links) && record.number == number) ids.append(blocks[i]);
    }
}

int BuildLabelCells(AcDbObjectId cellBlock, AcArray<TFWG>& pieces, const BoundarySet& scarps, const BoundarySet& steps)
{
    CTfwgDict label;
    AcDbObjectIdArray outlines;
    // The same record class sits on both steps of the walk: on the label block its links are
    // outlines, on an outline they are corner blocks.
    if (!label.GetFrom(cellBlock, outlines)) return 0;
    TFWG cell;
    cell.regionNumber = label.number;
    {
        AcDbBlockReference* pRef = nullptr;
        if (acdbOpenObject(pRef, cellBlock, AcDb::kForRead) == Acad::eOk) {
            cell.position = pRef->position();
            pRef->close();
        }
    }
    CStringArray tags;
    tags.Add(_T("自然标高"));
    tags.Add(_T("设计标高"));
    for (int i = 0; i < outlines.length(); ++i) {
        AcDbPolyline* pPline = nullptr;
        if (acdbOpenObject(pPline, outlines[i], AcDb::kForRead) != Acad::eOk) continue;
        double area = 0;
        pPline->getArea(area);
        pPline->close();
        CTfwgDict outline;
        AcDbObjectIdArray corners;
        if (!outline.GetFrom(outlines[i], corners)) continue;
        // Each outline starts from a copy with the region number and label position, and gets its
        // own area and corner lists.
        TFWG piece = cell;
        piece.area = area;
        // Stops one short of the end, so the outline's last link is not taken as a corner: five
        // links give at most four vertices.
        for (int k = 0; k + 1 < corners.length(); ++k) {
            AcDbBlockReference* pCorner = nullptr;
            if (acdbOpenObject(pCorner, corners[k], AcDb::kForRead) != Acad::eOk) continue;
            CStringArray values;
            const int read = GetAttValuesByTags(pCorner, tags, values);
            const AcGePoint3d at = pCorner->position();
            pCorner->close();
            // A corner without readable values is left out before anything is appended; vertices,
            // natural and design must stay equally long, as they are matched by index.
            if (!read) continue;
            piece.vertices.append(AcGePoint3d(at.x, at.y, 0));
            piece.natural.append(TextToNumber(values[0]));
            piece.design.append(TextToNumber(values[1]));
        }
        SplitAlongBoundaries(piece, scarps, steps, pieces);
    }
    return 1;
}

int IsClosedCurve(AcDbObjectId curve)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(curve, points, bulges);
    // A triangle that repeats its first vertex at the end has four points, the fewest that pass.
    return points.length() > 3 && points.last().distanceTo(points.first()) < 0.00001;
}

// The distance includes z, so points and point must be at the same height for a plan search.
int FindPointIndex(const AcGePoint3dArray& points, const AcGePoint3d& point, double tolerance, int& index)
{
    for (int i = 0; i < points.length(); ++i)
        if (points[i].distanceTo(point) < tolerance) {
            index = i;
            return 1;
        }
    return 0;
}

int FindSegmentOfPoint(const AcGePoint3dArray& chain, const AcGePoint3d& point, int& index)
{
    for (int i = 0; i + 1 < chain.length(); ++i) {
        const double length = PlanDistance(chain[i], chain[i + 1]);
        const double reach = PlanDistance(chain[i], point);
        // A point on vertex i has no direction from it and is passed over here; it is found as the
        // end of the segment before. The chain's first vertex is therefore found only when a later
        // segment reaches it.
        if (length <= 0 || reach <= 0 || reach > length + 0.001) continue;
        double difference = std::fabs(Angle(chain[i], point) - Angle(chain[i], chain[i + 1]));
        // Directions on both sides of ±π are close although their numbers are not: 3.14159 and
        // -3.14159 differ by 6.28318, which becomes about 0.000005.
        if (difference > AcGe::kPi) difference = 2 * AcGe::kPi - difference;
        // The tolerance is an angle, so the sideways offset allowed grows with the distance: about
        // 0.01 at 100 units from vertex i.
        if (difference < 0.0001) {
            index = i;
            return 1;
        }
    }
    return 0;
}
