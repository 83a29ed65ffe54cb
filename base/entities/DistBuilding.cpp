/*
 * Keeps a building as a closed outline polyline with floor, label, hatch and shadow settings, and
 * handles its editing, listing and filing. set() copies the outline in and works out the label
 * point from an inward offset; transforms, grip moves and reading a drawing change that point
 * later. Snaps, stretches and the ground area are left to the outline, while most setters just
 * store a value. The DWG methods carry the full state between drawing and members.
 */
#include "base/entities/DistBuilding.h"

#include <cstdlib>
#include <cwchar>

#include "base/curve/VertsAndBulges.h"
#include "base/entities/internal/OffsetNearOrigin.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "ed/acedads.h"
#include "win/AdUiDockControlBar.h"

ACRX_DXF_DEFINE_MEMBERS(DistBuilding, AcDbEntity, 29, 6, 0, VX_BUILDING, VOMyElevDim)

namespace {

// Written by both filers. dwgInFields names the versions it accepts, 1 and 2, so raising this
// number needs a matching branch there, or new drawings come back as proxies.
const Adesk::UInt16 kVersion = 2;

// {6E34057D-5A0D-4BAD-A37A-79CEA11B394B}, the coclass of the automation wrapper.
const CLSID kBuildingClassId = {0x6E34057D, 0x5A0D, 0x4BAD, {0xA3, 0x7A, 0x79, 0xCE, 0xA1, 0x1B, 0x39, 0x4B}};

// Copies with malloc, so each copy has to be released with free and not delete. Null gives null,
// and so does a failed allocation. The count includes the terminator: "abc" takes 4 characters.
ACHAR* copyText(const ACHAR* text)
{
    if (text == nullptr) return nullptr;
    const size_t n = std::wcslen(text) + 1;
    auto* copy = static_cast<ACHAR*>(std::malloc(n * sizeof(ACHAR)));
    if (copy != nullptr) std::wmemcpy(copy, text, n);
    return copy;
}

AcGePoint3d centreOf(AcDbEntity* ent)
{
    AcGePoint3d maxPoint, minPoint;
    GetEntExt(ent, maxPoint, minPoint);
    return minPoint + (maxPoint - minPoint) / 2;
}

}  // namespace

namespace baseentities {

// Offsets a copy that was moved to the origin, then moves the pieces back, because doubles keep
// fewer decimals at large map coordinates. The pieces belong to the caller; when the clone or the
// offset fails, results is unchanged.
void offsetNearOrigin(const AcDbPolyline* outline, double distance, AcDbVoidPtrArray& results)
{
    AcDbEntity* copy = AcDbEntity::cast(outline->clone());
    if (copy == nullptr) return;
    const AcGeVector3d toCentre = centreOf(copy) - AcGePoint3d::kOrigin;
    MoveEntity(copy, -toCentre);
    AcDbVoidPtrArray curves;
    if (static_cast<AcDbPolyline*>(copy)->getOffsetCurves(distance, curves) == Acad::eOk) {
        for (int i = 0; i < curves.length(); ++i) {
            auto* piece = static_cast<AcDbEntity*>(curves[i]);
            MoveEntity(piece, toCentre);
            results.append(piece);
        }
    }
    delete copy;
}

}  // namespace baseentities

// The outline exists from the start, because dwgOutFields and dwgInFields use it without a null
// check.
DistBuilding::DistBuilding() : m_outline(new AcDbPolyline()) {}

DistBuilding::~DistBuilding()
{
    delete m_outline;
    std::free(m_bldType);
}

// The getters need the entity open for read, the setters for write; assertWriteEnabled also
// records undo and marks the entity as changed. Setters store any value without a range check.
#define BUILDING_GETTER(NAME, TYPE, MEMBER)                                                                            \
    Acad::ErrorStatus DistBuilding::NAME(TYPE& value) const                                                            \
    {                                                                                                                  \
        assertReadEnabled();                                                                                           \
        value = MEMBER;                                                                                                \
        return Acad::eOk;                                                                                              \
    }
