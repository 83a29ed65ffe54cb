/*
 * Cuts, unites and erases parcel outlines while keeping the records that tie an outline to its
 * labels, islands and hatches. The graph stored on a label lists the outline first and the islands
 * after it, and those objects name the label back. A split runs from SplitParcelsAlong through
 * SplitParcel to SplitBoundary for the geometry, then to CopyLabelToPart and FillPart for the two
 * parts, in that order because the fill reads the graph of the new label. A merge unites two
 * regions and chains the exploded curves back into one outline. In a split the old label and
 * outline are erased last, after everything needed has been read from them.
 */
#include "parcel/graph/ParcelEdit.h"

#include <cmath>
#include <memory>
#include <vector>

#include "base/block/BlockAttributes.h"
#include "base/curve/PlineCleanup.h"
#include "base/curve/PtInRegion.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbRegion.h"
#include "ge/AcGeConstants.h"
#include "parcel/graph/ParcelFill.h"
#include "parcel/graph/ParcelIndex.h"
#include "parcel/graph/ParcelLabels.h"

namespace {

// Ends and vertices this close are one point (a split's pieces and its cut edge, shared vertices).
const double kSamePoint = 0.0001;

// For entities that are in no database and so belong to the caller. The array is emptied too, so
// no dangling pointer stays in it.
void DeleteAll(AcDbVoidPtrArray& ents)
{
    for (int i = 0; i < ents.length(); ++i) delete static_cast<AcDbEntity*>(ents[i]);
    ents.setLogicalLength(0);
}

// The outline's vertices without the closing repetition, near-coincident neighbours merged.
void CleanOutline(AcDbObjectId id, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    AcGePoint3dArray raw;
    AcGeDoubleArray rawBulges;
    GetEntVertPntsAndBlgs(id, raw, rawBulges);
    // The last vertex is taken to be the repeated first one, so this suits closed outlines only.
    if (raw.length() > 1) {
        raw.removeLast();
        rawBulges.removeLast();
    }
    for (int i = 0; i < raw.length(); ++i) {
        if (!points.isEmpty() && points.last().distanceTo(raw[i]) < 0.001) continue;
        points.append(raw[i]);
        bulges.append(i < rawBulges.length() ? rawBulges[i] : 0.0);
    }
    // The same merge across the seam: a last vertex within 0.001 of the first would otherwise
    // leave a tiny closing edge.
    if (points.length() > 1 && points.last().distanceTo(points.first()) < 0.001) {
        points.removeLast();
        bulges.removeLast();
    }
}

// The caller owns the result, which is not in the database. bulges must hold at least one entry
// per point, and bulge i belongs to the edge from point i to the next, the last one closing the
// outline.
AcDbPolyline* ClosedPolyline(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges)
{
    AcDbPolyline* pPline = new AcDbPolyline(static_cast<unsigned int>(points.length()));
    for (int i = 0; i < points.length(); ++i)
        pPline->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(points[i].x, points[i].y), bulges[i]);
    pPline->setClosed(true);
    return pPline;
}

// Null unless the outline bounds exactly one region; whatever else was made is freed here. The
// polyline stays the caller's, and so does the region returned.
AcDbRegion* RegionOf(AcDbPolyline* pPline)
{
    AcDbVoidPtrArray curves, regions;
    curves.append(pPline);
    if (AcDbRegion::createFromCurves(curves, regions) != Acad::eOk || regions.length() != 1) {
        DeleteAll(regions);
        return nullptr;
    }
    return static_cast<AcDbRegion*>(regions[0]);
}

// One edge of an outline, with the polyline bulge measured from start to end: 0 for a straight
// edge, positive when it turns counterclockwise.
struct Piece {
    AcGePoint3d start, end;
    double bulge;
};

