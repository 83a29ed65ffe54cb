/*
 * Holds the properties common to drawable objects, files them in binary and group-code form, and
 * gives the fallback behaviour that derived classes override. The setters store a value and,
 * except for visibility, raise its bit in m_propertiesSet; takeCurrentProperties later fills the
 * properties whose bit is still clear from the database. Setters that take a name look it up in a
 * symbol table and hand the id to their id form, which does the checks. Both filing readers raise
 * all the bits, so a loaded entity keeps what it was given. The class registration, constructor
 * and destructor of AcDbCurve are here too.
 */
#include "db/AcDbEntity.h"

#include "db/AcDbCurve.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbSymbolTables.h"
#include "gi/AcGiSubEntityTraits.h"
#include "db/internal/DbImpl.h"
#include "db/internal/EnumValues.h"
#include "db/internal/HostClass.h"
#include "ge/AcGeMatrix3d.h"

ACDB_HOST_CLASS_MEMBERS(AcDbEntity, AcDbObject, ACRX_T(""), nullptr);
ACDB_HOST_CLASS_MEMBERS(AcDbCurve, AcDbEntity, ACRX_T(""), nullptr);

AcDbEntity::AcDbEntity() = default;
AcDbEntity::~AcDbEntity() = default;
AcDbCurve::AcDbCurve() = default;
AcDbCurve::~AcDbCurve() = default;

namespace {
// The database that resolves names for this entity: its own, else the working one.
AcDbDatabase* resolvingDb(const AcDbEntity* ent)
{
    AcDbDatabase* db = ent->database();
    // Still null when the entity has no database and there is no working one, so callers test the
    // result before using it.
    return db ? db : acdbHostApplicationServices()->workingDatabase();
}

// Finds a record id by name in the given table. The status of getAt is dropped: id starts out
// null, and callers take a null id to mean that the name was not found.
template <typename Table>
AcDbObjectId lookUp(AcDbDatabase* db, AcDbObjectId tableId, const ACHAR* name)
{
    auto* table = Table::cast(acdbObjectOf(tableId));
    if (db == nullptr || table == nullptr || name == nullptr) return AcDbObjectId();
    AcDbObjectAccess::ScopedRead read(table);
    AcDbObjectId id;
    table->getAt(name, id);
    return id;
}

// Hands back a newly allocated string in either case, so the caller must free it. The fallback
// stands in when the id does not lead to a symbol table record, as for an entity whose layer was
// never set.
ACHAR* recordName(AcDbObjectId id, const ACHAR* fallback)
{
    auto* rec = AcDbSymbolTableRecord::cast(acdbObjectOf(id));
    return acutNewString(rec ? rec->name() : fallback);
}
}  // namespace

AcCmColor AcDbEntity::color() const
{
    assertReadEnabled();
    return m_color;
}

Acad::ErrorStatus AcDbEntity::setColor(const AcCmColor& color, Adesk::Boolean)
{
    assertWriteEnabled();
    m_color = color;
    // Marks the colour as chosen, so that appending the entity to a block does not replace it with
    // the database's current colour.
    m_propertiesSet |= kColorSet;
    return Acad::eOk;
}

Adesk::UInt16 AcDbEntity::colorIndex() const
{
    assertReadEnabled();
    return m_color.colorIndex();
}

Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents)
{
    // The index is tried on a local colour first, so a refused index leaves the entity's colour
    // untouched. The store then goes through the virtual setColor, where a derived class's
    // override also sees it.
    AcCmColor c;
    Acad::ErrorStatus es = c.setColorIndex(color);
    if (es != Acad::eOk) return es;
    return setColor(c, doSubents);
}

ACHAR* AcDbEntity::layer() const
{
    assertReadEnabled();
    return recordName(m_layerId, L"0");
}

