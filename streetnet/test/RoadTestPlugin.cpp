// Test plug-in over streetnet's exports: turns a picked polyline into a road of a board type, puts a bus bay
// on a picked road, gives a road a belt opening or fills, links every node of the drawing, measures a road's
// outline, checks the network with the oracle, places trees along a road, and lists the roads (with their
// links) and bays of the drawing.
#include "base/test/BaseTestPlugin.h"

#include <map>
#include <cstdlib>
#include <memory>

#include "streetnet/test/RoadOracle.h"
#include "base/entity/EntityOps.h"
#include "base/record/XDictRecords.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimensions.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTableRecords.h"
#include "db/AcDbTexts.h"
#include "ed/acedSelection.h"
#include "streetnet/core/RoadGeometry.h"
#include "ed/acedads.h"
#include "streetnet/entities/RoadBlocks.h"
#include "streetnet/network/RoadLinks.h"
#include "streetnet/network/RoadNetwork.h"
#include "streetnet/entities/RoadOutlines.h"
#include "streetnet/entities/VORoadName.h"
#include "streetnet/entities/VOVOCarGang.h"
#include "streetnet/entities/VOZph_Coord.h"
#include "streetnet/entities/Zph_Road.h"
#include "streetnet/ui/RoadNameDlg.h"
#include "ge/AcGeConstants.h"