// Adds the edges of a line, arc or polyline and answers false for any other entity, which makes
// MergeBoundaries give up. The edges are plain copies, so the entity may be deleted afterwards.
bool PieceOf(AcDbEntity* pEnt, std::vector<Piece>& pieces)
{
    if (AcDbLine* pLine = AcDbLine::cast(pEnt)) {
        pieces.push_back({pLine->startPoint(), pLine->endPoint(), 0.0});
        return true;
    }
    if (AcDbArc* pArc = AcDbArc::cast(pEnt)) {
        // The end angle may be smaller than the start angle when the arc passes angle zero. From
        // 3π/2 to π/2 the difference is -π, which becomes π after one turn is added.
        double sweep = pArc->endAngle() - pArc->startAngle();
        while (sweep <= 0) sweep += 2 * AcGe::kPi;
        AcGePoint3d s, e;
        pArc->getStartPoint(s);
        pArc->getEndPoint(e);
        // A bulge is the tangent of a quarter of the sweep, so a half circle gives tan(π/4) = 1.
        // An arc whose normal points down runs clockwise seen from above, hence the minus sign.
        const double bulge = std::tan(sweep / 4) * (pArc->normal().z < 0 ? -1.0 : 1.0);
        pieces.push_back({s, e, bulge});
        return true;
    }
    if (AcDbPolyline* pPline = AcDbPolyline::cast(pEnt)) {
        AcGePoint3dArray points;
        AcGeDoubleArray bulges;
        GetEntVertPntsAndBlgs(pPline, points, bulges);
        for (int i = 0; i + 1 < points.length(); ++i) pieces.push_back({points[i], points[i + 1], bulges[i]});
        return true;
    }
    return false;
}

// The pieces chained end to end (a piece reversed when needed) into one closed outline; false unless they
// make exactly one chain.
bool JoinCurves(std::vector<Piece> pieces, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    // The list is taken by value because pieces are erased from it as they join the chain. The
    // output arrays are filled only after the chain has closed, so a failure leaves them as they
    // were.
    if (pieces.empty()) return false;
    const double tol = kSamePoint;
    std::vector<Piece> chain{pieces.front()};
    pieces.erase(pieces.begin());
    while (!pieces.empty()) {
        bool found = false;
        for (size_t i = 0; i < pieces.size() && !found; ++i) {
            Piece p = pieces[i];
            // A piece that ends where the chain ends is turned round. Its bulge changes sign
            // because the same arc is now travelled the other way, so 0.5 becomes -0.5.
            if (p.end.distanceTo(chain.back().end) < tol) p = {p.end, p.start, -p.bulge};
            if (p.start.distanceTo(chain.back().end) >= tol) continue;
            chain.push_back(p);
            pieces.erase(pieces.begin() + static_cast<long>(i));
            found = true;
        }
        // Pieces remain but none continues the chain, as when the union has a hole or a second
        // part.
        if (!found) return false;
    }
    // The chain must also come back to its own start; an open run of edges is no outline.
    if (chain.back().end.distanceTo(chain.front().start) >= tol) return false;
    // Only the start of each piece is stored, since its end is the start of the next one and the
    // last end is the first start. N pieces thus give N vertices and N bulges.
    for (const Piece& p : chain) {
        points.append(p.start);
        bulges.append(p.bulge);
    }
    return true;
}

// Neither curve is extended to reach the other. False means that the test itself failed; no
// crossing at all still answers true with no points.
bool Intersections(const AcDbEntity* a, const AcDbEntity* b, AcGePoint3dArray& points)
{
    AcGePoint3dArray raw;
    if (a->intersectWith(b, AcDb::kOnBothOperands, raw) != Acad::eOk) return false;
    for (int i = 0; i < raw.length(); ++i) {
        // A crossing at a vertex can be reported once for each edge that meets there. Points
        // within 1e-6 count once, because SplitBoundary accepts exactly two crossings.
        bool near = false;
        for (int k = 0; k < points.length() && !near; ++k) near = points[k].distanceTo(raw[i]) < 1e-6;
        if (!near) points.append(raw[i]);
    }
    return true;
}

// The record is written with this label as its only entry; labels already named there are not read
// first.
void NameLabel(AcDbObjectId id, AcDbObjectId labelId)
{
    CDistParcelLineDict link;
    link.ids.append(labelId);
    link.SetTo(id);
}