#define BUILDING_SETTER(NAME, TYPE, MEMBER)                                                                            \
    Acad::ErrorStatus DistBuilding::NAME(TYPE value)                                                                   \
    {                                                                                                                  \
        assertWriteEnabled();                                                                                          \
        MEMBER = value;                                                                                                \
        return Acad::eOk;                                                                                              \
    }

double DistBuilding::getScale() const
{
    assertReadEnabled();
    return m_scale;
}
// Nothing is recomputed here. The label's distance in set() depends on the scale and the text
// height, so after changing either one the label stays put until set() runs again.
void DistBuilding::setScale(double scale)
{
    assertWriteEnabled();
    m_scale = scale;
}
Adesk::Int16 DistBuilding::getLayerLineColorIndex() const
{
    assertReadEnabled();
    return m_floorLineColor;
}
void DistBuilding::setLayerLineColorIndex(Adesk::Int16 color)
{
    assertWriteEnabled();
    m_floorLineColor = color;
}
BUILDING_GETTER(getLayerNum, Adesk::UInt16, m_floors)
BUILDING_SETTER(setLayerNum, Adesk::UInt16, m_floors)
BUILDING_GETTER(getLayerHeight, double, m_floorHeight)
BUILDING_SETTER(setLayerHeight, double, m_floorHeight)
BUILDING_GETTER(getHatchColorIndex, Adesk::UInt16, m_hatchColor)
BUILDING_SETTER(setHatchColorIndex, Adesk::UInt16, m_hatchColor)
BUILDING_GETTER(getShadowColorIndex, Adesk::UInt16, m_shadowColor)
BUILDING_SETTER(setShadowColorIndex, Adesk::UInt16, m_shadowColor)
BUILDING_GETTER(getLineWidth, double, m_lineWidth)
BUILDING_SETTER(setLineWidth, double, m_lineWidth)
BUILDING_GETTER(getWallHeight, double, m_parapet)
BUILDING_SETTER(setWallHeight, double, m_parapet)
BUILDING_GETTER(getTextHeight, double, m_textHeight)
BUILDING_SETTER(setTextHeight, double, m_textHeight)
BUILDING_GETTER(getOffsetDist, double, m_offsetDist)
BUILDING_SETTER(setOffsetDist, double, m_offsetDist)
BUILDING_GETTER(getShadowAngle, double, m_shadowAngle)
BUILDING_SETTER(setShadowAngle, double, m_shadowAngle)
BUILDING_GETTER(getShadowHeight, double, m_shadowFactor)
BUILDING_SETTER(setShadowHeight, double, m_shadowFactor)
BUILDING_GETTER(getSunDist, double, m_sunDist)
BUILDING_SETTER(setSunDist, double, m_sunDist)
BUILDING_GETTER(getFloorElevation, double, m_baseElevation)
BUILDING_SETTER(setFloorElevation, double, m_baseElevation)
BUILDING_GETTER(getShowLayer, int, m_showLabel)
BUILDING_SETTER(setShowLayer, int, m_showLabel)
BUILDING_GETTER(getShowLayerText, int, m_labelAsText)
BUILDING_SETTER(setShowlayerText, const int&, m_labelAsText)
BUILDING_GETTER(getShowSubLine, int, m_showSubLine)
BUILDING_SETTER(setShowSubLine, int, m_showSubLine)
BUILDING_GETTER(getShowHatch, int, m_showHatch)
BUILDING_SETTER(setShowHatch, int, m_showHatch)
BUILDING_GETTER(getShowShadow, int, m_showShadow)
BUILDING_SETTER(setShowShadow, int, m_showShadow)
BUILDING_GETTER(getRadius, double, m_dotSize)
BUILDING_SETTER(setRadius, const double&, m_dotSize)
#undef BUILDING_GETTER
#undef BUILDING_SETTER

Acad::ErrorStatus DistBuilding::getBldType(ACHAR*& type) const
{
    assertReadEnabled();
    type = copyText(m_bldType);
    return Acad::eOk;
}

