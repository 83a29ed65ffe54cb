/*
 * Finds, reads and inserts elevation labels and builds the design surface from them. Selections go
 * through one filtered routine that turns a layer standard entry into a layer name and then into
 * entity ids. DesignSurface reads the labels selected this way, adds the design points of the
 * drawing and triangulates the result once, in its constructor. Later elevation queries use that
 * snapshot, so labels changed afterwards need a new object. Road end points are gathered
 * separately, into a list the caller owns.
 */
#include "streetnet/commands/GradingLabels.h"

#include <algorithm>
#include <cmath>

#include "base/block/BlockAttributes.h"
#include "base/block/BlockFiles.h"
#include "base/block/DefinitionAttributes.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/surface/DesignSurfacePoints.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "streetnet/core/PointGrid.h"
#include "base/util/HostWrappers.h"
#include "streetnet/core/Grading.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurve.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTexts.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "streetnet/network/RoadLinks.h"
#include "streetnet/entities/RoadQueries.h"
#include "sys/Crt.h"
#include "base/terrain/CMyTin.h"
#include "base/terrain/SpotHeights.h"

namespace {

// Group 8 is matched as a wildcard pattern, so a layer name with characters such as # or * must be
// escaped to match only itself. The types may be a comma-separated list such as "INSERT,TEXT". The
// caller releases the list with acutRelRb.
resbuf* LayerFilter(const ACHAR* types, const CString& layer)
{
    const CString escaped = EscapeWildcards(layer);
    return acutBuildList(-4, _T("<and"), RTDXF0, types, 8, static_cast<const ACHAR*>(escaped), -4, _T("and>"), 0);
}

AcDbObjectIdArray SelectWith(const ACHAR* mode, const void* prompts, const ACHAR* types, const CString& layer, int& rc)
{
    AcDbObjectIdArray ids;
    rc = RTERROR;
    // An entry without a layer name selects nothing and leaves rc at RTERROR, rather than
    // searching with an empty layer pattern.
    if (layer.IsEmpty()) return ids;
    resbuf* filter = LayerFilter(types, layer);
    ads_name ss;
    rc = acedSSGet(mode, prompts, nullptr, filter, ss);
    // A selection set exists only after RTNORM. It is freed as soon as its ids are copied, because
    // AutoCAD allows only a limited number of open sets.
    if (rc == RTNORM) {
        SSToIds(ss, ids);
        acedSSFree(ss);
    }
    acutRelRb(filter);
    return ids;
}

}  // namespace

CString GradingLayerName(const ACHAR* group, const ACHAR* key)
{
    LayerParam param;
    return GetLayerParam(group, key, param) ? param.layerName : CString();
}

AcDbObjectIdArray SelectAllOnLayer(const ACHAR* types, const ACHAR* group, const ACHAR* key)
{
    int rc = RTNORM;
    return SelectWith(_T("X"), nullptr, types, GradingLayerName(group, key), rc);
}

bool SelectOnLayerOrAll(const ACHAR* prompt, const ACHAR* types, const ACHAR* group, const ACHAR* key,
                        AcDbObjectIdArray& ids)
{
    const ACHAR* prompts[2] = {prompt, _T("选择错误,请重新选择!")};
    int rc = RTNORM;
    const CString layer = GradingLayerName(group, key);
    // The ":$" mode makes acedSSGet take its two prompts, for adding and for removing, from the
    // array.
    ids = SelectWith(_T(":$"), prompts, types, layer, rc);
    // Cancel has to be tested before the fallback, otherwise Esc would select every label on the
    // layer. True can still come with an empty list, so callers must cope with that.
    if (rc == RTCAN) return false;
    if (rc != RTNORM) ids = SelectWith(_T("X"), nullptr, types, layer, rc);
    return true;
}

AcDbObjectId GradingBlock(const ACHAR* name)
{
    AcDbObjectId blockId;
    AcDbBlockTable* pTable = nullptr;
    // A failed lookup leaves the id null, which leads to the import below. The block table is
    // closed first because the import has to add a record to it.
    if (acdbHostApplicationServices()->workingDatabase()->getBlockTable(pTable, AcDb::kForRead) == Acad::eOk) {
        pTable->getAt(name, blockId);
        pTable->close();
    }
    if (!blockId.isNull()) return blockId;
    CString root;
    GetSoftPath(root);
    InSertBlockFromDwgToCurDb(root + _T("Sys\\Customer\\竖向\\地坪标高.dwg"), name, blockId);
    return blockId;
}

// Drawing scale times the text height of the settings: a scale of "2" and a height of 3.5 give
// 7.0. The scale is stored as text, and one that does not start with a number gives 0.
double ElevationLabelSize() { return _ttof(g_Optbook.drawScale) * g_Optbook.elevTextHeight; }

CString ElevationLabelText(double elevation) { return FormatFixed(elevation, g_Optbook.elevDecimals); }

bool ReadElevationLabel(AcDbObjectId refId, AcGePoint3d& position, double& elevation)
{
    AcDbBlockReference* pRef = nullptr;
    if (acdbOpenObject(pRef, refId, AcDb::kForRead) != Acad::eOk) return false;
    CString text;
    const bool found = GetAttValueByTag(pRef, _T("标高"), text) == 1;
    // The position is filled in even when the attribute is missing or holds no number, so callers
    // must go by the return value.
    position = pRef->position();
    pRef->close();
    return found && ReadElevation(text, elevation);
}

