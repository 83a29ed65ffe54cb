#pragma once
// The grid on an outline: cells along two directions clipped by the outline, a label block per cell and a
// corner block per cell corner, tied together by records; and the routines its editing commands share.
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"

class AcDbRegion;

// The frame: alignment point, directions α (horizontal) and β (vertical) in radians, cell width e along α
// and height f along β.
struct GridFrame {
    AcGePoint3d origin;
    double alpha = 0, beta = 0, e = 20, f = 20;
};

// The most cells the frame of a grid may span over its outline.
const int kMaxGridCells = 1000000;

// Draws the grid of the outline; false when Esc stopped it (everything drawn erased), when the frame spans more
// than kMaxGridCells cells over the outline (with a message) or nothing was drawn.
bool BuildPolygonGrid(const GridFrame& frame, AcDbObjectId outline, AcDbObjectId cornerBlock, AcDbObjectId labelBlock,
                      int number);
// A copy of a region, or the region of a closed curve; 0 when none results. The caller deletes it.
int MakeRegionOf(AcDbObjectId id, AcDbRegion*& region);
// A copy of the region outside the drawing, for a boolean operation that consumes it.
AcDbRegion* CopyRegion(const AcDbRegion& region);
// The region's loops as closed polylines (area above 0.001) in the current space.
void RegionToPolylines(const AcDbRegion* region, AcDbObjectIdArray& ids);
// For each vertex of the cell polyline (its closing vertex too) the candidates standing on it within 0.0001;
// 1 when every vertex has exactly one.
int FindCornerBlocks(AcDbObjectId cell, const AcDbObjectIdArray& candidates, AcDbObjectIdArray& ids);
void LinkCornerToCell(AcDbObjectId corner, AcDbObjectId cell);
// The first block whose insertion point lies within 0.001 of the point.
int FindBlockAtPoint(const AcDbObjectIdArray& blocks, AcGePoint3d point, int& index);
void SlantBlockAttributes(AcDbObjectId block, double angle);
void FlattenPolyline(AcDbObjectId curve);
// Asks for a closed outline ("\n选择闭合区域:") until one of at least four vertices ending on its start is
// picked; flattened. Null on cancel.
AcDbObjectId PickClosedOutline();
// Writes the cell polyline's corner list and links the corners when every vertex has one.
void LinkCell(AcDbObjectId cell, const AcDbObjectIdArray& candidates, int number, double alpha, double beta);
// Unites the absorbed cell label block's cells into the kept one's; the corners inside are erased.
int MergeCells(AcDbObjectId kept, AcDbObjectId absorbed);
// The label blocks whose "行号" (or "列号"), read as a whole number, is the number.
void CollectCellsByRow(const AcDbObjectIdArray& labels, int row, AcDbObjectIdArray& ids);
void CollectCellsByColumn(const AcDbObjectIdArray& labels, int column, AcDbObjectIdArray& ids);
// The block drawings below the installation root, imported when missing; null after the message.
AcDbObjectId ImportGridBlock(const wchar_t* name);
