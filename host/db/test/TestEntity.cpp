/*
 * Implements the database tests' own entity and object classes: their registration, their reading
 * and writing, undo, transforms and drawing. The field methods call the base class first and then
 * handle their own values in a fixed order, so the reading and writing of one format must change
 * together. Drawing files carry the full state of the entity, while DXF carries only its version.
 * Call registerTestClasses before creating these classes by name or reading them from a file.
 */
#include "db/test/TestEntity.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiWorldDraw.h"

ACRX_DXF_DEFINE_MEMBERS(DbTestEntity, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, TESTENTITY, DbTests)
ACRX_DXF_DEFINE_MEMBERS(DbDrawnEntity, DbTestEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, TESTDRAWN, DbTests)
ACRX_DXF_DEFINE_MEMBERS(DbTestObject, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, TESTOBJECT, DbTests)

Adesk::UInt16 DbTestEntity::s_writeVersion = DbTestEntity::kVersion;

void registerTestClasses()
{
    // The static's initializer runs on the first call only, so tests may call this freely. The
    // base DbTestEntity registers before DbDrawnEntity, and the hierarchy is linked once all three
    // are known.
    static const bool once = [] {
        DbTestEntity::rxInit();
        DbTestObject::rxInit();
        DbDrawnEntity::rxInit();
        acrxBuildClassHierarchy();
        return true;
    }();
    (void)once;
}

Acad::ErrorStatus DbTestEntity::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // Writes the settable version instead of kVersion so that a test can produce a record from the
    // future: with 3 set, dwgInFields finds 3 > 2 and answers eMakeMeProxy.
    filer->writeUInt16(s_writeVersion);
    filer->writePoint3d(m_at);
    filer->writeInt32(m_value);
    filer->writeString(m_label.c_str());
    filer->writeSoftPointerId(m_link);
    return filer->filerStatus();
}

void DbTestEntity::addToValue(int delta)
{
    // The first argument turns off the automatic undo copy of the whole object, as a delta is
    // recorded instead; the second keeps the change counted as a modification.
    assertWriteEnabled(false, true);
    if (AcDbDwgFiler* undo = undoFiler()) {
        // The class descriptor goes first, because it tells which class's applyPartialUndo must
        // interpret the data that follows.
        undo->writeAddress(desc());
        undo->writeInt32(delta);
    }
    m_value += delta;
}

Acad::ErrorStatus DbTestEntity::applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj)
{
    // Records of other classes belong to the base. When the record is ours, the caller has already
    // consumed the descriptor, so only the delta is left to read.
    if (classObj != desc()) return AcDbEntity::applyPartialUndo(undoFiler, classObj);
    Adesk::Int32 delta = 0;
    undoFiler->readInt32(&delta);
    // Undoing goes through addToValue so that the reversal can itself be recorded for redo. With
    // value 5 and delta 3 the value became 8; undo adds -3 to return to 5, and undoing that record
    // adds 3 again.
    addToValue(-delta);
    return undoFiler->filerStatus();
}

Acad::ErrorStatus DbTestEntity::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    Adesk::UInt16 version = 0;
    filer->readUInt16(&version);
    // Must come before any field is read, since a newer record may be laid out differently. The
    // members keep their values in that case.
    if (version > kVersion) return Acad::eMakeMeProxy;
    filer->readPoint3d(&m_at);
    filer->readInt32(&m_value);
    filer->readString(m_label);
    AcDbSoftPointerId link;
    filer->readSoftPointerId(&link);
    m_link = link;
    return filer->filerStatus();
}

Acad::ErrorStatus DbTestEntity::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"DbTestEntity");
    filer->writeInt16(AcDb::kDxfInt16, Adesk::Int16(kVersion));
    return Acad::eOk;
}

Acad::ErrorStatus DbTestEntity::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    // Without this class's subclass section there is nothing to read, so the filer's own status is
    // the answer.
    if (es != Acad::eOk || !filer->atSubclassData(L"DbTestEntity")) return filer->filerStatus();
    resbuf rb;
    filer->readItem(&rb);
    if (rb.restype != AcDb::kDxfInt16) {
        // The unexpected item is put back so that it is not lost to whoever reads next.
        filer->pushBackItem();
        filer->setError(Acad::eInvalidDxfCode, L"nError: expected object version group code %d", AcDb::kDxfInt16);
        return filer->filerStatus();
    }
    return rb.resval.rint > kVersion ? Acad::eMakeMeProxy : filer->filerStatus();
}

Acad::ErrorStatus DbTestEntity::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    // Only the point moves; the value, which DbDrawnEntity uses as a length along x, is not
    // scaled.
    m_at = xform * m_at;
    return Acad::eOk;
}

Acad::ErrorStatus DbTestEntity::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    // The box has no size: both corners are the point itself, whatever a derived class draws
    // around it.
    extents = AcDbExtents(m_at, m_at);
    return Acad::eOk;
}

Acad::ErrorStatus DbTestObject::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeDouble(m_number);
    return filer->filerStatus();
}

Acad::ErrorStatus DbTestObject::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    filer->readDouble(&m_number);
    return filer->filerStatus();
}

void DbTestObject::modified(const AcDbObject*) { ++modifiedCount; }

Adesk::Boolean DbDrawnEntity::subWorldDraw(AcGiWorldDraw* wd)
{
    assertReadEnabled();
    const AcGePoint3d at = this->at();
    AcGiWorldGeometry& g = wd->geometry();
    // With the point at (1, 2, 0) and value 5, the line ends at (6, 2, 0).
    const AcGePoint3d line[2] = {at, at + AcGeVector3d(value(), 0, 0)};
    g.polyline(2, line);
    g.circle(at, 1.0, AcGeVector3d::kZAxis);
    // The sweep is a quarter turn in radians, starting on the x axis.
    g.circularArc(at, 2.0, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.5707963267948966);
    if (!label().empty()) g.text(at, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 2.5, 1.0, 0.0, label().c_str());
    // Traits apply to what is drawn after them, so colour and fill reach the triangle but not the
    // shapes above.
    wd->subEntityTraits().setColor(3);
    wd->subEntityTraits().setFillType(kAcGiFillAlways);
    const AcGePoint3d triangle[3] = {at, at + AcGeVector3d(1, 0, 0), at + AcGeVector3d(0, 1, 0)};
    g.polygon(3, triangle);
    // True tells the host that the drawing is complete and no pass per viewport is needed.
    return Adesk::kTrue;
}
