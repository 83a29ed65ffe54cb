#pragma once
// The chain of pieces (lightweight polylines and roads, a road by its centre path) that a chainage definition
// joins into one temporary centre line, and the small drawing helpers of the chainage commands.
#include "db/AcDbObjectId.h"
#include "ge/AcGe.h"
#include "sys/AfxColl.h"

class AcDbCurve;

// The geometry of one piece for as long as it lives: a road's centre path copy (deleted) or the polyline
// opened for read (closed). Null when the id is neither.
class PieceGeometry {
public:
    explicit PieceGeometry(AcDbObjectId id);
    ~PieceGeometry();
    PieceGeometry(const PieceGeometry&) = delete;
    PieceGeometry& operator=(const PieceGeometry&) = delete;
    AcDbCurve* curve() const { return m_curve; }

private:
    AcDbCurve* m_curve = nullptr;
    bool m_owned = false;
};

// Joins the pieces end to end (each within 1e-4 of the chain so far) into a new polyline in the current
// space that runs in the start piece's own direction; 0 when a piece touches nothing or nothing was read.
int GetLinkId(AcDbObjectIdArray pieces, AcDbObjectId startPiece, AcDbObjectId& joinedId);
// The distance along the joined line to the point at the offset along the start piece.
int GetLinkStartDist(AcDbObjectId joinedId, AcDbObjectId startPiece, double startOffset, double& distance);
// The first piece on which the point lies, with its left normal there (not unit), the distance along it and
// its end points.
int FindPieceAtPoint(const AcDbObjectIdArray& pieces, const AcGePoint3d& point, AcGeVector3d& normal,
                     AcDbObjectId& pieceId, double& distance, AcGePoint3d& first, AcGePoint3d& last);
// 1 when an end of a lies within 1e-4 of an end of b.
int IsPieceLinked(AcDbObjectId a, AcDbObjectId b);

void HighlightEnt(AcDbObjectId id, int on);
void HighlightEnts(const AcDbObjectIdArray& ids, int on);

// The roads' green-belt display: saved, set for all, and given back road by road.
void SaveRoadsGreenBelt(const AcDbObjectIdArray& ids, CArray<int, int>& flags);
void SetRoadsGreenBelt(const AcDbObjectIdArray& ids, int flag);
void RestoreRoadsGreenBelt(const AcDbObjectIdArray& ids, const CArray<int, int>& flags);

// A red circle of radius 5 at the point and a red line 5 long along the direction; their ids appended.
void DrawStartMarker(const AcGePoint3d& point, const AcGeVector3d& direction, AcDbObjectIdArray& ids);
void DeleteEnts(const AcDbObjectIdArray& ids);
