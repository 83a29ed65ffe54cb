#pragma once
// The cells of a region as the engine's pieces, and the engine run on one cell with its zero lines drawn on
// (土方, 土方零线).
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"
#include "soilcalc/core/EarthworkTypes.h"

// Scarp or step boundaries read once per computation: their chains and plan boxes, so that a cell looks
// only at the boundaries whose box meets its own.
class BoundarySet {
public:
    BoundarySet(const AcDbObjectIdArray& ids);  // NOLINT(google-explicit-constructor): a list of ids is a set
    int Count() const { return m_ids.length(); }
    AcDbObjectId Id(int i) const { return m_ids[i]; }
    const AcGePoint3dArray& Chain(int i) const { return m_chains[i]; }
    bool Near(int i, const AcGePoint3dArray& ring) const;

private:
    AcDbObjectIdArray m_ids;
    AcArray<AcGePoint3dArray> m_chains;
    AcArray<AcGePoint3d> m_low, m_high;
};

// Fill and cut (≤ 0) of the cell after the soil factors; zero lines in colour 2 on the zero-line layer.
void CalcCellEarthwork(const TFWG& cell, double& fill, double& cut);

// Every cell label block on (土方, 土方标注) whose CTfwgDict carries the region number.
void SelectRegionCellBlocks(int number, AcDbObjectIdArray& ids);
// The pieces of the cell the label block lists: each cell outline with the elevations of its corner blocks
// ("自然标高", "设计标高"); 0 when the block carries no CTfwgDict.
int BuildLabelCells(AcDbObjectId cellBlock, AcArray<TFWG>& pieces, const BoundarySet& scarps, const BoundarySet& steps);

// The pieces of one cell outline: the cell itself, or its two sides of the first scarp crossing it, each
// cut again along the first step crossing the cell; appended.
void SplitAlongBoundaries(const TFWG& cell, const BoundarySet& scarps, const BoundarySet& steps, AcArray<TFWG>& pieces);
// The piece of the cell over the ring on one side of the boundary: kind 1 (scarp) takes the natural
// elevations on the boundary from its height list of that side and the design ones from the cell, kind 0
// (step) the other way round; appended unless a vertex lies neither on the boundary nor on a cell corner.
void BuildCellPiece(const TFWG& cell, const AcGePoint3dArray& ring, AcDbObjectId boundary, int kind,
                    AcArray<TFWG>& pieces);
// The natural (natural true) or design elevation at the point, from the cell's corners: the triangulated
// corners, or their sector-weighted mean outside every triangle.
void InterpolateInCell(const TFWG& cell, bool natural, AcGePoint3d& point);

// 1 when the curve has more than three vertices and its last lies within 0.00001 of its first.
int IsClosedCurve(AcDbObjectId curve);
// The first index of a point closer than the tolerance.
int FindPointIndex(const AcGePoint3dArray& points, const AcGePoint3d& point, double tolerance, int& index);
// The first segment i of the chain that holds the point: the plan direction from vertex i to the point
// within 0.0001 of the segment's, and the point no farther from vertex i than the segment's length + 0.001.
int FindSegmentOfPoint(const AcGePoint3dArray& chain, const AcGePoint3d& point, int& index);

// The cell outline cut along the boundary curve into two closed outlines added to the drawing, each with a
// copy of the outline's CBjDict, and the two crossings in the outline's order: 1; 0 with nothing added when
// the curve does not cross the outline exactly twice through its inside.
int SplitCellByCurveId(AcDbObjectId cell, AcDbObjectId curve, AcDbObjectId& pieceA, AcDbObjectId& pieceB,
                       AcGePoint3d& first, AcGePoint3d& second);
// The same for the ring of corner points.
int SplitPointsByCurve(const AcGePoint3dArray& corners, AcDbObjectId curve, AcDbObjectId& pieceA, AcDbObjectId& pieceB,
                       AcGePoint3d& first, AcGePoint3d& second);
// 1 left of the boundary's direction, 0 right: the first vertex of the piece at least 0.001 from it decides.
int SideOfBoundary(AcDbObjectId piece, AcDbObjectId boundary, int& side);
// For the edges P1P2, P2P3, P3P1: 1 when the edge's midpoint lies on the ring's outline.
void TestPointsInCell(const AcGePoint3dArray& vertices, const AcGeDoubleArray& bulges, const AcGePoint3d& p1,
                      const AcGePoint3d& p2, const AcGePoint3d& p3, int flags[3]);