// Null clears the type. An empty text is kept in memory as such but turns into null once it has
// been written to a drawing and read back.
Acad::ErrorStatus DistBuilding::setBldType(const ACHAR* type)
{
    assertWriteEnabled();
    std::free(m_bldType);
    m_bldType = copyText(type);
    return Acad::eOk;
}

Acad::ErrorStatus DistBuilding::getZdArea(double& area) const
{
    assertReadEnabled();
    area = 0;
    if (m_outline != nullptr) m_outline->getArea(area);
    return Acad::eOk;
}

// Counts the ground area once per floor: 250 with 6 floors gives 1500. getZdArea zeroes the area
// first, so a missing outline gives 0.
Acad::ErrorStatus DistBuilding::getJzArea(double& area) const
{
    getZdArea(area);
    area *= m_floors;
    return Acad::eOk;
}

AcGePoint3d DistBuilding::labelPoint() const
{
    assertReadEnabled();
    return m_labelPoint;
}

Acad::ErrorStatus DistBuilding::set(const AcDbCurve* curve)
{
    // Checked before asking for write access, so a curve of another kind leaves the building as it
    // was.
    if (AcDbPolyline::cast(curve) == nullptr) return Acad::eInvalidInput;
    assertWriteEnabled();
    if (m_outline == nullptr) m_outline = new AcDbPolyline();
    if (m_outline->copyFrom(curve) != Acad::eOk) return Acad::eInvalidInput;
    // An open polyline gets a segment from its last vertex to its first, as the winding and the
    // inner offset below need a closed ring.
    if (!m_outline->isClosed()) m_outline->setClosed(Adesk::kTrue);
    int winding = 0;
    polyWindingNumber(m_outline, winding);
    // A text height of 3 at scale 1 gives 12. The winding picks the sign so that the offset goes
    // inwards whichever way round the outline was drawn.
    const double d = 4 * m_textHeight * m_scale;
    AcDbVoidPtrArray inner;
    baseentities::offsetNearOrigin(m_outline, winding > 0 ? -d : d, inner);
    // The label sits at the inner vertex lying most nearly towards the upper right of the inner outline.
    AcGePoint3dArray vertices;
    AcDbExtents extents;
    // An offset can split into several pieces; their vertices are pooled and their boxes merged.
    // The pieces are owned here and freed after reading.
    for (int i = 0; i < inner.length(); ++i) {
        auto* piece = static_cast<AcDbEntity*>(inner[i]);
        if (auto* pl = AcDbPolyline::cast(piece)) {
            for (unsigned int k = 0; k < pl->numVerts(); ++k) {
                AcGePoint3d p;
                pl->getPointAt(k, p);
                vertices.append(p);
            }
            AcDbExtents e;
            if (pl->getGeomExtents(e) == Acad::eOk) extents.addExt(e);
        }
        delete piece;
    }
    // An outline too narrow for the offset, such as one 20 wide when d is 12, leaves no inner
    // vertices, so the centre of its box is used.
    if (vertices.isEmpty()) {
        m_labelPoint = centreOf(m_outline);
        return Acad::eOk;
    }
    const AcGePoint3d centre = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2;
    const AcGeVector3d upperRight(1, 1, 0);
    int best = 0;
    // angleTo returns at most pi, so 10 loses to the first vertex. For an inner square (0, 0) to
    // (10, 10) the centre is (5, 5): corner (10, 10) scores 0 and wins, (10, 0) scores pi/2. Equal
    // angles keep the earlier vertex.
    double bestAngle = 10;
    for (int i = 0; i < vertices.length(); ++i) {
        const double a = (vertices[i] - centre).angleTo(upperRight);
        if (a < bestAngle) {
            bestAngle = a;
            best = i;
        }
    }
    m_labelPoint = vertices[best];
    return Acad::eOk;
}

Acad::ErrorStatus DistBuilding::subGetClassID(CLSID* pClsid) const
{
    assertReadEnabled();
    if (pClsid != nullptr) *pClsid = kBuildingClassId;
    return Acad::eOk;
}