bool Extents(AcDbObjectId id, AcDbExtents& extents)
{
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenAcDbEntity(pEnt, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool ok = pEnt->getGeomExtents(extents) == Acad::eOk;
    pEnt->close();
    return ok;
}

// Compares x and y only, and boxes that merely touch count as overlapping. For example, x ranges 0
// to 10 and 10 to 20 pass, while 0 to 10 and 11 to 20 do not.
bool Overlap(const AcDbExtents& a, const AcDbExtents& b)
{
    return a.minPoint().x <= b.maxPoint().x && b.minPoint().x <= a.maxPoint().x && a.minPoint().y <= b.maxPoint().y &&
           b.minPoint().y <= a.maxPoint().y;
}

// The parcel of the label split along the line: its parts with copies of the label and fills; 1 when split.
int SplitParcel(AcDbObjectId label, const AcDbObjectIdArray& graph, const AcDbPolyline* pCut)
{
    // Nothing of the old parcel has been touched yet, so a refused cut can simply return.
    AcDbObjectId first, second;
    if (!SplitBoundary(graph[0], pCut, first, second)) return 0;
    CString landUse;
    CStringArray tags, values;
    GetAttdefByBlkRef(label, tags, values);
    if (tags.GetSize() == values.GetSize()) GetAttValueByTag(label, g_Optbook.landUseField, landUse);
    ParcelFillStyle style;
    // The style comes from the land use alone, at mode 0. With an empty land use it stays at its
    // defaults and the parts below get no fill.
    if (!landUse.IsEmpty()) LookupHatchRule(landUse, 0, style);
    // The old hatches are only asked which kinds were present: SOLID, or the pattern the style
    // names. A hatch with another pattern name sets neither flag, so its kind is not made again.
    bool solid = false, pattern = false;
    CDistParcelHatchDict fills;
    fills.GetFrom(graph[0]);
    for (int i = 0; i < fills.ids.length(); ++i) {
        AcDbHatch* pHatch = nullptr;
        if (acdbOpenObject(pHatch, fills.ids[i], AcDb::kForRead) != Acad::eOk) continue;
        const CString name = pHatch->patternName();
        pHatch->close();
        solid = solid || name.CompareNoCase(_T("SOLID")) == 0;
        pattern = pattern || (!style.pattern.IsEmpty() && name.CompareNoCase(style.pattern) == 0);
    }
    dist_ent_del(fills.ids);
    // Entry 0 of the graph is the outline being split, so the islands start at 1.
    AcDbObjectIdArray islands;
    for (int i = 1; i < graph.length(); ++i) islands.append(graph[i]);
    for (AcDbObjectId part : {first, second}) {
        // The label comes first because FillPart finds its outline and islands through the label's
        // record.
        const AcDbObjectId partLabel = CopyLabelToPart(label, part, islands);
        if (!landUse.IsEmpty() && !partLabel.isNull()) FillPart(partLabel, style, solid, pattern);
    }
    // Both are still needed in the loop above, the label as the source of block and values.
    DeleteEnt(label);
    DeleteEnt(graph[0]);
    return 1;
}

}  // namespace

// The index narrows the outlines down and PtInEntity makes the exact test. The first hit is
// returned, so getting the smallest outline depends on the order in which holding lists its
// entries.
AcDbObjectId FindParcelBoundaryAt(const AcGePoint3d& point)
{
    const ParcelBoundaryIndex layer = ParcelBoundaryIndex::OfBoundaryLayer();
    for (int entry : layer.holding(point))
        if (PtInEntity(point, layer.idAt(entry))) return layer.idAt(entry);
    return AcDbObjectId::kNull;
}

void DeleteParcel(AcDbObjectId boundaryId)
{
    CDistParcelLineDict labels;
    // An outline may name several labels, and each one is cleared with its own table and island
    // links before the outline itself goes.
    labels.GetFrom(boundaryId);
    for (int i = 0; i < labels.ids.length(); ++i) {
        const AcDbObjectId label = labels.ids[i];
        CDistParcelDimtjbDict table;
        if (table.GetFrom(label) && !table.id1.isNull()) DeleteEnt(table.id1);
        // The islands no longer name the label that goes.
        CDistParcelDimDict graph;
        // The graph has to be read while the label still exists, since it is the only way from
        // here to the islands. Entry 0 is skipped because it stands for the outline, which is
        // erased at the end.
        graph.GetFrom(label);
        for (int k = 1; k < graph.ids.length(); ++k) {
            CDistParcelLineDict back;
            if (!back.GetFrom(graph.ids[k]) || !back.ids.contains(label)) continue;
            back.ids.remove(label);
            back.SetTo(graph.ids[k]);
        }
        DeleteEnt(label);
    }
    CDistParcelHatchDict fills;
    // The list of hatches is stored on the outline, so it is fetched before the outline is erased.
    fills.GetFrom(boundaryId);
    dist_ent_del(fills.ids);
    DeleteEnt(boundaryId);
}