namespace {

// The id is written only after a successful pick: a miss or a cancel gives a code other than
// RTNORM, and && then skips the lookup. The kind of entity isn't tested here; callers learn it
// when they open the id as the class they need. pt is there only because acedEntSel demands it.
bool PickEntity(const wchar_t* prompt, AcDbObjectId& id)
{
    ads_name name;
    ads_point pt;
    return acedEntSel(prompt, name, pt) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk;
}

// Replaces a picked polyline by a road on the same path. Both questions are asked before anything
// is opened, so cancelling either one leaves the drawing as it was.
void MakeRoad()
{
    int board = 0;
    AcDbObjectId plineId;
    if (acedGetInt(L"\n板块类型: ", &board) != RTNORM || !PickEntity(L"\n选择多义线: ", plineId)) return;
    AcDbPolyline* pPline = nullptr;
    // Write access is needed for the erase below. Opening through an AcDbPolyline pointer also
    // fails for any other kind of entity, and the command then ends without a change.
    if (acdbOpenObject(pPline, plineId, AcDb::kForWrite) != Acad::eOk) return;
    Zph_Road* pRoad = new Zph_Road();
    // The road takes its path while the polyline is still open; after the close below pPline must
    // not be used again.
    pRoad->set(pPline);
    pRoad->setNBoardType(Adesk::UInt16(board));
    pPline->erase();
    pPline->close();
    AcDbObjectId roadId;
    // Once added, the road belongs to the database and must not be deleted through this pointer;
    // only a road that was refused is still ours to free.
    if (!AddEntToDb(pRoad, roadId)) delete pRoad;
}

// Ties a new bay to its road from both sides: the bay stores the road's id, and the road's own
// list stores the bay's. ListBay prints the first tie and ListRoad counts the second, so a change
// to one side should keep the other in step.
void MakeBay()
{
    AcDbObjectId roadId;
    ads_point at;
    int left = 1;
    if (!PickEntity(L"\n选择道路: ", roadId) || acedGetPoint(nullptr, L"\n插入点: ", at) != RTNORM ||
        acedGetInt(L"\n左侧(1)/右侧(0): ", &left) != RTNORM)
        return;
    // The sizes are fixed, so a test script supplies only the road, the point and the side.
    VOVOCarGang* pBay = new VOVOCarGang();
    pBay->set(AcGePoint3d(at[0], at[1], at[2]), 5.0, 10.0, 5.0, 3.0);
    pBay->setBLeft(left);
    pBay->setRoadIdNew(roadId);
    AcDbObjectId bayId;
    if (!AddEntToDb(pBay, bayId)) {
        delete pBay;
        return;
    }
    // The road is opened only now because addCg needs the id the bay received from the database.
    // The smart pointer closes the road when the function returns.
    AcDbObjectPointer<Zph_Road> road(roadId, AcDb::kForWrite);
    if (road.openStatus() == Acad::eOk) road->addCg(bayId);
}

// Hands the two typed distances to the road as they are; nothing here orders them or limits them
// to the road's length.
void MakeOpening()
{
    AcDbObjectId roadId;
    double from = 0.0, to = 0.0;
    if (!PickEntity(L"\n选择道路: ", roadId) || acedGetReal(L"\n起点: ", &from) != RTNORM ||
        acedGetReal(L"\n终点: ", &to) != RTNORM)
        return;
    AcDbObjectPointer<Zph_Road> road(roadId, AcDb::kForWrite);
    if (road.openStatus() == Acad::eOk) road->AddFgDists(from, to);
}

// Only switches the fill on; running the command again on the same road sets the same value.
void FillRoad()
{
    AcDbObjectId roadId;
    if (!PickEntity(L"\n选择道路: ", roadId)) return;
    AcDbObjectPointer<Zph_Road> road(roadId, AcDb::kForWrite);
    if (road.openStatus() == Acad::eOk) road->setBHatch(1);
}

// Every road end of the drawing is a node (ends closer than the node tolerance are one); each is linked.
void LinkNodes()
{
    // Four roads meeting at the origin have eight ends but give five nodes: the shared one and the
    // four outer ends.
    AcDbObjectIdArray roads;
    SelectAllRoads(roads);
    AcGePoint3dArray nodes;
    for (const AcDbObjectId& id : roads) {
        std::unique_ptr<AcDbCurve> path = RoadPathCopy(id);
        if (!path) continue;
        AcGePoint3d ends[2];
        path->getStartPoint(ends[0]);
        path->getEndPoint(ends[1]);
        for (const AcGePoint3d& p : ends) {
            bool known = false;
            // Each end is compared with the nodes kept so far, so the first end found stands for
            // its node and later ones within the tolerance are dropped.
            for (const AcGePoint3d& q : nodes) known = known || q.distanceTo(p) < RoadNodeTolerance;
            if (!known) nodes.append(p);
        }
    }
    // Linking starts only after the scan, so the node list comes from the paths as they were
    // before any road was changed.
    for (const AcGePoint3d& p : nodes) LinkRoadsAtPoint(p, 15.0, 1);
}

// Prints the areas enclosed by the two outlines that dist_road_getfence builds for the road, or
// "none" when it reports failure. The road stays open for read until the function returns.
void MeasureRoad()
{
    AcDbObjectId roadId;
    if (!PickEntity(L"\n选择道路: ", roadId)) return;
    AcDbObjectPointer<Zph_Road> road(roadId, AcDb::kForRead);
    if (road.openStatus() != Acad::eOk) return;
    AcDbPolyline *pCarriageway = nullptr, *pArea = nullptr;
    if (!dist_road_getfence(road.object(), pCarriageway, pArea, 1)) {
        acutPrintf(L"\nAREA none");
        return;
    }
    double carriageway = 0.0, area = 0.0;
    pCarriageway->getArea(carriageway);
    pArea->getArea(area);
    acutPrintf(L"\nAREA road=%.3f carriageway=%.3f", area, carriageway);
    // Both outlines are handed over to the caller and were never added to the drawing, so they are
    // freed with delete and not closed.
    delete pCarriageway;
    delete pArea;
}

// The network oracle's verdict on the drawing.
void CheckNetwork()
{
    const std::string faults = NetworkFaults();
    if (faults.empty()) {
        acutPrintf(L"\nNETWORK OK roads=%d", ModelRoads().length());
        return;
    }
    // The oracle's text is a narrow string within a wide format, hence %hs.
    acutPrintf(L"\nNETWORK FAULT %hs", faults.c_str());
}

// The tree block (a circle 4 wide) of the drawing, made when it is missing.
AcDbObjectId TreeBlock()
{
    // The id comes either from the lookup or from adding the new record, so a second call returns
    // the block made by the first and adds nothing.
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* pTable = nullptr;
    // The table is opened for write even when the block exists, because whether a record must be
    // added is known only after the lookup.
    if (db->getBlockTable(pTable, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
    AcDbObjectId id;
    if (pTable->getAt(L"TREE", id) != Acad::eOk) {
        AcDbBlockTableRecord* pBlock = new AcDbBlockTableRecord();
        pBlock->setName(L"TREE");
        // From here the record belongs to the database, as does the circle once appended; both are
        // therefore closed and not deleted.
        pTable->add(id, pBlock);
        AcDbCircle* pCircle = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 2.0);
        pBlock->appendAcDbEntity(pCircle);
        pCircle->close();
        pBlock->close();
    }
    pTable->close();
    return id;
}

// Trees 8 apart, 6 across, 2 outside the carriageway of a picked road; prints the references of the drawing.
void PlaceTrees()
{
    AcDbObjectId roadId;
    if (!PickEntity(L"\n选择道路: ", roadId)) return;
    PlaceBlocksAlongRoad(roadId, TreeBlock(), 8.0, 2.0, 6.0, 0.0);
    AcDbBlockTableRecord* pSpace = nullptr;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (acdbOpenObject(pSpace, db->currentSpaceId(), AcDb::kForRead) != Acad::eOk) return;
    AcDbBlockTableRecordIterator* pIter = nullptr;
    pSpace->newIterator(pIter);
    // The count covers the whole current space, not just this run: with 3 inserts already there
    // and 10 trees placed, 13 is printed.
    int refs = 0;
    for (; !pIter->done(); pIter->step()) {
        AcDbEntity* pEnt = nullptr;
        if (pIter->getEntity(pEnt, AcDb::kForRead) != Acad::eOk) continue;
        if (AcDbBlockReference::cast(pEnt)) ++refs;
        pEnt->close();
    }
    delete pIter;
    pSpace->close();
    acutPrintf(L"\nTREES %d", refs);
}

// The buffer starts as "-", which is what a null id prints, so a listing keeps its columns when a
// link is missing.
CString HandleOf(AcDbObjectId id)
{
    ACHAR text[32] = L"-";
    if (!id.isNull()) id.handle().getIntoAsciiBuffer(text);
    return text;
}

// Prints one line per road with its settings, path vertices and links. It only reads, so a road
// opened for read is enough.
void ListRoad(Zph_Road* pRoad)
{
    Adesk::UInt16 board = 0;
    double lane = 0, margin = 0, radius = 0;
    int startExtend = 0, endExtend = 0;
    pRoad->nBoardType(board);
    pRoad->dLeftJdcWidth(lane);
    pRoad->dLeftHxWidth(margin);
    pRoad->dStartLtRadius(radius);
    pRoad->getStartExtend(startExtend);
    pRoad->getEndExtend(endExtend);
    AcDbObjectIdArray bays;
    pRoad->getCg(bays);
    AcDbPolyline path;
    pRoad->getPathLine(path);
    CString verts;
    for (unsigned int i = 0; i < path.numVerts(); ++i) {
        AcGePoint2d pt;
        path.getPointAt(i, pt);
        CString one;
        one.Format(L" %g,%g", pt.x, pt.y);
        verts += one;
    }
    RoadEnds ends;
    ReadRoadEnds(pRoad, ends);
    CString links;
    // All four slots are printed, empty ones as "-", so position tells the end: the first two
    // belong to the road's start and the last two to its end. A road linked only at its end reads
    // like "-,-,2A,2B".
    for (int c = 0; c < 4; ++c) links += (c ? L"," : L"") + HandleOf(ends.link[c]);
    acutPrintf(L"\nROAD %ls board=%d lane=%g margin=%g radius=%g ext=%d/%d bays=%d path=%ls links=%ls",
               HandleOf(pRoad->objectId()).GetString(), int(board), lane, margin, radius, startExtend, endExtend,
               bays.length(), verts.GetString(), links.GetString());
}

// get fills all the sizes at once, but only the width w is printed; the three lengths are read
// because the call requires them.
void ListBay(VOVOCarGang* pBay)
{
    AcGePoint3d at;
    double l1, l2, l3, w;
    pBay->get(at, l1, l2, l3, w);
    AcDbObjectId roadId;
    pBay->roadId(roadId);
    int left = 0;
    pBay->bLeft(left);
    acutPrintf(L"\nBAY %ls road=%ls left=%d at=%g,%g w=%g", HandleOf(pBay->objectId()).GetString(),
               HandleOf(roadId).GetString(), left, at.x, at.y, w);
}

// The edge types of the road's cached pieces of its last drawing, with their counts.
void ListPieces(Zph_Road* pRoad)
{
    AcDbVoidPtrArray pieces;
    pRoad->GetAllBxCurve(pieces);
    // The map sorts by type, so the output doesn't depend on the order of the pieces: types 3, 1,
    // 3 print as "1:1 3:2".
    std::map<int, int> counts;
    for (int i = 0; i < pieces.length(); ++i) {
        AcDbEntity* pEnt = static_cast<AcDbEntity*>(pieces[i]);
        int type = 0;
        GetBxType(pEnt, type);
        ++counts[type];
        // GetAllBxCurve gives the caller its own entities, which nobody else frees.
        delete pEnt;
    }
    CString text;
    for (const auto& entry : counts) {
        CString one;
        one.Format(L" %d:%d", entry.first, entry.second);
        text += one;
    }
    acutPrintf(L"\nPIECES %ls%ls", HandleOf(pRoad->objectId()).GetString(), text.GetString());
}

// Collects the ids first and then opens one road at a time for read, closing it before the next.
// fn must not modify the road or keep the pointer after it returns.
void ForEachRoad(void (*fn)(Zph_Road*))
{
    AcDbObjectIdArray roads;
    SelectAllRoads(roads);
    for (const AcDbObjectId& id : roads) {
        AcDbObjectPointer<Zph_Road> road(id, AcDb::kForRead);
        if (road.openStatus() == Acad::eOk) fn(road.object());
    }
}

void ListAllPieces() { ForEachRoad(ListPieces); }

// Each entity is tried as a road and then as a bay; anything else is passed over in silence.
void ListRoads()
{
    ForEachInCurrentSpace([](AcDbEntity* pEnt) {
        if (Zph_Road* pRoad = Zph_Road::cast(pEnt))
            ListRoad(pRoad);
        else if (VOVOCarGang* pBay = VOVOCarGang::cast(pEnt))
            ListBay(pBay);
    });
}

// A road-name label that names its road: the road's middle 80 % with the texts of dialog 2411.
void NameRoad()
{
    // Creates the label and ties it to the road in both directions. The dialog comes after the
    // pick, so a missed pick never shows it, and leaving it by anything but OK adds nothing.
    AcDbObjectId roadId;
    if (!PickEntity(L"\n选择道路: ", roadId)) return;
    // The template as a module-less resource, so this plug-in's command finds it.
    static const bool registered = (RegisterRoadNameResources(nullptr), true);
    (void)registered;
    CRoadNameDlg dialog;
    if (dialog.DoModal() != IDOK) return;
    std::unique_ptr<AcDbCurve> pPath = RoadPathCopy(roadId);
    // The cast gives null both for a missing path and for a curve that isn't a polyline, so one
    // test covers the two cases.
    const AcDbPolyline* pPline = AcDbPolyline::cast(pPath.get());
    if (pPline == nullptr) return;
    double endParam = 0.0, length = 0.0;
    pPline->getEndParam(endParam);
    // The distance at the end parameter is the full length. For a road 200 long the label then
    // runs from 20 to 180.
    pPline->getDistAtParam(endParam, length);
    AcGePoint3d a, b;
    pPline->getPointAtDist(0.1 * length, a);
    pPline->getPointAtDist(0.9 * length, b);
    // Only the two end points are kept, so on a bent road the label's path is the straight line
    // between them.
    AcDbPolyline stretch;
    stretch.addVertexAt(0, AcGePoint2d(a.x, a.y));
    stretch.addVertexAt(1, AcGePoint2d(b.x, b.y));
    VORoadName* pLabel = new VORoadName();
    pLabel->set(&stretch, std::wcstod(dialog.m_strHeight, nullptr), dialog.m_strName, dialog.m_strStyle);
    pLabel->setAlongRoad(dialog.m_bAlong ? 1 : 0);
    pLabel->setRoadId(roadId);
    AcDbObjectId labelId;
    // The label has to be in the database before the road can refer to it, since only then does it
    // have an id.
    if (!AddEntToDb(pLabel, labelId)) {
        delete pLabel;
        return;
    }
    Zph_Road* pRoad = nullptr;
    if (acdbOpenObject(pRoad, roadId, AcDb::kForWrite) != Acad::eOk) return;
    pRoad->setRoadNameId(labelId);
    pRoad->close();
}

// Prints the label's text, whether it refers to a road (1 or 0, not the handle), the number of
// entities it explodes into, and its path.
void ListName(const VORoadName* pLabel)
{
    ACHAR* name = nullptr;
    pLabel->sRoadName(name);
    AcDbObjectId road;
    pLabel->roadId(road);
    // The exploded entities are new and belong to no database, so they are counted and then
    // deleted at the end.
    AcDbVoidPtrArray texts;
    pLabel->explode(texts);
    std::unique_ptr<AcDbPolyline> pPath(pLabel->labelPath());
    acutPrintf(L"\nNAME %s road=%d chars=%d path=", name, road.isNull() ? 0 : 1, texts.length());
    // labelPath may give no path; the loop then prints nothing after "path=".
    for (unsigned int i = 0; pPath && i < pPath->numVerts(); ++i) {
        AcGePoint2d pt;
        pPath->getPointAt(i, pt);
        acutPrintf(L" %g,%g", pt.x, pt.y);
    }
    acutDelString(name);
    for (int i = 0; i < texts.length(); ++i) delete static_cast<AcDbEntity*>(texts[i]);
}

// Prints both coordinate texts as the label would show them, with its two points. The angle is
// printed as stored, without conversion.
void ListCoord(const VOZph_Coord* pLabel)
{
    std::wstring northing, easting;
    pLabel->labelTexts(northing, easting);
    AcGePoint3d at, text;
    pLabel->ptDim(at);
    pLabel->ptDirect(text);
    double angle = 0.0;
    pLabel->getAngle(angle);
    acutPrintf(L"\nCOORD %s %s at=%g,%g text=%g,%g angle=%g", northing.c_str(), easting.c_str(), at.x, at.y, text.x,
               text.y, angle);
}

// The names and coordinate labels of the drawing, in creation order.
void ListLabels()
{
    AcDbBlockTableRecord* pSpace = nullptr;
    if (acdbOpenObject(pSpace, acdbHostApplicationServices()->workingDatabase()->currentSpaceId(), AcDb::kForRead) !=
        Acad::eOk)
        return;
    AcDbBlockTableRecordIterator* pIter = nullptr;
    pSpace->newIterator(pIter);
    for (; !pIter->done(); pIter->step()) {
        AcDbEntity* pEnt = nullptr;
        if (pIter->getEntity(pEnt, AcDb::kForRead) != Acad::eOk) continue;
        if (const VORoadName* pName = VORoadName::cast(pEnt))
            ListName(pName);
        else if (const VOZph_Coord* pCoord = VOZph_Coord::cast(pEnt))
            ListCoord(pCoord);
        // Each entity is closed before the iterator moves on; one left open for read would make a
        // later open for write fail.
        pEnt->close();
    }
    delete pIter;
    pSpace->close();
}

// How many entities of each kind the drawing holds, the six-vertex section lines and the section-symbol texts.
void CountEntities()
{
    AcDbBlockTableRecord* pSpace = nullptr;
    if (acdbOpenObject(pSpace, acdbHostApplicationServices()->workingDatabase()->currentSpaceId(), AcDb::kForRead) !=
        Acad::eOk)
        return;
    // Section lines and symbols are printed during the walk, while the counts follow after it,
    // sorted by DXF name and not in drawing order.
    std::map<std::wstring, int> counts;
    AcDbBlockTableRecordIterator* pIter = nullptr;
    pSpace->newIterator(pIter);
    for (; !pIter->done(); pIter->step()) {
        AcDbEntity* pEnt = nullptr;
        if (pIter->getEntity(pEnt, AcDb::kForRead) != Acad::eOk) continue;
        ++counts[pEnt->isA()->dxfName()];
        // Six vertices is the only mark tested, so any other polyline with six vertices is printed
        // as a section line too.
        if (const AcDbPolyline* pLine = AcDbPolyline::cast(pEnt); pLine && pLine->numVerts() == 6) {
            acutPrintf(L"\nSECTIONLINE");
            for (unsigned int i = 0; i < 6; ++i) {
                AcGePoint2d pt;
                pLine->getPointAt(i, pt);
                acutPrintf(L" %g,%g", pt.x, pt.y);
            }
        }
        if (const AcDbText* pText = AcDbText::cast(pEnt)) {
            CRoadDmfhDict record;
            // A text counts as a section symbol only if a CRoadDmfhDict record can be read from
            // it; plain texts are merely counted.
            if (record.GetFrom(pEnt->objectId())) {
                ACHAR* text = pText->textString();
                // The rotation is stored in radians and printed in degrees, so pi/2 shows as 90.
                acutPrintf(L"\nSYMBOL %s flag=%d height=%g rotation=%g", text, record.int1, pText->height(),
                           pText->rotation() * 180.0 / AcGe::kPi);
                // textString returns a copy that the caller must free.
                std::free(text);
            }
        }
        pEnt->close();
    }
    delete pIter;
    pSpace->close();
    for (const auto& [name, n] : counts) acutPrintf(L"\nCOUNT %s %d", name.c_str(), n);
}

// Works for any symbol table record, such as a layer, a dimension style or a block. An id that
// can't be opened, including a null one, gives "-".
std::wstring NameOfRecord(AcDbObjectId id)
{
    AcDbSymbolTableRecord* pRecord = nullptr;
    if (acdbOpenObject(pRecord, id, AcDb::kForRead) != Acad::eOk) return L"-";
    const ACHAR* name = nullptr;
    pRecord->getName(name);
    // Copied before the close, because the name pointer belongs to the open record.
    std::wstring out = name ? name : L"";
    pRecord->close();
    return out;
}

// Every dimension, block reference, wide polyline and plain text of the current space, field by field.
void ListDrawnParts()
{
    AcDbBlockTableRecord* pSpace = nullptr;
    if (acdbOpenObject(pSpace, acdbHostApplicationServices()->workingDatabase()->currentSpaceId(), AcDb::kForRead) !=
        Acad::eOk)
        return;
    AcDbBlockTableRecordIterator* pIter = nullptr;
    pSpace->newIterator(pIter);
    for (; !pIter->done(); pIter->step()) {
        AcDbEntity* pEnt = nullptr;
        if (pIter->getEntity(pEnt, AcDb::kForRead) != Acad::eOk) continue;
        // Read ahead of the branches because every printed line starts with the layer, and the
        // title branch also chooses by it.
        const std::wstring layer = NameOfRecord(pEnt->layerId());
        // Only radial and aligned dimensions print a line; other kinds enter this branch and print
        // nothing.
        if (auto* pDim = AcDbDimension::cast(pEnt)) {
            double value = 0.0;
            pDim->measurement(value);
            ACHAR* text = pDim->dimensionText();
            const std::wstring style = NameOfRecord(pDim->dimensionStyle());
            if (auto* pRadial = AcDbRadialDimension::cast(pDim)) {
                const AcGePoint3d c = pRadial->center(), m = pRadial->chordPoint(), t = pRadial->textPosition();
                acutPrintf(L"\nRADIUS %s %s %g centre=%g,%g chord=%g,%g text=%g,%g scale=%g dec=%d/%d block=%d",
                           layer.c_str(), style.c_str(), value, c.x, c.y, m.x, m.y, t.x, t.y, pDim->dimscale(),
                           pDim->dimdec(), pDim->dimtdec(), pDim->dimBlockId().isNull() ? 0 : 1);
            } else if (auto* pAligned = AcDbAlignedDimension::cast(pDim)) {
                const AcGePoint3d a = pAligned->xLine1Point(), b = pAligned->xLine2Point(),
                                  d = pAligned->dimLinePoint();
                // Four significant digits hide small rounding differences: 123.456 prints as
                // 123.5. block=0 means the dimension has no block holding its drawn picture.
                acutPrintf(L"\nALIGNED %s %s %.4g from=%.4g,%.4g to=%.4g,%.4g line=%.4g,%.4g scale=%.4g dec=%d/%d "
                           L"text='%s' block=%d",
                           layer.c_str(), style.c_str(), value, a.x, a.y, b.x, b.y, d.x, d.y, pDim->dimscale(),
                           pDim->dimdec(), pDim->dimtdec(), text ? text : L"", pDim->dimBlockId().isNull() ? 0 : 1);
            }
            // Freed here for every kind of dimension, since the text was fetched before the kind
            // was known.
            std::free(text);
        } else if (auto* pRef = AcDbBlockReference::cast(pEnt)) {
            const AcGePoint3d p = pRef->position();
            const AcGeScale3d f = pRef->scaleFactors();
            acutPrintf(L"\nINSERT %s %s at=%g,%g scale=%g,%g", layer.c_str(),
                       NameOfRecord(pRef->blockTableRecord()).c_str(), p.x, p.y, f.sx, f.sy);
        } else if (auto* pLine = AcDbPolyline::cast(pEnt); pLine && pLine->numVerts() > 6) {
            // Reached only with more than six vertices, so the six-vertex lines that CountEntities
            // prints don't appear here again.
            double width = 0.0;
            pLine->getConstantWidth(width);
            acutPrintf(L"\nPROFILE %s width=%g", layer.c_str(), width);
            for (unsigned int i = 0; i < pLine->numVerts(); ++i) {
                AcGePoint2d pt;
                pLine->getPointAt(i, pt);
                acutPrintf(L" %g,%g", pt.x, pt.y);
            }
        } else if (auto* pText = AcDbText::cast(pEnt); pText && layer.find(L"横断面") != std::wstring::npos) {
            ACHAR* text = pText->textString();
            const AcGePoint3d p = pText->alignmentPoint();
            acutPrintf(L"\nTITLE %s '%s' at=%g,%g height=%g", layer.c_str(), text, p.x, p.y, pText->height());
            std::free(text);
        }
        pEnt->close();
    }
    delete pIter;
    pSpace->close();
}

// OSMODE set to the answer (Enter keeps it), then printed.
void ObjectSnaps()
{
    // An answer other than a number skips the setting but not the printing, so the command also
    // serves to query the value.
    int mode = 0;
    if (acedGetInt(L"\nOSMODE: ", &mode) == RTNORM) {
        resbuf rb;
        rb.restype = RTSHORT;
        rb.resval.rint = short(mode);
        acedSetVar(L"OSMODE", &rb);
    }
    // Read back from the host, so the line shows the value in force and not merely the one typed.
    resbuf now;
    if (acedGetVar(L"OSMODE", &now) == RTNORM) acutPrintf(L"\nOSMODE %d", int(now.resval.rint));
}

// Maps each command name to its function. The entries are plain functions without arguments, so
// each command asks for its own input.
const TestCommand kCommands[] = {
    {L"K37_TROAD", MakeRoad},        {L"K37_TBAY", MakeBay},          {L"K37_TOPEN", MakeOpening},
    {L"K37_THATCH", FillRoad},       {L"K37_TLINK", LinkNodes},       {L"K37_TAREA", MeasureRoad},
    {L"K37_TLIST", ListRoads},       {L"K37_TCHECK", CheckNetwork},   {L"K37_TTREES", PlaceTrees},
    {L"K37_TPIECES", ListAllPieces}, {L"K37_TNAME", NameRoad},        {L"K37_TLABELS", ListLabels},
    {L"K37_TCOUNT", CountEntities},  {L"K37_TPARTS", ListDrawnParts}, {L"K37_TOSMODE", ObjectSnaps},
};

}  // namespace

// The host looks this function up by name, so it needs C linkage and must stay visible outside the
// library.
extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    // The count is computed from the table, so a new command needs only a new row there.
    return RunTestPlugin(msg, appId, kCommands, int(sizeof kCommands / sizeof kCommands[0]));
}