AcDbObjectId AcDbEntity::layerId() const
{
    assertReadEnabled();
    return m_layerId;
}

Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* newVal, Adesk::Boolean doSubents, bool allowHiddenLayer)
{
    AcDbDatabase* db = resolvingDb(this);
    AcDbObjectId id = db ? lookUp<AcDbLayerTable>(db, db->layerTableId(), newVal) : AcDbObjectId();
    if (id.isNull()) return Acad::eKeyNotFound;
    // The id form is virtual and does the hidden-layer check and the store, so both ways of
    // setting a layer keep the same rules.
    return setLayer(id, doSubents, allowHiddenLayer);
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId newVal, Adesk::Boolean, bool allowHiddenLayer)
{
    auto* rec = AcDbLayerTableRecord::cast(acdbObjectOf(newVal));
    // A failed cast has two causes that are told apart for the caller: a null id, or an id that
    // does not lead to a layer record.
    if (rec == nullptr) return newVal.isNull() ? Acad::eNullObjectId : Acad::eWrongObjectType;
    if (!allowHiddenLayer) {
        AcDbObjectAccess::ScopedRead read(rec);
        if (rec->isHidden()) return Acad::eInvalidLayer;
    }
    // Write access is asserted only after the checks have passed, so a refused layer changes
    // nothing on the entity.
    assertWriteEnabled();
    m_layerId = newVal;
    m_propertiesSet |= kLayerSet;
    return Acad::eOk;
}

ACHAR* AcDbEntity::linetype() const
{
    assertReadEnabled();
    return recordName(m_linetypeId, L"ByLayer");
}

AcDbObjectId AcDbEntity::linetypeId() const
{
    assertReadEnabled();
    return m_linetypeId;
}

Acad::ErrorStatus AcDbEntity::setLinetype(const ACHAR* newVal, Adesk::Boolean doSubents)
{
    AcDbDatabase* db = resolvingDb(this);
    AcDbObjectId id = db ? lookUp<AcDbLinetypeTable>(db, db->linetypeTableId(), newVal) : AcDbObjectId();
    if (id.isNull()) return Acad::eKeyNotFound;
    return setLinetype(id, doSubents);
}

Acad::ErrorStatus AcDbEntity::setLinetype(AcDbObjectId newVal, Adesk::Boolean)
{
    // As for layers, the id must lead to a record of the right class before it is stored;
    // otherwise m_linetypeId could point at some other kind of object.
    if (AcDbLinetypeTableRecord::cast(acdbObjectOf(newVal)) == nullptr)
        return newVal.isNull() ? Acad::eNullObjectId : Acad::eWrongObjectType;
    assertWriteEnabled();
    m_linetypeId = newVal;
    m_propertiesSet |= kLinetypeSet;
    return Acad::eOk;
}

double AcDbEntity::linetypeScale() const
{
    assertReadEnabled();
    return m_linetypeScale;
}