void CopyOutline(AcDbObjectId targetId, AcDbObjectId sourceId)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(sourceId, points, bulges);
    // Checked before the target is opened, so a source with too few vertices leaves it unchanged.
    if (points.length() < 2) return;
    AcDbPolyline* pTarget = nullptr;
    if (acdbOpenObject(pTarget, targetId, AcDb::kForWrite) != Acad::eOk) return;
    // The target keeps its own open or closed state. An open target receiving a closed source
    // keeps the repeated vertex, which then draws the closing edge.
    const bool closed = pTarget->isClosed();
    // A closed source repeats its first vertex at its end; the target stays closed instead.
    if (closed && points.length() > 2 && points.first().isEqualTo(points.last())) {
        points.removeLast();
        bulges.removeLast();
    }
    while (pTarget->numVerts() > 1) pTarget->removeVertexAt(pTarget->numVerts() - 1);
    // One vertex is kept throughout and moved to the new start; the others are added behind it.
    pTarget->setPointAt(0, AcGePoint2d(points[0].x, points[0].y));
    pTarget->setBulgeAt(0, bulges[0]);
    for (int i = 1; i < points.length(); ++i)
        pTarget->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(points[i].x, points[i].y),
                             i < bulges.length() ? bulges[i] : 0.0);
    pTarget->close();
}

// Only a is rewritten; b stays in the drawing with its records, and erasing it is left to the
// caller.
int MergeBoundaries(AcDbObjectId a, AcDbObjectId b)
{
    AcGePoint3dArray pa, pb;
    AcGeDoubleArray ba, bb;
    CleanOutline(a, pa, ba);
    CleanOutline(b, pb, bb);
    if (pa.length() < 2 || pb.length() < 2) return 0;
    // A common vertex within kSamePoint is required, so outlines that touch only along parts of
    // their edges, with no vertex in common, are refused.
    bool shared = false;
    for (int i = 0; i < pa.length() && !shared; ++i)
        for (int k = 0; k < pb.length() && !shared; ++k) shared = pa[i].distanceTo(pb[k]) < kSamePoint;
    if (!shared) return 0;
    // The regions are made from temporary copies, so neither drawing entity changes until the
    // union has proved to be one chain.
    std::unique_ptr<AcDbPolyline> outlineA(ClosedPolyline(pa, ba)), outlineB(ClosedPolyline(pb, bb));
    std::unique_ptr<AcDbRegion> regionA(RegionOf(outlineA.get())), regionB(RegionOf(outlineB.get()));
    // The union goes into regionA, which uses up the geometry of regionB.
    if (!regionA || !regionB || regionA->booleanOper(AcDb::kBoolUnite, regionB.get()) != Acad::eOk) return 0;
    AcDbVoidPtrArray curves;
    regionA->explode(curves);
    std::vector<Piece> pieces;
    bool readable = true;
    for (int i = 0; i < curves.length(); ++i)
        readable = PieceOf(static_cast<AcDbEntity*>(curves[i]), pieces) && readable;
    DeleteAll(curves);
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    // This is the last point of refusal; from here on a is changed.
    if (!readable || !JoinCurves(pieces, points, bulges)) return 0;
    // The outline is handed over with its first vertex repeated at the end. The block below then
    // drops that repetition and sets the closed flag instead.
    points.append(points.first());
    bulges.append(0.0);
    ReSetPlineVerts(a, points, bulges);
    AcDbPolyline* pA = nullptr;
    if (acdbOpenObject(pA, a, AcDb::kForWrite) == Acad::eOk) {
        // More than three vertices means that at least three remain after the repeated one is
        // removed.
        const unsigned int n = pA->numVerts();
        AcGePoint2d first, last;
        if (n > 3 && pA->getPointAt(0, first) == Acad::eOk && pA->getPointAt(n - 1, last) == Acad::eOk &&
            first.isEqualTo(last))
            pA->removeVertexAt(n - 1);
        pA->setClosed(true);
        pA->close();
    }
    return 1;
}

