/*
 * Implements the state of a layer and its filing to DWG and DXF. The accessors assert read or
 * write access before they touch a member, and the setters that can refuse a value do so before
 * that assertion, so a refused call changes nothing. Erasing depends on isInUse, which scans the
 * database for entities on the layer. The DWG pair files the fields in a fixed order that both
 * sides must share, while the DXF pair works by group code and files the linetype by name instead
 * of by id.
 */
#include "db/AcDbLayerTableRecord.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbEntity.h"
#include "db/AcDbTableRecords.h"
#include "db/internal/DbImpl.h"
#include "db/internal/EnumValues.h"

AcDbLayerTableRecord::AcDbLayerTableRecord() { m_color.setColorIndex(7); }
AcDbLayerTableRecord::~AcDbLayerTableRecord() = default;

bool AcDbLayerTableRecord::isOff() const
{
    assertReadEnabled();
    return m_off;
}
void AcDbLayerTableRecord::setIsOff(bool off)
{
    assertWriteEnabled();
    m_off = off;
}
bool AcDbLayerTableRecord::isFrozen() const
{
    assertReadEnabled();
    return m_frozen;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsFrozen(bool frozen)
{
    // Only freezing is checked; thawing goes through even for the current layer. A record that is
    // not in a database has no current layer to compare with, so it skips the test.
    if (frozen && database() && database()->clayer() == objectId()) return Acad::eInvalidLayer;
    assertWriteEnabled();
    m_frozen = frozen;
    return Acad::eOk;
}

bool AcDbLayerTableRecord::isLocked() const
{
    assertReadEnabled();
    return m_locked;
}
void AcDbLayerTableRecord::setIsLocked(bool locked)
{
    assertWriteEnabled();
    m_locked = locked;
}
bool AcDbLayerTableRecord::isPlottable() const
{
    assertReadEnabled();
    return m_plottable;
}
Acad::ErrorStatus AcDbLayerTableRecord::setIsPlottable(bool plot)
{
    assertWriteEnabled();
    m_plottable = plot;
    return Acad::eOk;
}
bool AcDbLayerTableRecord::isHidden() const
{
    assertReadEnabled();
    return m_hidden;
}
Acad::ErrorStatus AcDbLayerTableRecord::setIsHidden(bool hidden)
{
    assertWriteEnabled();
    m_hidden = hidden;
    return Acad::eOk;
}
bool AcDbLayerTableRecord::VPDFLT() const
{
    assertReadEnabled();
    return m_vpdflt;
}
void AcDbLayerTableRecord::setVPDFLT(bool frozen)
{
    assertWriteEnabled();
    m_vpdflt = frozen;
}
AcCmColor AcDbLayerTableRecord::color() const
{
    assertReadEnabled();
    return m_color;
}
void AcDbLayerTableRecord::setColor(const AcCmColor& color)
{
    assertWriteEnabled();
    m_color = color;
}
AcDbObjectId AcDbLayerTableRecord::linetypeObjectId() const
{
    assertReadEnabled();
    return m_linetype;
}

Acad::ErrorStatus AcDbLayerTableRecord::setLinetypeObjectId(AcDbObjectId id)
{
    // A null id and the id of some other object both fail the cast, and isNull then picks the
    // error the caller gets.
    if (AcDbLinetypeTableRecord::cast(acdbObjectOf(id)) == nullptr)
        return id.isNull() ? Acad::eNullObjectId : Acad::eWrongObjectType;
    assertWriteEnabled();
    m_linetype = id;
    return Acad::eOk;
}

AcDb::LineWeight AcDbLayerTableRecord::lineWeight() const
{
    assertReadEnabled();
    return m_lineWeight;
}
Acad::ErrorStatus AcDbLayerTableRecord::setLineWeight(AcDb::LineWeight weight)
{
    // ByLayer and ByBlock defer to a layer or a block, and the layer is where ByLayer ends up, so
    // neither can be its own weight. kLnWtByLwDefault is accepted and is the initial value.
    if (weight == AcDb::kLnWtByLayer || weight == AcDb::kLnWtByBlock) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_lineWeight = weight;
    return Acad::eOk;
}
const ACHAR* AcDbLayerTableRecord::description() const
{
    assertReadEnabled();
    return m_description.c_str();
}
Acad::ErrorStatus AcDbLayerTableRecord::setDescription(const ACHAR* d)
{
    assertWriteEnabled();
    // A null pointer clears the description; building a std::wstring from null would be undefined.
    m_description = d ? d : L"";
    return Acad::eOk;
}

bool AcDbLayerTableRecord::isInUse() const
{
    assertReadEnabled();
    AcDbDatabase* db = database();
    if (db == nullptr) return false;
    // The current layer counts as used even with no entity on it, and testing it first saves the
    // scan below.
    if (db->clayer() == objectId()) return true;
    // Walks every stub of the database and stops at the first entity that is not erased and lies
    // on this layer. An unused layer costs a full pass, so calling this for many layers in a large
    // drawing is slow.
    for (auto& [handle, stub] : db->impl().stubs) {
        auto* ent = AcDbEntity::cast(stub->obj);
        if (ent && !stub->erased) {
            AcDbObjectAccess::ScopedRead read(ent);
            if (ent->layerId() == objectId()) return true;
        }
    }
    return false;
}

Acad::ErrorStatus AcDbLayerTableRecord::subErase(Adesk::Boolean erasing)
{
    AcDbDatabase* db = database();
    // Only erasing is guarded, so unerasing is allowed. The cheap comparison with layer zero comes
    // before isInUse, which may scan the whole database.
    if (erasing && db && (db->layerZero() == objectId() || isInUse())) return Acad::eCannotBeErasedByCaller;
    return Acad::eOk;
}

namespace {
Adesk::UInt32 packFlags(bool a, bool b, bool c, bool d, bool e, bool f)
{
    // The first argument lands in bit 0 and the last in bit 5. A layer that is off, locked and
    // plottable gives 1 + 4 + 8 = 13; a new one, plottable only, gives 8. The masks in dwgInFields
    // must follow the same order.
    return Adesk::UInt32(a) | Adesk::UInt32(b) << 1 | Adesk::UInt32(c) << 2 | Adesk::UInt32(d) << 3 |
           Adesk::UInt32(e) << 4 | Adesk::UInt32(f) << 5;
}
}  // namespace

Acad::ErrorStatus AcDbLayerTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // The order and widths of these writes are the file format: dwgInFields reads the same five
    // values in the same sequence, so a change here needs the matching change there.
    filer->writeUInt32(packFlags(m_off, m_frozen, m_locked, m_plottable, m_hidden, m_vpdflt));
    filer->writeUInt32(m_color.color());
    filer->writeHardPointerId(m_linetype);
    filer->writeInt16(Adesk::Int16(m_lineWeight));
    filer->writeString(m_description.c_str());
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLayerTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    Adesk::UInt32 flags = 0, color = 0;
    AcDbHardPointerId linetype;
    Adesk::Int16 weight = 0;
    std::wstring description;
    filer->readUInt32(&flags);
    filer->readUInt32(&color);
    filer->readHardPointerId(&linetype);
    filer->readInt16(&weight);
    filer->readString(description);
    // Everything is read into locals first, so a filer error at any of the five reads leaves this
    // class's members as they were.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_off = flags & 1;
    m_frozen = flags & 2;
    m_locked = flags & 4;
    m_plottable = flags & 8;
    m_hidden = flags & 16;
    m_vpdflt = flags & 32;
    m_color.setColor(color);
    m_linetype = linetype;
    m_lineWeight = acdbLineWeightFrom(weight, AcDb::kLnWtByLwDefault);
    m_description = description;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayerTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"AcDbLayerTableRecord");
    filer->writeString(AcDb::kDxfSymbolTableName, name());
    // These bits differ from those of packFlags: 1 is frozen, 2 is VPDFLT and 4 is locked, so a
    // frozen and locked layer writes 5. The off state travels in the sign of the colour instead.
    filer->writeInt16(AcDb::kDxfInt16, Adesk::Int16((m_frozen ? 1 : 0) | (m_vpdflt ? 2 : 0) | (m_locked ? 4 : 0)));
    const Adesk::Int16 aci = Adesk::Int16(m_color.colorIndex());
    // A layer that is off writes its colour index negated: index 7 goes out as -7, and dxfInFields
    // turns it back into off with index 7.
    filer->writeInt16(AcDb::kDxfColor, m_off ? Adesk::Int16(-aci) : aci);
    if (m_color.isByColor()) filer->writeInt32(AcDb::kDxfColorRGB, Adesk::Int32(m_color.rgb()));
    auto* lt = AcDbSymbolTableRecord::cast(acdbObjectOf(m_linetype));
    filer->writeString(AcDb::kDxfLinetypeName, lt ? lt->name() : L"Continuous");
    // Written only when false. A reader that meets no group 290 keeps m_plottable as it was, which
    // is true for a new record.
    if (!m_plottable) filer->writeBool(AcDb::DxfCode(290), false);
    filer->writeInt16(AcDb::kDxfLineWeight, Adesk::Int16(m_lineWeight));
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLayerTableRecord::dxfInFields(AcDbDxfFiler* filer)
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(L"AcDbLayerTableRecord")) return Acad::eBadDxfSequence;
    resbuf rb;
    while (filer->readItem(&rb) == Acad::eOk) {
        switch (rb.restype) {
            case AcDb::kDxfSymbolTableName: setName(rb.resval.rstring); break;
            case AcDb::kDxfInt16:
                m_frozen = rb.resval.rint & 1;
                m_vpdflt = rb.resval.rint & 2;
                m_locked = rb.resval.rint & 4;
                break;
            case AcDb::kDxfColor:
                m_off = rb.resval.rint < 0;
                m_color.setColorIndex(Adesk::UInt16(m_off ? -rb.resval.rint : rb.resval.rint));
                break;
            // dxfOutFields writes this group after the index, so on reading it the RGB value is
            // set last, over the index.
            case AcDb::kDxfColorRGB: m_color.setRGB(Adesk::UInt32(rb.resval.rlong)); break;
            case AcDb::kDxfLinetypeName: {
                auto* table =
                    AcDbLinetypeTable::cast(acdbObjectOf(database() ? database()->linetypeTableId() : AcDbObjectId()));
                // The name resolves only if the linetype is already in the table when the layer is
                // read. With no table, or a name it does not hold, m_linetype keeps its earlier
                // value.
                if (table) {
                    AcDbObjectAccess::ScopedRead read(table);
                    AcDbObjectId id;
                    if (table->getAt(rb.resval.rstring, id) == Acad::eOk) m_linetype = id;
                }
                break;
            }
            case 290: m_plottable = rb.resval.rint != 0; break;
            case AcDb::kDxfLineWeight: m_lineWeight = acdbLineWeightFrom(rb.resval.rint, AcDb::kLnWtByLwDefault); break;
            default: break;
        }
    }
    // The loop ends on any result other than eOk, the normal end of the data included, so the
    // filer's status decides whether the read succeeded.
    return filer->filerStatus();
}