Acad::ErrorStatus AcDbEntity::setLinetypeScale(double newval, Adesk::Boolean)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative scales;
    // a test for newval <= 0.0 would let NaN through.
    if (!(newval > 0.0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_linetypeScale = newval;
    m_propertiesSet |= kLtScaleSet;
    return Acad::eOk;
}

AcDb::LineWeight AcDbEntity::lineWeight() const
{
    assertReadEnabled();
    return m_lineWeight;
}

Acad::ErrorStatus AcDbEntity::setLineWeight(AcDb::LineWeight newVal, Adesk::Boolean)
{
    assertWriteEnabled();
    m_lineWeight = newVal;
    m_propertiesSet |= kLineWeightSet;
    return Acad::eOk;
}

AcDb::Visibility AcDbEntity::visibility() const
{
    assertReadEnabled();
    return m_visibility;
}

Acad::ErrorStatus AcDbEntity::setVisibility(AcDb::Visibility newVal, Adesk::Boolean)
{
    assertWriteEnabled();
    // No bit is raised here because visibility has no current value in the database that appending
    // could put in its place.
    m_visibility = newVal;
    return Acad::eOk;
}

// Copies through the virtual setters, so overrides take part and the bits of the copied properties
// are raised. An entity without a database on either side counts as being in the same one, so its
// ids are copied.
Acad::ErrorStatus AcDbEntity::setPropertiesFrom(const AcDbEntity* pEntity, Adesk::Boolean doSubents)
{
    if (pEntity == nullptr) return Acad::eNullEntityPointer;
    AcDbObjectAccess::ScopedRead read(pEntity);
    // Ids of another database do not carry over; the entity keeps its own then.
    const bool sameDb = pEntity->database() == nullptr || database() == nullptr || pEntity->database() == database();
    // A null layer id is skipped, since setLayer would refuse it. Hidden layers are allowed here
    // because the source entity is already on that layer.
    if (sameDb && !pEntity->m_layerId.isNull()) setLayer(pEntity->m_layerId, doSubents, true);
    if (sameDb && !pEntity->m_linetypeId.isNull()) setLinetype(pEntity->m_linetypeId, doSubents);
    setColor(pEntity->m_color, doSubents);
    setLinetypeScale(pEntity->m_linetypeScale, doSubents);
    setLineWeight(pEntity->m_lineWeight, doSubents);
    setVisibility(pEntity->m_visibility, doSubents);
    return Acad::eOk;
}

// Overwrites the five properties whether or not they were set before, unlike
// takeCurrentProperties, which spares those already chosen. Visibility is left alone. Without a
// database to ask, the entity stays unchanged.
void AcDbEntity::setDatabaseDefaults(AcDbDatabase* pDb)
{
    AcDbDatabase* db = pDb ? pDb : resolvingDb(this);
    if (db == nullptr) return;
    assertWriteEnabled();
    m_layerId = db->clayer();
    m_linetypeId = db->celtype();
    m_color = db->cecolor();
    m_linetypeScale = db->celtscale();
    m_lineWeight = db->celweight();
    // With all bits raised, a later append keeps these values even if the database's current
    // settings have changed in between.
    m_propertiesSet = kAllSet;
    // Runs last, so a derived class's hook finds the common properties already in place.
    subSetDatabaseDefaults(db);
}

// Fills the gaps when the entity is appended; db must not be null. For example, after
// setColorIndex alone m_propertiesSet is 4, so the colour stays while layer (1), linetype (2),
// scale (8) and lineweight (16) come from the database. The mask then becomes 31, and a second
// call changes nothing.
void AcDbEntity::takeCurrentProperties(AcDbDatabase* db)
{
    if (!(m_propertiesSet & kLayerSet)) m_layerId = db->clayer();
    if (!(m_propertiesSet & kLinetypeSet)) m_linetypeId = db->celtype();
    if (!(m_propertiesSet & kColorSet)) m_color = db->cecolor();
    if (!(m_propertiesSet & kLtScaleSet)) m_linetypeScale = db->celtscale();
    if (!(m_propertiesSet & kLineWeightSet)) m_lineWeight = db->celweight();
    m_propertiesSet = kAllSet;
}

Acad::ErrorStatus AcDbEntity::getPlane(AcGePlane&, AcDb::Planarity& planarity) const
{
    // The plane argument is left untouched, so callers must look at the status or the planarity
    // before using it.
    planarity = AcDb::kNonPlanar;
    return Acad::eNotApplicable;
}

void AcDbEntity::getEcs(AcGeMatrix3d& retVal) const { retVal = AcGeMatrix3d(); }

Adesk::Boolean AcDbEntity::worldDraw(AcGiWorldDraw* mode) { return subWorldDraw(mode); }
void AcDbEntity::viewportDraw(AcGiViewportDraw* mode) { subViewportDraw(mode); }
Adesk::UInt32 AcDbEntity::subSetAttributes(AcGiDrawableTraits* traits)
{
    if (traits == nullptr) return 0;
    traits->setColor(colorIndex());
    // A true colour goes to the primitives as itself, not as its nearest index.
    if (color().isByColor()) traits->setTrueColor(color().rgb());
    traits->setLayer(layerId());
    traits->setLineType(linetypeId());
    traits->setLineWeight(lineWeight());
    traits->setLineTypeScale(linetypeScale());
    traits->setThickness(0.0);
    traits->setFillType(kAcGiFillNever);
    traits->setSelectionMarker(0);
    return 0;
}
// The save type is ignored by default: the proxy graphics are what worldDraw produces.
void AcDbEntity::saveAs(AcGiWorldDraw* mode, AcDb::SaveType) { worldDraw(mode); }
void AcDbEntity::recordGraphicsModified(Adesk::Boolean setModified)
{
    // Does no more than assert write access; with setModified false the call has no effect.
    if (setModified) assertWriteEnabled();
}

Acad::ErrorStatus AcDbEntity::highlight(const AcDbFullSubentPath* subId, bool highlightAll) const
{
    return subHighlight(subId, highlightAll);
}
Acad::ErrorStatus AcDbEntity::unhighlight(const AcDbFullSubentPath* subId, bool highlightAll) const
{
    return subUnhighlight(subId, highlightAll);
}
// Records the state for the whole entity, whichever sub-entity path is passed. The flag is mutable
// because highlighting is a const operation that needs no write access.
Acad::ErrorStatus AcDbEntity::subHighlight(const AcDbFullSubentPath*, bool) const
{
    m_highlighted = true;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEntity::subUnhighlight(const AcDbFullSubentPath*, bool) const
{
    m_highlighted = false;
    return Acad::eOk;
}

// An entity has no extents until its class supplies them. boundingBoxIntersectWith relies on this
// status to refuse such entities.
Acad::ErrorStatus AcDbEntity::subGetGeomExtents(AcDbExtents&) const { return Acad::eInvalidExtents; }
Acad::ErrorStatus AcDbEntity::subTransformBy(const AcGeMatrix3d&) { return Acad::eNotApplicable; }

// Works on a clone, so this entity is not changed. On success the caller owns ent. If the
// transform is refused, as it is by the default subTransformBy, the clone is deleted and ent is
// null, so there is nothing to free.
Acad::ErrorStatus AcDbEntity::subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const
{
    ent = AcDbEntity::cast(clone());
    if (ent == nullptr) return Acad::eNotApplicable;
    Acad::ErrorStatus es = ent->transformBy(xform);
    if (es != Acad::eOk) {
        delete ent;
        ent = nullptr;
    }
    return es;
}

// subExplode: defined with the host geometry, db/geometry/AcDbExplodeByDrawing.cpp.

// subIntersectWith: defined with the host geometry, db/geometry/AcDbIntersect.cpp.

Acad::ErrorStatus AcDbEntity::boundingBoxIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType, const AcGePlane&,
                                                       AcArray<AcGePoint3d>& points, Adesk::GsMarker thisGsMarker,
                                                       Adesk::GsMarker otherGsMarker) const
{
    // The projection plane is not used: the boxes are compared in world coordinates, as in the
    // other form.
    return boundingBoxIntersectWith(ent, intType, points, thisGsMarker, otherGsMarker);
}

Acad::ErrorStatus AcDbEntity::boundingBoxIntersectWith(const AcDbEntity* ent, AcDb::Intersect,
                                                       AcArray<AcGePoint3d>& points, Adesk::GsMarker,
                                                       Adesk::GsMarker) const
{
    AcDbExtents a, b;
    if (ent == nullptr) return Acad::eNullEntityPointer;
    if (getGeomExtents(a) != Acad::eOk || ent->getGeomExtents(b) != Acad::eOk) return Acad::eInvalidExtents;
    // The overlap of two boxes runs from the larger of the minimums to the smaller of the maximums
    // on each axis. Boxes (0,0,0)-(4,4,0) and (2,1,0)-(6,3,0) give lo (2,1,0) and hi (4,3,0).
    const AcGePoint3d lo(std::max(a.minPoint().x, b.minPoint().x), std::max(a.minPoint().y, b.minPoint().y),
                         std::max(a.minPoint().z, b.minPoint().z));
    const AcGePoint3d hi(std::min(a.maxPoint().x, b.maxPoint().x), std::min(a.maxPoint().y, b.maxPoint().y),
                         std::min(a.maxPoint().z, b.maxPoint().z));
    // Separate boxes are a valid result with no points, not an error. Boxes that merely touch have
    // lo equal to hi on an axis and still pass.
    if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) return Acad::eOk;
    // Four points go round the overlap, the first two at its lower z and the last two at its upper
    // z. With the boxes above they are (2,1,0), (4,1,0), (4,3,0) and (2,3,0). They are added after
    // whatever the caller's array already holds.
    points.append(lo);
    points.append(AcGePoint3d(hi.x, lo.y, lo.z));
    points.append(hi);
    points.append(AcGePoint3d(lo.x, hi.y, hi.z));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::subGetOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&,
                                                const AcGePoint3d&, const AcGeMatrix3d&, AcArray<AcGePoint3d>&,
                                                AcDbIntArray&) const
{
    // Having no snap points is a normal answer, so the arrays stay as they were and the status is
    // eOk.
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::subGetGripPoints(AcArray<AcGePoint3d>&, AcDbIntArray&, AcDbIntArray&) const
{
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&)
{
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::subGetStretchPoints(AcArray<AcGePoint3d>& stretchPoints) const
{
    AcDbIntArray modes, ids;
    // Asks through the public getGripPoints, so an override of either form is respected. The snap
    // modes and ids have no place in the stretch protocol and are dropped.
    return getGripPoints(stretchPoints, modes, ids);
}

Acad::ErrorStatus AcDbEntity::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    // The indices refer to the list from subGetStretchPoints, which by default is the grip list. A
    // class that overrides one of the two must keep the other in step, or the wrong points will
    // move.
    return moveGripPointsAt(indices, offset);
}

Acad::ErrorStatus AcDbEntity::subGetSubentPathsAtGsMarker(int, Adesk::GsMarker, const AcGePoint3d&, const AcGeMatrix3d&,
                                                          int& numPaths, AcDbFullSubentPath*& subentPaths, int,
                                                          AcDbObjectId*) const
{
    // Both outputs are cleared before refusing, so a caller that ignores the status finds an empty
    // result and not stale values.
    numPaths = 0;
    subentPaths = nullptr;
    return Acad::eNotApplicable;
}

// The entity part of the record: layer and linetype by hard pointer, then the plain properties.
Acad::ErrorStatus AcDbEntity::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // The record has no field tags, so the order and width of these writes must match the reads in
    // dwgInFields exactly. A change to one side alone would shift everything that follows,
    // including the data of derived classes.
    filer->writeHardPointerId(m_layerId);
    filer->writeHardPointerId(m_linetypeId);
    filer->writeUInt32(m_color.color());
    filer->writeDouble(m_linetypeScale);
    filer->writeInt16(Adesk::Int16(m_lineWeight));
    filer->writeInt16(Adesk::Int16(m_visibility));
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbEntity::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    // Values are read into locals and stored only once the filer's status is good, so a failed
    // read leaves the entity's own properties as they were.
    AcDbHardPointerId layer, linetype;
    Adesk::UInt32 color = 0;
    double ltscale = 1.0;
    Adesk::Int16 weight = 0, visibility = 0;
    filer->readHardPointerId(&layer);
    filer->readHardPointerId(&linetype);
    filer->readUInt32(&color);
    filer->readDouble(&ltscale);
    filer->readInt16(&weight);
    filer->readInt16(&visibility);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_layerId = layer;
    m_linetypeId = linetype;
    m_color.setColor(color);
    m_linetypeScale = ltscale;
    m_lineWeight = acdbLineWeightFrom(weight);
    m_visibility = visibility ? AcDb::kInvisible : AcDb::kVisible;
    // The values came from the record, so appending must not replace them with the database's
    // current ones.
    m_propertiesSet = kAllSet;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::dxfOutFields(AcDbDxfFiler* filer) const
{
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    // dxfInFields refuses the record without this marker, so it must come before the other groups
    // of this class.
    filer->writeString(AcDb::kDxfSubclass, L"AcDbEntity");
    ACHAR* layerName = recordName(m_layerId, L"0");
    filer->writeString(AcDb::kDxfLayerName, layerName);
    acutDelString(layerName);
    // ByLayer is the exchange format's default and is left out.
    const AcDbDatabase* db = database();
    if (!m_linetypeId.isNull() && !(db && m_linetypeId == db->byLayerLinetype())) {
        ACHAR* ltName = recordName(m_linetypeId, L"ByLayer");
        filer->writeString(AcDb::kDxfLinetypeName, ltName);
        acutDelString(ltName);
    }
    // A true colour is written twice: first as an index for readers that know nothing else, then
    // as RGB. The RGB group comes second so that dxfInFields, which applies groups as they arrive,
    // ends up with the exact colour.
    if (!m_color.isByLayer()) filer->writeInt16(AcDb::kDxfColor, Adesk::Int16(m_color.colorIndex()));
    if (m_color.isByColor()) filer->writeInt32(AcDb::kDxfColorRGB, Adesk::Int32(m_color.rgb()));
    if (m_lineWeight != AcDb::kLnWtByLayer) filer->writeInt16(AcDb::kDxfLineWeight, Adesk::Int16(m_lineWeight));
    if (m_linetypeScale != 1.0) filer->writeDouble(AcDb::kDxfLinetypeScale, m_linetypeScale);
    if (m_visibility == AcDb::kInvisible) filer->writeInt16(AcDb::kDxfVisibility, 1);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbEntity::dxfInFields(AcDbDxfFiler* filer)
{
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    // Moves past the marker on success. Without it the groups cannot be assigned to this class, so
    // reading stops before a property is touched.
    if (!filer->atSubclassData(L"AcDbEntity")) return Acad::eBadDxfSequence;
    AcDbDatabase* db = filer->database() ? filer->database() : resolvingDb(this);
    // What the record leaves out is the exchange format's default, not the current value.
    m_propertiesSet = kAllSet;
    resbuf rb;
    while (filer->readItem(&rb) == Acad::eOk) {
        switch (rb.restype) {
            case AcDb::kDxfLayerName: {
                AcDbObjectId id =
                    db ? lookUp<AcDbLayerTable>(db, db->layerTableId(), rb.resval.rstring) : AcDbObjectId();
                // A name that is not in the table is passed over without an error, and the entity
                // keeps the layer id it had.
                if (!id.isNull()) m_layerId = id;
                break;
            }
            case AcDb::kDxfLinetypeName: {
                AcDbObjectId id =
                    db ? lookUp<AcDbLinetypeTable>(db, db->linetypeTableId(), rb.resval.rstring) : AcDbObjectId();
                if (!id.isNull()) m_linetypeId = id;
                break;
            }
            case AcDb::kDxfColor:
                // The sign is dropped before the value becomes unsigned, so -5 is read as index 5;
                // a direct cast would give 65531.
                m_color.setColorIndex(Adesk::UInt16(rb.resval.rint < 0 ? -rb.resval.rint : rb.resval.rint));
                break;
            case AcDb::kDxfColorRGB: m_color.setRGB(Adesk::UInt32(rb.resval.rlong)); break;
            case AcDb::kDxfLineWeight: m_lineWeight = acdbLineWeightFrom(rb.resval.rint); break;
            case AcDb::kDxfLinetypeScale: m_linetypeScale = rb.resval.rreal; break;
            case AcDb::kDxfVisibility: m_visibility = rb.resval.rint ? AcDb::kInvisible : AcDb::kVisible; break;
            // These groups are accepted but not kept. They need their own cases because the
            // default case would take them for the end of the entity's part and leave later common
            // properties unread.
            case 67:
            case 410:
            case 347:
            case 348:
            case 380:
            case 390:
            case 284:
            case 440:
            case 430: break;
            case 92:
            case 160:
            case 310:
                // Proxy graphics: a proxy keeps them with its other groups; a class of its own draws itself anew.
                if (isAProxy()) {
                    filer->pushBackItem();
                    return filer->filerStatus();
                }
                break;
            // An unlisted group, such as the next subclass marker, belongs to the derived class.
            // It is pushed back so that the derived dxfInFields, which calls this one first, finds
            // it as its next item.
            default: filer->pushBackItem(); return filer->filerStatus();
        }
    }
    return filer->filerStatus();
}
