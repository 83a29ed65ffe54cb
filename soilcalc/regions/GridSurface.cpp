/*
 * Draws the natural and design surfaces of a region as 3D faces, stores their elevation scale in
 * the drawing and gathers corner point elevations. DrawRegionSurface turns cell blocks into
 * pieces, triangulates those with more than four vertices and passes the results to PieceFaces,
 * which makes one face per surface. It takes the scale as an argument; storing and fetching it is
 * left to WriteSurfaceScale and ReadSurfaceScale, which share one dictionary entry.
 */
#include "soilcalc/regions/GridSurface.h"

#include <algorithm>
#include <vector>

#include "base/curve/PtInRegion.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbXrecord.h"
#include "db/AdsCodes.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "soilcalc/core/CellEngine.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/CellEarthwork.h"
#include "soilcalc/regions/Regions.h"

namespace {

// Both names are keys saved inside drawings: if either changes, scales stored earlier are no
// longer found.
const ACHAR* const kDictionary = _T("土方曲面");
const ACHAR* const kEntry = _T("放大倍数");

// A negative colour leaves the database default in place. A face that could not be added still
// belongs to this function and is deleted; the caller drops null ids.
AcDbObjectId Face(const AcGePoint3d p[4], const bool visible[4], int colour)
{
    AcDbFace* pFace = new AcDbFace(p[0], p[1], p[2], p[3], visible[0], visible[1], visible[2], visible[3]);
    pFace->setDatabaseDefaults();
    if (colour >= 0) pFace->setColorIndex(static_cast<Adesk::UInt16>(colour));
    AcDbObjectId id;
    if (!AddEntToDb(pFace, id)) delete pFace;
    return id;
}

// The two faces of a triangle or quadrilateral piece (the fourth vertex of a triangle repeats its first).
void PieceFaces(const TFWG& piece, const bool visible[4], double scale, AcDbObjectIdArray& natural,
                AcDbObjectIdArray& design)
{
    AcGePoint3d n[4], d[4];
    const int count = piece.vertices.length();
    for (int i = 0; i < 4; ++i) {
        const int k = i < count ? i : 0;
        const AcGePoint3d& at = piece.vertices[k];
        // Only the height is scaled, so the plan position stays true: 12.5 at a scale of 10 is
        // drawn at 125.
        n[i] = AcGePoint3d(at.x, at.y, scale * piece.natural[k]);
        d[i] = AcGePoint3d(at.x, at.y, scale * piece.design[k]);
    }
    const AcDbObjectId a = Face(n, visible, 2), b = Face(d, visible, -1);
    if (!a.isNull()) natural.append(a);
    if (!b.isNull()) design.append(b);
}

}  // namespace

// Creates the dictionary and the entry when they are missing, otherwise overwrites the value. Each
// object opened on the way is closed again, whichever exit is taken.
int WriteSurfaceScale(double scale)
{
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    AcDbDictionary* pNamed = nullptr;
    if (!pDb || pDb->getNamedObjectsDictionary(pNamed, AcDb::kForWrite) != Acad::eOk) return 0;
    AcDbObjectId subId;
    if (pNamed->getAt(kDictionary, subId) != Acad::eOk) {
        AcDbDictionary* pNew = new AcDbDictionary();
        // Once setAt succeeds the database owns the new dictionary, which must be closed and not
        // deleted; after a failure it is still ours to delete.
        if (pNamed->setAt(kDictionary, pNew, subId) != Acad::eOk) {
            delete pNew;
            pNamed->close();
            return 0;
        }
        pNew->close();
    }
    pNamed->close();
    AcDbDictionary* pSub = nullptr;
    // Reopened by id, so a dictionary just created and one found take the same path from here.
    if (acdbOpenObject(pSub, subId, AcDb::kForWrite) != Acad::eOk) return 0;
    AcDbObjectId recordId;
    AcDbXrecord* pRecord = nullptr;
    if (pSub->getAt(kEntry, recordId) == Acad::eOk) {
        // On failure pRecord stays null, which the test after the branches catches.
        acdbOpenObject(pRecord, recordId, AcDb::kForWrite);
    } else {
        // After setAt the new record is still open, so both branches arrive at the write with a
        // record open for writing.
        pRecord = new AcDbXrecord();
        if (pSub->setAt(kEntry, pRecord, recordId) != Acad::eOk) {
            delete pRecord;
            pRecord = nullptr;
        }
    }
    pSub->close();
    if (!pRecord) return 0;
    resbuf* chain = acutBuildList(1040, scale, 0);
    pRecord->setFromRbChain(*chain);
    // The record keeps its own copy of the data, so the list is released here.
    acutRelRb(chain);
    pRecord->close();
    return 1;
}

