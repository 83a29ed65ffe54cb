/*
 * Places a block definition in a drawing by position, scale, rotation and plane normal, and owns
 * the attributes attached to that placement. blockTransform turns the stored values into one
 * matrix, which drawing, measuring and exploding apply to the definition's entities;
 * setBlockTransform goes the other way, and subTransformBy chains the two. The definition is
 * looked up by id for each walk, while the attributes are held by pointer in world coordinates and
 * handled apart from it. Filing uses a fixed field order that the matching reader repeats.
 */
#include "db/AcDbBlockReference.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbTexts.h"
#include "db/entities/internal/CurveMath.h"
#include "db/entities/internal/SymbolNames.h"
#include "db/internal/DbImpl.h"
#include "db/internal/HostClass.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiWorldDraw.h"
#include "sys/hostonly/DeepCalls.h"

#include <cmath>

using namespace hostdb::curve;

ACDB_HOST_CLASS_MEMBERS(AcDbBlockReference, AcDbEntity, ACRX_T("INSERT"), ACDB_HOST_CONSTRUCTOR(AcDbBlockReference));

AcDbBlockReference::AcDbBlockReference() = default;
AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRec)
    : m_block(blockTableRec), m_position(position)
{}
AcDbBlockReference::~AcDbBlockReference() { clearAttributes(); }

void AcDbBlockReference::clearAttributes()
{
    // The list holds owning pointers, so the objects must be deleted before the list is emptied.
    // Pointers that attributeAt gave out earlier are dead after this.
    for (AcDbAttribute* a : m_attributes) delete a;
    m_attributes.clear();
}

AcDbObjectId AcDbBlockReference::blockTableRecord() const
{
    assertReadEnabled();
    return m_block;
}
AcGePoint3d AcDbBlockReference::position() const
{
    assertReadEnabled();
    return m_position;
}
AcGeScale3d AcDbBlockReference::scaleFactors() const
{
    assertReadEnabled();
    return m_scale;
}
double AcDbBlockReference::rotation() const
{
    assertReadEnabled();
    return m_rotation;
}
AcGeVector3d AcDbBlockReference::normal() const
{
    assertReadEnabled();
    return m_normal;
}