int SplitBoundary(AcDbObjectId boundaryId, const AcDbPolyline* pCut, AcDbObjectId& first, AcDbObjectId& second)
{
    AcDbPolyline* pBoundary = nullptr;
    if (acdbOpenObject(pBoundary, boundaryId, AcDb::kForRead) != Acad::eOk) return 0;
    // Work goes on with a copy, so the drawing entity can be closed at once and is not changed by
    // the split. Erasing the old boundary is left to the caller.
    std::unique_ptr<AcDbPolyline> boundary(static_cast<AcDbPolyline*>(pBoundary->clone()));
    pBoundary->close();
    double width = 0.0;  // stays 0 when the widths vary
    boundary->getConstantWidth(width);
    AcGePoint3dArray crossings;
    if (!Intersections(boundary.get(), pCut, crossings) || crossings.length() != 2) return 0;
    // The crossings must be in order along the outline for getSplitCurves. Distances of 40 and 15
    // are therefore swapped to 15 and 40.
    double d0 = 0, d1 = 0;
    boundary->getDistAtPoint(crossings[0], d0);
    boundary->getDistAtPoint(crossings[1], d1);
    if (d1 < d0) crossings.swap(0, 1);
    AcDbVoidPtrArray pieces;
    boundary->getSplitCurves(crossings, pieces);
    // A closed outline split away from its start comes in three pieces: the first and the last join.
    if (pieces.length() == 3) {
        // With a length of 100 and crossings at 20 and 60, the pieces are 0 to 20, 20 to 60 and 60
        // to 100. Adding the first to the last gives one piece of length 60 that runs through the
        // start point.
        AcDbPolyline* pLast = AcDbPolyline::cast(static_cast<AcRxObject*>(pieces[2]));
        AcDbPolyline* pFirst = AcDbPolyline::cast(static_cast<AcRxObject*>(pieces[0]));
        if (pLast && pFirst && dist_pl_hb(pLast, pFirst, kSamePoint)) {
            // The first piece now lives on inside the last, which takes over slot 0. Slot 2 is
            // removed so that the cleanup loop does not delete the same polyline twice.
            delete pFirst;
            pieces[0] = pLast;
            pieces.removeAt(2);
        }
    }
    std::unique_ptr<AcDbPolyline> cutPart;
    {
        AcDbPolyline* pPart = nullptr;
        // The cut line is const here, so the part between the crossings is taken from a local copy
        // of its vertices and bulges.
        AcDbPolyline cut;
        AcGePoint3dArray points;
        AcGeDoubleArray bulges;
        GetEntVertPntsAndBlgs(const_cast<AcDbPolyline*>(pCut), points, bulges);
        for (int i = 0; i < points.length(); ++i)
            cut.addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(points[i].x, points[i].y), bulges[i]);
        dist_pl_getsubpl(&cut, crossings[0], crossings[1], pPart, 0);
        cutPart.reset(pPart);
    }
    bool ok = pieces.length() == 2 && cutPart;
    if (ok) {
        // Both ends of the cut part lie on the outline and prove nothing, so its midpoint is
        // tested. In a U-shaped parcel a line between the two arms can have two crossings and yet
        // run outside.
        double length = 0, end = 0;
        cutPart->getEndParam(end);
        cutPart->getDistAtParam(end, length);
        AcGePoint3d middle;
        ok = cutPart->getPointAtDist(length / 2, middle) == Acad::eOk && PtInEntity(middle, boundaryId);
    }
    AcDbObjectIdArray made;
    if (ok) {
        // The record is read once and written to both new boundaries.
        CBjDict traced;
        traced.GetFrom(boundaryId);
        for (int i = 0; i < 2 && ok; ++i) {
            AcDbPolyline* pPiece = AcDbPolyline::cast(static_cast<AcRxObject*>(pieces[i]));
            ok = pPiece != nullptr;
            if (!ok) break;
            // The same cut part closes both pieces, so the two new outlines share exactly that
            // edge.
            dist_pl_hb(pPiece, cutPart.get(), kSamePoint);
            pPiece->setClosed(true);
            pPiece->setPropertiesFrom(boundary.get());
            pPiece->setConstantWidth(width);
            AcDbObjectId id;
            ok = AddEntToDb(pPiece, id) == 1;
            if (!ok) break;
            // The database now holds this piece. Clearing the slot keeps the cleanup loop from
            // deleting it; deleting a null pointer does nothing.
            pieces[i] = nullptr;
            traced.SetTo(id);
            made.append(id);
        }
    }
    for (int i = 0; i < pieces.length(); ++i) delete static_cast<AcDbEntity*>(pieces[i]);
    // If only one of the two could be added it is erased again, so the drawing never keeps half a
    // split. first and second are set only on success.
    if (!ok || made.length() != 2) {
        dist_ent_del(made);
        return 0;
    }
    first = made[0];
    second = made[1];
    return 1;
}