Acad::ErrorStatus DistBuilding::getPlane(AcGePlane&, AcDb::Planarity&) const { return Acad::eNotApplicable; }

void DistBuilding::subList() const
{
    assertReadEnabled();
    ACHAR* layerName = layer();
    acutPrintf(_T("\n                       DXFNAME: %s"), isA()->dxfName());
    acutPrintf(_T("\n                          图层: %s"), layerName ? layerName : _T(""));
    acutPrintf(_T("\n                          层数: %d"), int(m_floors));
    acutPrintf(_T("\n                          层高: %0.2f"), m_floorHeight);
    acutPrintf(_T("\n                      女儿墙高: %0.2f"), m_parapet);
    acutPrintf(_T("\n                      基底高度: %0.2f"), m_baseElevation);
    acutPrintf(_T("\n                      建筑类型: %s"), m_bldType ? m_bldType : _T(""));
    acutDelString(layerName);
}

// Only the outline offers snap points; the label has none. A failure of the outline isn't passed
// on.
Acad::ErrorStatus DistBuilding::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                  const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                  const AcGeMatrix3d& viewXform, AcArray<AcGePoint3d>& snapPoints,
                                                  AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    if (m_outline != nullptr)
        m_outline->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    return Acad::eOk;
}

// A transform the outline refuses (unequal scales on arcs) leaves the building unchanged and is reported.
Acad::ErrorStatus DistBuilding::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = m_outline ? m_outline->transformBy(xform) : Acad::eOk;
    // Heights, widths and the scale keep their values even under a scaling matrix; only the
    // outline and the label follow it.
    if (es == Acad::eOk) m_labelPoint.transformBy(xform);
    return es;
}

// The label's grip comes last, after the outline's. subMoveGripPointsAt tells them apart by index
// alone, so this order must stay.
Acad::ErrorStatus DistBuilding::subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                                 AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    if (m_outline != nullptr) m_outline->getGripPoints(gripPoints, osnapModes, geomIds);
    gripPoints.append(m_labelPoint);
    return Acad::eOk;
}

Acad::ErrorStatus DistBuilding::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    const int vertices = m_outline ? int(m_outline->numVerts()) : 0;
    AcDbIntArray outlineIndices;
    bool label = false;
    for (int i = 0; i < indices.length(); ++i) {
        // With 4 vertices, 0 to 3 go to the outline and 4 or above means the label. However many
        // indices land there, the label moves once.
        if (indices[i] < vertices)
            outlineIndices.append(indices[i]);
        else
            label = true;
    }
    if (!outlineIndices.isEmpty()) m_outline->moveGripPointsAt(outlineIndices, offset);
    if (label) m_labelPoint += offset;
    return Acad::eOk;
}

Acad::ErrorStatus DistBuilding::subGetStretchPoints(AcArray<AcGePoint3d>& stretchPoints) const
{
    assertReadEnabled();
    return m_outline ? m_outline->getStretchPoints(stretchPoints) : Acad::eOk;
}

// The indices are the outline's own, as subGetStretchPoints returns nothing but its points. The
// label isn't among them and stays behind in a stretch.
Acad::ErrorStatus DistBuilding::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    return m_outline ? m_outline->moveStretchPointsAt(indices, offset) : Acad::eOk;
}