// The id is stored without a check. One that leads to no block record shows up later as an empty
// walk in forEachBlockEntity.
Acad::ErrorStatus AcDbBlockReference::setBlockTableRecord(AcDbObjectId id)
{
    assertWriteEnabled();
    m_block = id;
    // A reference outside a database does not move the epoch here; the two filing readers move it
    // without this test.
    if (database() != nullptr) hostdb::bumpReferenceEpoch();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setPosition(const AcGePoint3d& pt)
{
    // Bad input is refused before the write assertion, so a rejected call neither changes the
    // object nor reports a change. The other setters that check their input keep the same order.
    if (!usable(pt)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_position = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setScaleFactors(const AcGeScale3d& scale)
{
    // A zero on any axis would flatten the block and leave a matrix that cannot be inverted.
    // Negative factors pass, since they express mirroring.
    for (int i = 0; i < 3; ++i)
        if (!usable(scale[i]) || scale[i] == 0.0) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_scale = scale;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setRotation(double angle)
{
    if (!usable(angle)) return Acad::eInvalidInput;
    assertWriteEnabled();
    // In radians. dxfInFields passes its angle through the same call, so both routes store it in
    // the same form.
    m_rotation = normalizeAngle(angle);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setNormal(const AcGeVector3d& n)
{
    if (!usable(n) || n.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_normal = n.normal();
    return Acad::eOk;
}

namespace {
// Falls back to the world origin when the id leads to no block record, so blockTransform still
// gives a matrix for a reference without a definition.
AcGePoint3d blockOrigin(AcDbObjectId block)
{
    const AcDbBlockTableRecord* rec = AcDbBlockTableRecord::cast(acdbObjectOf(block));
    if (rec == nullptr) return AcGePoint3d::kOrigin;
    AcDbObjectAccess::ScopedRead read(rec);
    return rec->origin();
}

// Calls fn with each live entity of the block definition, readable for the call.
template <class F>
void forEachBlockEntity(AcDbObjectId block, F fn)
{
    // Without a record fn is not called at all. fn returns true to go on and false to end the
    // walk, as subWorldDraw does on an aborted regen and subExplode on a piece it cannot
    // transform.
    const AcDbBlockTableRecord* rec = AcDbBlockTableRecord::cast(acdbObjectOf(block));
    if (rec == nullptr) return;
    AcDbObjectAccess::ScopedRead readRec(rec);
    for (const AcDbObjectId& id : rec->entityIds()) {
        AcDbEntity* ent = AcDbEntity::cast(acdbObjectOf(id));
        if (ent == nullptr || id.isErased()) continue;
        AcDbObjectAccess::ScopedRead read(ent);
        if (!fn(ent)) break;
    }
}
}  // namespace

AcGeMatrix3d AcDbBlockReference::blockTransform() const
{
    assertReadEnabled();
    // Read from right to left: take off the block origin, scale, rotate about Z, tilt into the
    // plane, move to the position. With block origin (1,0,0), scale 2, rotation 90 degrees, normal
    // Z and position (10,0,0), the block point (3,0,0) goes to (2,0,0), (4,0,0), (0,4,0) and ends
    // at (10,4,0). Changing the order changes the result, and setBlockTransform depends on it.
    return AcGeMatrix3d::translation(m_position.asVector()) * AcGeMatrix3d::planeToWorld(m_normal) *
           AcGeMatrix3d::rotation(m_rotation, AcGeVector3d::kZAxis) * AcGeMatrix3d::scaling(m_scale) *
           AcGeMatrix3d::translation(-blockOrigin(m_block).asVector());
}

// Splits a matrix into the stored values: axis lengths become the scale, the z axis the normal,
// the x direction the rotation. The checks come first, so a refused matrix leaves the reference as
// it was.
Acad::ErrorStatus AcDbBlockReference::setBlockTransform(const AcGeMatrix3d& xform)
{
    AcGePoint3d o;
    AcGeVector3d x, y, z;
    xform.getCoordSystem(o, x, y, z);
    // A collapsed axis would give a zero scale, which setScaleFactors refuses too, and for x a
    // division by zero below.
    if (x.isZeroLength() || y.isZeroLength() || z.isZeroLength()) return Acad::eInvalidInput;
    if (!x.isPerpendicularTo(y, AcGeTol()) || !x.isPerpendicularTo(z, AcGeTol())) return Acad::eInvalidInput;
    assertWriteEnabled();
    const AcGeVector3d n = z.normal();
    double sx = x.length();
    const double sy = y.length(), sz = z.length();
    AcGeVector3d xdir = x / sx;
    // A mirroring matrix becomes a negative x scale.
    if (x.crossProduct(y).dotProduct(z) < 0) {
        // Lengths are not negative, so the mirroring would be lost without this flip. Axes
        // (-1,0,0), (0,1,0), (0,0,1) have a triple product of -1: sx becomes -1 and xdir becomes
        // (1,0,0).
        sx = -sx;
        xdir = -xdir;
    }
    m_normal = n;
    m_scale = AcGeScale3d(sx, sy, sz);
    // Must use xdir after the flip, because the angle has to fit the signed x scale.
    m_rotation = ocsAngle(n, xdir);
    // blockTransform moves the block origin to zero first, so the position is the place where
    // xform sends that origin, not simply the translation part of xform.
    m_position = xform * blockOrigin(m_block);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbAttribute* pAttr)
{
    AcDbObjectId id;
    return appendAttribute(id, pAttr);
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbObjectId& attributeId, AcDbAttribute* pAttr)
{
    // The id stays null on success as well: the attribute is kept by pointer and gets no id here.
    attributeId = AcDbObjectId::kNull;
    if (pAttr == nullptr) return Acad::eNullObjectPointer;
    // An attribute with an id already belongs to a database and must not get this reference as a
    // second owner.
    if (!pAttr->objectId().isNull()) return Acad::eAlreadyInDb;
    assertWriteEnabled();
    // From here on the reference owns pAttr and deletes it. After an error return it is still the
    // caller's.
    m_attributes.push_back(pAttr);
    return Acad::eOk;
}

// A writer may change the attributes handed out: the reference is filed for undo first.
void AcDbBlockReference::fileAttributesForUndo() const
{
    // Filing happens only for a persistent reference already open for write; under a read open the
    // attributes go out without it. The cast is needed because the accessors that call this are
    // const.
    if (isPersistent() && isWriteEnabled()) const_cast<AcDbBlockReference*>(this)->assertWriteEnabled(true, false);
}

AcDbObjectIterator* AcDbBlockReference::attributeIterator() const
{
    assertReadEnabled();
    fileAttributesForUndo();
    // The iterator gets a new list of the same pointers: attributes appended later are missing
    // from it, but changes made through it reach the reference's own attributes.
    return new AcDbObjectIterator(std::vector<AcDbEntity*>(m_attributes.begin(), m_attributes.end()));
}

std::vector<AcDbEntity*> AcDbBlockReference::subEntities() const
{
    return std::vector<AcDbEntity*>(m_attributes.begin(), m_attributes.end());
}

AcDbAttribute* AcDbBlockReference::attributeAt(int index) const
{
    assertReadEnabled();
    fileAttributesForUndo();
    // An index below 0 or past the last attribute gives null, so callers have to test the result.
    return index >= 0 && index < int(m_attributes.size()) ? m_attributes[index] : nullptr;
}

Acad::ErrorStatus AcDbBlockReference::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    plane.set(m_position, m_normal);
    planarity = AcDb::kPlanar;
    return Acad::eOk;
}

Adesk::Boolean AcDbBlockReference::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    // The matrix covers the definition's entities only. An aborted regen just ends the walk, so
    // the pop below still runs and the transform stack stays balanced.
    mode->geometry().pushModelTransform(blockTransform());
    forEachBlockEntity(m_block, [&](AcDbEntity* ent) {
        // Attribute definitions are the block's template; the reference shows its attributes instead.
        if (!AcDbAttributeDefinition::cast(ent)) mode->geometry().draw(ent);
        return !mode->regenAbort();
    });
    mode->geometry().popModelTransform();
    // Attributes already lie in world coordinates; drawn before the pop they would be moved a
    // second time.
    for (AcDbAttribute* a : m_attributes) mode->geometry().draw(a);
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbBlockReference::subTransformBy(const AcGeMatrix3d& xform)
{
    // The new placement is worked out on a scratch reference, so a matrix that setBlockTransform
    // refuses leaves this one untouched. The scratch object needs the same block, because the
    // position is derived from the block's origin.
    AcDbBlockReference probe;
    probe.m_block = m_block;
    Acad::ErrorStatus es = probe.setBlockTransform(xform * blockTransform());
    if (es != Acad::eOk) return es;
    assertWriteEnabled();
    m_position = probe.m_position;
    m_scale = probe.m_scale;
    m_rotation = probe.m_rotation;
    m_normal = probe.m_normal;
    // The attributes take xform alone and not the block matrix, since their coordinates are world
    // coordinates.
    for (AcDbAttribute* a : m_attributes) a->transformBy(xform);
    return Acad::eOk;
}

namespace {
int g_extentsLevel = 0;  // of references inside references being measured
}  // namespace

Acad::ErrorStatus AcDbBlockReference::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    const AcGeMatrix3d m = blockTransform();
    bool any = false;
    // One guard spans the whole walk and its level goes with each measuring call. A reference
    // inside the block comes back into this method through getGeomExtents, and the shared counter
    // is what tells the depths apart.
    const hostsys::NestingLevel level(g_extentsLevel);
    forEachBlockEntity(m_block, [&](AcDbEntity* ent) {
        if (AcDbAttributeDefinition::cast(ent)) return true;
        AcDbExtents e;
        Acad::ErrorStatus es = Acad::eOk;
        hostsys::callAtLevel(level.level(), [&] { es = ent->getGeomExtents(e); });
        if (es == Acad::eOk) {
            // Boxes are measured in block coordinates. With the block origin at zero, no scaling
            // and no rotation, a box from (0,0,0) to (2,1,0) placed at (10,0,0) is added as
            // (10,0,0) to (12,1,0).
            e.transformBy(m);
            extents.addExt(e);
            any = true;
        }
        return true;
    });
    for (const AcDbAttribute* a : m_attributes) {
        AcDbExtents e;
        if (!a->isInvisible() && a->getGeomExtents(e) == Acad::eOk) {
            extents.addExt(e);
            any = true;
        }
    }
    // A reference with nothing measurable, such as one to an empty block, still reports a box: the
    // single point of its position.
    if (!any) extents.addPoint(m_position);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    const AcGeMatrix3d m = blockTransform();
    Acad::ErrorStatus result = Acad::eOk;
    forEachBlockEntity(m_block, [&](AcDbEntity* ent) {
        // The copy takes the transform, not the entity itself, because other references share the
        // definition.
        AcDbEntity* copy = AcDbEntity::cast(ent->clone());
        if (copy == nullptr) return true;
        if (copy->transformBy(m) != Acad::eOk) {
            // A piece that cannot take the transform (an arc under a non-uniform scale) stops the explode.
            delete copy;
            result = Acad::eNotApplicable;
            return false;
        }
        // Copies in the set are the caller's to delete or to add to a database.
        entitySet.append(copy);
        return true;
    });
    if (result != Acad::eOk) return result;
    for (const AcDbAttribute* a : m_attributes) {
        if (a->isInvisible()) continue;
        // Each visible attribute turns into plain text carrying its value, placement and
        // properties. It is already in world coordinates, so m is not applied.
        AcDbText* t = new AcDbText(a->position(), a->textStringConst(), a->textStyle(), a->height(), a->rotation());
        t->setAlignmentPoint(a->alignmentPoint());
        t->setHorizontalMode(a->horizontalMode());
        t->setVerticalMode(a->verticalMode());
        t->setWidthFactor(a->widthFactor());
        t->setOblique(a->oblique());
        t->setNormal(a->normal());
        t->setPropertiesFrom(a);
        entitySet.append(t);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents)
{
    // The attributes follow only when the reference itself took the colour, so a refused colour
    // does not reach them.
    Acad::ErrorStatus es = AcDbEntity::setColorIndex(color, doSubents);
    if (es == Acad::eOk && doSubents)
        for (AcDbAttribute* a : m_attributes) a->setColorIndex(color);
    return es;
}

Acad::ErrorStatus AcDbBlockReference::setLayer(const ACHAR* newVal, Adesk::Boolean doSubents, bool allowHiddenLayer)
{
    // The base call resolves the name first; the attributes are then given the resulting layer id,
    // which keeps them on the same layer as the reference.
    Acad::ErrorStatus es = AcDbEntity::setLayer(newVal, doSubents, allowHiddenLayer);
    if (es == Acad::eOk && doSubents)
        for (AcDbAttribute* a : m_attributes) a->setLayer(layerId(), false, allowHiddenLayer);
    return es;
}

Acad::ErrorStatus AcDbBlockReference::adoptSubEntity(AcDbEntity* entity)
{
    // The cast gives null for anything but an attribute, which then stays with the caller. An
    // accepted one changes owner in appendAttribute.
    AcDbAttribute* a = AcDbAttribute::cast(entity);
    return a ? appendAttribute(a) : Acad::eWrongObjectType;
}

Acad::ErrorStatus AcDbBlockReference::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // dwgInFields reads back in this same order, so a field added or moved here has to be added or
    // moved there too. The attributes go inline after their count.
    filer->writeHardPointerId(AcDbHardPointerId(m_block));
    filer->writePoint3d(m_position);
    filer->writeScale3d(m_scale);
    filer->writeDouble(m_rotation);
    filer->writeVector3d(m_normal);
    filer->writeInt32(Adesk::Int32(m_attributes.size()));
    for (const AcDbAttribute* a : m_attributes) {
        es = a->dwgOutFields(filer);
        if (es != Acad::eOk) return es;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbBlockReference::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    AcDbHardPointerId block;
    filer->readHardPointerId(&block);
    m_block = block;
    // m_block has just been replaced, so the epoch moves now, even if a later field fails to read.
    hostdb::bumpReferenceEpoch();
    filer->readPoint3d(&m_position);
    filer->readScale3d(&m_scale);
    filer->readDouble(&m_rotation);
    filer->readVector3d(&m_normal);
    Adesk::Int32 n = 0;
    filer->readInt32(&n);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // 1 << 20 is 1,048,576. A damaged count is stopped before the loop starts to allocate, and the
    // filer is given the error so that later status checks see it.
    if (n < 0 || n > (1 << 20)) {
        filer->setFilerStatus(Acad::eInvalidInput);
        return Acad::eInvalidInput;
    }
    // Dropped only once the count has passed, so a refused count leaves the old attributes in
    // place.
    clearAttributes();
    for (Adesk::Int32 i = 0; i < n; ++i) {
        AcDbAttribute* a = new AcDbAttribute();
        es = a->dwgInFields(filer);
        if (es != Acad::eOk) {
            // The failed attribute is not in the list yet, so nothing else would delete it. Those
            // read before it stay with the reference.
            delete a;
            return es;
        }
        m_attributes.push_back(a);
    }
    return Acad::eOk;
}

// The block goes by name; the position is in the reference's object coordinates.
Acad::ErrorStatus AcDbBlockReference::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbBlockReference"));
    if (!m_attributes.empty()) filer->writeInt16(AcDb::kDxfHasSubentities, 1);
    filer->writeString(AcDb::kDxfBlockName, hostdb::names::nameOf(m_block, L"").c_str());
    filer->writePoint3d(AcDb::kDxfXCoord, AcGeMatrix3d::worldToPlane(m_normal) * m_position);
    // Default values are left out. The reader leaves a member alone when its code is absent, so a
    // newly made object keeps its default.
    if (m_scale.sx != 1.0) filer->writeDouble(AcDb::DxfCode(41), m_scale.sx);
    if (m_scale.sy != 1.0) filer->writeDouble(AcDb::DxfCode(42), m_scale.sy);
    if (m_scale.sz != 1.0) filer->writeDouble(AcDb::DxfCode(43), m_scale.sz);
    if (m_rotation != 0.0) filer->writeDouble(AcDb::kDxfAngle, m_rotation * 180 / AcGe::kPi);
    if (m_normal != AcGeVector3d::kZAxis) filer->writeVector3d(AcDb::kDxfNormalX, m_normal);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbBlockReference::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(ACRX_T("AcDbBlockReference"))) return Acad::eBadDxfSequence;
    // Held in object coordinates until the loop ends: code 210 may come after code 10, and the
    // conversion needs the final normal.
    AcGePoint3d pos;
    std::wstring name;
    resbuf rb;
    while (filer->readItem(&rb) == Acad::eOk) {
        const double* p = rb.resval.rpoint;
        switch (rb.restype) {
            case 2: name = rb.resval.rstring ? rb.resval.rstring : L""; break;
            case 10: pos.set(p[0], p[1], p[2]); break;
            case 41: m_scale.sx = rb.resval.rreal; break;
            case 42: m_scale.sy = rb.resval.rreal; break;
            case 43: m_scale.sz = rb.resval.rreal; break;
            case 50: m_rotation = normalizeAngle(rb.resval.rreal * AcGe::kPi / 180); break;
            case 210: m_normal.set(p[0], p[1], p[2]); break;
            default: break;
        }
    }
    m_block = hostdb::names::idOf(filer->database(), hostdb::names::Table::kBlock, name);
    hostdb::bumpReferenceEpoch();
    if (m_block.isNull())
        return filer->setError(Acad::eInvalidBlockName, ACRX_T("块参照引用了未定义的块 \"%ls\""), name.c_str());
    // A zero normal cannot be normalized, so Z takes its place first. Only then is the normal fit
    // for converting the position.
    if (m_normal.isZeroLength()) m_normal = AcGeVector3d::kZAxis;
    m_normal.normalize();
    m_position = AcGeMatrix3d::planeToWorld(m_normal) * pos;
    return Acad::eOk;
}