AcDbObjectId CopyLabelToPart(AcDbObjectId oldLabel, AcDbObjectId newBoundary, const AcDbObjectIdArray& islands)
{
    CStringArray tags, values;
    AcDbObjectId blockId;
    double scale = 1.0;
    {
        // The reference is closed at the end of this block, before the new label is inserted.
        AcDbBlockReference* pRef = nullptr;
        if (acdbOpenObject(pRef, oldLabel, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
        GetAttdefByBlkRef(pRef, tags, values);
        blockId = pRef->blockTableRecord();
        scale = pRef->scaleFactors().sx;
        pRef->close();
    }
    AcGePoint3d inside;
    // The old label's position may lie in the other part, so a point inside this part is computed.
    GetInsidePt(newBoundary, AcGe::kPi / 2, inside);
    const AcDbObjectId label = InsertParcelLabel(blockId, inside, scale, 0.0, tags, values);
    if (label.isNull()) return label;
    CDistParcelDimDict graph;
    // The outline must be entry 0; other methods here read it by that position.
    graph.ids.append(newBoundary);
    for (int i = 0; i < islands.length(); ++i)
        if (IsSubApart(islands[i], newBoundary)) graph.ids.append(islands[i]);
    graph.SetTo(label);
    for (int i = 0; i < graph.ids.length(); ++i) NameLabel(graph.ids[i], label);
    return label;
}

void FillPart(AcDbObjectId labelId, const ParcelFillStyle& style, bool solid, bool pattern)
{
    // Nothing is filled without a graph. Its ids serve directly as the hatch loops, so islands are
    // left out of the filled area.
    CDistParcelDimDict graph;
    if (!graph.GetFrom(labelId) || graph.ids.isEmpty()) return;
    AcDbObjectIdArray made;
    if (solid) {
        const AcDbObjectId id = MakeSolidFill(style, graph.ids);
        if (!id.isNull()) made.append(id);
    }
    if (pattern) {
        const AcDbObjectId id = MakePatternFill(style, graph.ids);
        if (!id.isNull()) made.append(id);
    }
    // Written even when no hatch was made, and always on the outline, where DeleteParcel and
    // SplitParcel look for it.
    CDistParcelHatchDict record;
    record.ids = made;
    record.SetTo(graph.ids[0]);
}

int SplitParcelsAlong(const AcDbObjectIdArray& labels, const AcDbPolyline* pCut)
{
    AcDbExtents cutExtents;
    // A line without extents, or no line at all, splits nothing.
    if (pCut == nullptr || pCut->getGeomExtents(cutExtents) != Acad::eOk) return 0;
    int split = 0;
    for (int i = 0; i < labels.length(); ++i) {
        CDistParcelDimDict graph;
        AcDbExtents extents;
        // Only parcels whose extents meet the line's are tried: the crossing test is the costly part.
        if (!graph.GetFrom(labels[i]) || graph.ids.isEmpty() || !Extents(graph.ids[0], extents) ||
            !Overlap(extents, cutExtents))
            continue;
        // SplitParcel answers 1 or 0, so the sum is the number of parcels split. The label of a
        // split parcel is erased, and its id in the caller's array is then no longer usable.
        split += SplitParcel(labels[i], graph.ids, pCut);
    }
    return split;
}