void InsertElevationBlock(AcDbObjectId& refId, const AcGePoint3d& position, AcDbObjectId blockId, const CString& text,
                          double s, double angle)
{
    refId = AcDbObjectId::kNull;
    if (blockId.isNull()) {
        acutPrintf(_T("\n没有找到块实体"));
        return;
    }
    AcDbBlockReference* pNew = new AcDbBlockReference(position, blockId);
    pNew->setDatabaseDefaults();
    pNew->setScaleFactors(AcGeScale3d(s, s, s));
    AcDbObjectId id;
    AcDbBlockReference* pRef = nullptr;
    // A reference that could not be added still belongs to this function and is deleted here. The
    // null id then leads into the same message as a failed open.
    if (!AddEntToDb(pNew, id)) {
        delete pNew;
        id = AcDbObjectId::kNull;
    }
    if (id.isNull() || acdbOpenObject(pRef, id, AcDb::kForWrite) != Acad::eOk) {
        acutPrintf(_T("\n不能打开实体"));
        return;
    }
    AppendDefinitionAttributes(pRef, blockId, [&](const AcDbAttributeDefinition* pDef) {
        AcDbAttribute* pAtt = AttributeFromDefinition(pDef, text);
        pAtt->setHeight(s);
        pAtt->setHorizontalMode(kTextCenter);
        pAtt->setVerticalMode(kTextBase);
        const AcGePoint3d a = pDef->alignmentPoint();
        // The definition's alignment point is relative to the block origin, so it is scaled by s
        // and moved to the insertion point: (0, 1) with s = 3.5 lands 3.5 above the position.
        pAtt->setAlignmentPoint(position + AcGeVector3d(a.x * s, a.y * s, a.z));
        pAtt->setPosition(position + pDef->position().asVector());
        return pAtt;
    });
    // The attributes were laid out unturned, so the rotation must follow their appending; it then
    // turns the block and its texts together about the insertion point.
    pRef->transformBy(AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, position));
    pRef->close();
    refId = id;
}

int CollectDesignSurfacePoints(AcGePoint3dArray& points)
{
    return CollectDesignSurfacePoints(points, ContourEnds::kStopAtFailure);
}

void CollectRoadEndPoints(AcGePoint3dArray& points)
{
    const AcDbObjectId space = acdbHostApplicationServices()->workingDatabase()->currentSpaceId();
    AcDbObjectIdArray roads;
    SelectAllRoads(roads);
    // The cell size is at least 1.0, so a zero tolerance still gives a usable grid. The points
    // already in the list are entered first, so road ends near them are skipped.
    PointGrid known(std::max(1.0, g_Optbook.pointTolerance));
    for (int i = 0; i < points.length(); ++i) known.Insert(points[i]);
    for (int r = 0; r < roads.length(); ++r) {
        const AcDbObjectId id = roads[r];
        AcDbEntity* pEnt = nullptr;
        if (acdbOpenObject(pEnt, id, AcDb::kForRead) != Acad::eOk) continue;
        const bool inSpace = pEnt->ownerId() == space;
        pEnt->close();
        AcDbCurve* pPath = nullptr;
        if (!inSpace || !dist_road_getCntPath(id, pPath) || !pPath) continue;
        AcGePoint3d ends[2];
        pPath->getStartPoint(ends[0]);
        pPath->getEndPoint(ends[1]);
        // The centre path is a copy owned by this loop and is no longer needed once both ends are
        // read.
        delete pPath;
        for (const AcGePoint3d& end : ends) {
            if (known.HasNear(end, g_Optbook.pointTolerance)) continue;
            // Each accepted end joins the grid at once, so a node where several roads meet is
            // appended only for the first of them.
            known.Insert(end);
            points.append(end);
        }
    }
}

DesignSurface::DesignSurface()
{
    const AcDbObjectIdArray labels = SelectAllOnLayer(_T("INSERT"), _T("竖向"), _T("地坪标高"));
    for (int i = 0; i < labels.length(); ++i) {
        AcGePoint3d p;
        double z = 0.0;
        // The height comes from the attribute text; the z of the insertion point is ignored.
        if (ReadElevationLabel(labels[i], p, z)) m_points.append(AcGePoint3d(p.x, p.y, z));
    }
    // The labels must be in the list before this call, since contours are sampled only while it
    // holds fewer than three points. Three readable labels are therefore enough to leave the
    // contours out.
    CollectDesignSurfacePoints(m_points);
    if (!exists()) {
        acutPrintf(_T("\n没有找到到设计离散点或设计等高线"));
        return;
    }
    m_tin = new CMyTin(m_points);
    m_tin->Create();
}

DesignSurface::~DesignSurface() { delete m_tin; }

bool DesignSurface::elevationAt(const AcGePoint3d& point, double& elevation) const
{
    if (!m_tin) return false;
    AcGePoint3d p = point;
    // Interpolate writes the height into the z of the copy and answers a negative number when it
    // finds none; the estimate from the surrounding points is tried only then. The caller's
    // elevation stays unchanged when both fail.
    if (m_tin->Interpolate(p) < 0 && !GetPtHeightByArr(m_points, p)) return false;
    elevation = p.z;
    return true;
}