// Creates nothing, and leaves scale untouched when it answers 0, so a caller can set a default
// beforehand.
int ReadSurfaceScale(double& scale)
{
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    AcDbDictionary* pNamed = nullptr;
    if (!pDb || pDb->getNamedObjectsDictionary(pNamed, AcDb::kForRead) != Acad::eOk) return 0;
    AcDbObjectId subId;
    const Acad::ErrorStatus es = pNamed->getAt(kDictionary, subId);
    // Closed before the result is tested, so that the failing path does not leave the dictionary
    // open.
    pNamed->close();
    AcDbDictionary* pSub = nullptr;
    if (es != Acad::eOk || acdbOpenObject(pSub, subId, AcDb::kForRead) != Acad::eOk) return 0;
    AcDbObjectId recordId;
    const Acad::ErrorStatus found = pSub->getAt(kEntry, recordId);
    pSub->close();
    AcDbXrecord* pRecord = nullptr;
    if (found != Acad::eOk || acdbOpenObject(pRecord, recordId, AcDb::kForRead) != Acad::eOk) return 0;
    resbuf* chain = nullptr;
    pRecord->rbChain(&chain);
    pRecord->close();
    int read = 0;
    // Only the first item counts, and only if it is a real, as WriteSurfaceScale stores it.
    if (chain && chain->restype == 1040) {
        scale = chain->resval.rreal;
        read = 1;
    }
    acutRelRb(chain);
    return read;
}

void DrawRegionSurface(int number, double scale)
{
    AcDbObjectIdArray cells;
    SelectRegionCellBlocks(number, cells);
    const BoundarySet none(AcDbObjectIdArray{});
    AcDbObjectIdArray natural, design;
    const bool all[4] = {true, true, true, true};
    for (int c = 0; c < cells.length(); ++c) {
        AcArray<TFWG> pieces;
        if (!BuildLabelCells(cells[c], pieces, none, none)) continue;
        for (int p = 0; p < pieces.length(); ++p) {
            const TFWG& piece = pieces[p];
            const int count = piece.vertices.length();
            // PieceFaces uses the vertex index for the heights too, so all three arrays must have
            // the same length.
            if (piece.natural.length() != count || piece.design.length() != count || count < 3) continue;
            if (count <= 4) {
                PieceFaces(piece, all, scale, natural, design);
                continue;
            }
            AcGePoint3dArray ring = piece.vertices;
            AcGeDoubleArray bulges;
            // Sized before the ring is closed, hence the extra one: five vertices give six bulges,
            // matching the six ring points after the append. Zero bulges mean straight sides.
            bulges.setLogicalLength(ring.length() + 1);
            bulges.setAll(0);
            ring.append(ring.first());
            AcArray<TFWG> triangles;
            TriangulateCell(piece, triangles);
            for (int t = 0; t < triangles.length(); ++t) {
                const AcGePoint3dArray& v = triangles[t].vertices;
                int flags[3] = {0, 0, 0};
                // The flags decide which triangle sides are drawn, each belonging to the side that
                // starts at the vertex of the same index.
                TestPointsInCell(ring, bulges, v[0], v[1], v[2], flags);
                // The edge back from the repeated first vertex has no length: its visibility does not show.
                const bool visible[4] = {flags[0] != 0, flags[1] != 0, flags[2] != 0, false};
                PieceFaces(triangles[t], visible, scale, natural, design);
            }
        }
    }
    // Appending the design ids puts both surfaces into one group.
    natural.append(design);
    if (!natural.isEmpty()) makegroup(natural);
}

// The minimum of three applies to the POINTs found on the layer. Those without a record or that
// fail to open are skipped afterwards, so a result of 1 does not promise three heights.
int CollectElevationPoints(AcGePoint3dArray& natural, AcGePoint3dArray& design)
{
    AcDbObjectIdArray points;
    SelectOnLayer(_T("POINT"), EarthworkLayer(_T("土方区标高点")), points);
    if (points.length() < 3) return 0;
    for (int i = 0; i < points.length(); ++i) {
        CTfJdDict1 elevations;
        if (!elevations.GetFrom(points[i])) continue;
        AcDbPoint* pPoint = nullptr;
        if (acdbOpenObject(pPoint, points[i], AcDb::kForRead) != Acad::eOk) continue;
        const AcGePoint3d p = pPoint->position();
        pPoint->close();
        // Both arrays grow together, so if they come in empty, equal indices mean the same point.
        natural.append(AcGePoint3d(p.x, p.y, elevations.natural));
        design.append(AcGePoint3d(p.x, p.y, elevations.design));
    }
    return 1;
}