// The fields form a plain sequence without names, so dwgInFields has to read them in this order
// and with these types. Write errors aren't checked one by one; the filer remembers them and
// filerStatus reports them at the end.
Acad::ErrorStatus DistBuilding::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeUInt16(kVersion);
    filer->writeDouble(m_scale);
    // A negative colour survives the unsigned field: -1 is written as 65535 and the cast in
    // dwgInFields turns it back into -1.
    filer->writeUInt16(Adesk::UInt16(m_floorLineColor));
    m_outline->dwgOutFields(filer);
    filer->writeUInt16(m_floors);
    filer->writeDouble(m_floorHeight);
    filer->writeUInt16(m_hatchColor);
    filer->writeDouble(m_lineWidth);
    filer->writeDouble(m_parapet);
    filer->writeBoolean(m_showLabel != 0);
    filer->writeBoolean(m_showHatch != 0);
    filer->writeBoolean(m_showShadow != 0);
    filer->writeBoolean(m_showSubLine != 0);
    filer->writeString(m_bldType ? m_bldType : _T(""));
    filer->writeUInt16(m_shadowColor);
    filer->writeDouble(m_textHeight);
    filer->writeDouble(m_offsetDist);
    filer->writeDouble(m_shadowAngle);
    filer->writeDouble(m_shadowFactor);
    filer->writeDouble(m_sunDist);
    filer->writeDouble(m_baseElevation);
    filer->writePoint3d(m_labelPoint);
    filer->writeBoolean(m_labelAsText != 0);
    filer->writeDouble(m_dotSize);
    return filer->filerStatus();
}

Acad::ErrorStatus DistBuilding::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    Adesk::UInt16 version = 0;
    filer->readUInt16(&version);
    // For an unknown version the object is kept as a proxy, so its fields aren't misread.
    if (version != 1 && version != 2) return Acad::eMakeMeProxy;
    // Version 1 has no scale or line colour, so both members keep the value they had and the
    // outline follows directly.
    if (version == 2) {
        Adesk::UInt16 color = 0;
        filer->readDouble(&m_scale);
        filer->readUInt16(&color);
        m_floorLineColor = Adesk::Int16(color);
    }
    m_outline->dwgInFields(filer);
    auto readFlag = [filer](int& flag) {
        Adesk::Boolean b = Adesk::kFalse;
        filer->readBoolean(&b);
        flag = b ? 1 : 0;
    };
    filer->readUInt16(&m_floors);
    filer->readDouble(&m_floorHeight);
    filer->readUInt16(&m_hatchColor);
    filer->readDouble(&m_lineWidth);
    filer->readDouble(&m_parapet);
    readFlag(m_showLabel);
    readFlag(m_showHatch);
    readFlag(m_showShadow);
    readFlag(m_showSubLine);
    // The filer allocates this text, so acutDelString releases it, while the member needs a malloc
    // copy that free can take.
    ACHAR* type = nullptr;
    filer->readString(&type);
    std::free(m_bldType);
    // An empty type was filed for "none".
    m_bldType = type && *type ? copyText(type) : nullptr;
    acutDelString(type);
    filer->readUInt16(&m_shadowColor);
    filer->readDouble(&m_textHeight);
    filer->readDouble(&m_offsetDist);
    filer->readDouble(&m_shadowAngle);
    filer->readDouble(&m_shadowFactor);
    filer->readDouble(&m_sunDist);
    filer->readDouble(&m_baseElevation);
    filer->readPoint3d(&m_labelPoint);
    readFlag(m_labelAsText);
    filer->readDouble(&m_dotSize);
    return filer->filerStatus();
}

Acad::ErrorStatus DistBuilding::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    // dxfInFields looks for this exact marker and expects the version right after it, so the name
    // and the order must match there.
    filer->writeString(AcDb::kDxfSubclass, _T("DistBuilding"));
    filer->writeInt16(AcDb::kDxfInt16, Adesk::Int16(kVersion));
    return Acad::eOk;
}

Acad::ErrorStatus DistBuilding::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk || !filer->atSubclassData(_T("DistBuilding"))) return filer->filerStatus();
    resbuf rb;
    filer->readItem(&rb);
    if (rb.restype != AcDb::kDxfInt16) {
        filer->pushBackItem();
        filer->setError(Acad::eInvalidDxfCode, _T("nError: expected object version group code %d"), AcDb::kDxfInt16);
        return filer->filerStatus();
    }
    // A version above 2, such as 3, makes a proxy; lower ones are accepted.
    return rb.resval.rint > kVersion ? Acad::eMakeMeProxy : filer->filerStatus();
}
