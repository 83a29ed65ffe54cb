/*
 * Keeps a block's entities as an ordered list of ids, which appending, erasing, filing and
 * iteration all work from. An appended entity first has its layer and linetype matched to this
 * database, then gets its owner, then enters the database, and only then the list. Erasing an
 * entity leaves its id in the list, so code that walks it has to test for erased ones. An optional
 * hash set mirrors the list for quick duplicate checks; it is built on demand and dropped when the
 * list is read anew. The iterator at the end passes its calls to a cursor over the ids.
 */
#include "db/AcDbBlockTableRecord.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDwgMemoryFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbEntity.h"
#include "db/AcDbOpen.h"
#include "db/internal/DbImpl.h"
#include "db/hostonly/NameIndex.h"

namespace {
// The record of this database's table that answers for a record id of any database (null when none).
AcDbObjectId sameNamedRecord(AcDbObjectId tableId, AcDbObjectId record)
{
    // A null id or one of this database comes back unchanged, so the caller's comparison finds no
    // difference and leaves the entity's property alone.
    if (record.isNull() || record.database() == tableId.database()) return record;
    auto* rec = AcDbSymbolTableRecord::cast(acdbObjectOf(record));
    auto* table = AcDbSymbolTable::cast(acdbObjectOf(tableId));
    if (rec == nullptr || table == nullptr) return AcDbObjectId();
    AcDbObjectAccess::ScopedRead read(table);
    AcDbObjectId found;
    table->getAt(rec->name(), found);
    return found;
}
}  // namespace

AcDbBlockTableRecord::AcDbBlockTableRecord() = default;
AcDbBlockTableRecord::~AcDbBlockTableRecord() = default;

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* pEntity)
{
    AcDbObjectId id;
    return appendAcDbEntity(id, pEntity);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& pOutputId, AcDbEntity* pEntity)
{
    // Cleared before the checks, so a refused entity never leaves an old id with the caller. The
    // checks come before any change to the entity.
    pOutputId = AcDbObjectId();
    if (pEntity == nullptr) return Acad::eNullEntityPointer;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (database() == nullptr) return Acad::eNoDatabase;
    if (!pEntity->objectId().isNull()) return Acad::eAlreadyInDb;
    // Properties never set take the database's current ones; an entity copied from another database takes this
    // database's records of the same names, else the defaults.
    pEntity->takeCurrentProperties(database());
    AcDbObjectId layer = sameNamedRecord(database()->layerTableId(), pEntity->layerId());
    // An entity from another database on layer "Walls" moves to this database's "Walls", or to
    // layer zero when there is none.
    if (layer != pEntity->layerId()) pEntity->setLayer(layer.isNull() ? database()->layerZero() : layer, false, true);
    AcDbObjectId linetype = sameNamedRecord(database()->linetypeTableId(), pEntity->linetypeId());
    if (linetype != pEntity->linetypeId())
        pEntity->setLinetype(linetype.isNull() ? database()->byLayerLinetype() : linetype, false);
    assertWriteEnabled();
    // The owner is set first so that the entity already has it when the database takes it in.
    AcDbObjectAccess::setOwnerRaw(pEntity, objectId());
    Acad::ErrorStatus es = database()->addAcDbObject(pOutputId, pEntity);
    if (es != Acad::eOk) return es;
    // Listed only after the database has accepted the entity; a failed add leaves the list as it
    // was.
    appendEntityId(pOutputId);
    return Acad::eOk;
}

// List and set must grow together, so additions of single ids go through here. While no set
// exists, only the list grows.
void AcDbBlockTableRecord::appendEntityId(AcDbObjectId id)
{
    m_entities.append(id);
    if (m_entitySet) m_entitySet->insert(id);
}

// The first call pays for a set of all present ids; later ones need one lookup. An id already
// listed is ignored and keeps its place.
void AcDbBlockTableRecord::attachEntityId(AcDbObjectId id)
{
    if (!m_entitySet)
        m_entitySet = std::make_unique<std::unordered_set<AcDbObjectId>>(m_entities.begin(), m_entities.end());
    if (!m_entitySet->count(id)) appendEntityId(id);
}

void AcDbBlockTableRecord::attachEntityIds(const AcDbObjectIdArray& ids)
{
    // Sorted copies rather than a hash set: a drawing just read attaches every entity at once, and a set of
    // them all would be the largest thing alive at that moment.
    std::vector<AcDbObjectId> present(m_entities.begin(), m_entities.end());
    std::sort(present.begin(), present.end());
    std::vector<int> order(size_t(ids.length()));
    std::iota(order.begin(), order.end(), 0);
    // Sorts positions, not ids, so the original order survives. With ids 7, 3, 7 and 3 already
    // present, order becomes 1, 0, 2: position 1 is rejected as present, position 0 is marked, and
    // position 2 is skipped as a repeat. The sort must be stable, or the later of two equal ids
    // could be the one attached.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return ids[a] < ids[b]; });
    std::vector<bool> attach(order.size(), false);
    for (size_t k = 0; k < order.size(); ++k) {
        const AcDbObjectId& id = ids[order[k]];
        if (k > 0 && ids[order[k - 1]] == id) continue;  // the first of equal ids is attached
        attach[size_t(order[k])] = !std::binary_search(present.begin(), present.end(), id);
    }
    // A second pass in input order, because appending during the sorted pass would reorder the
    // block's entities.
    for (int i = 0; i < ids.length(); ++i)
        if (attach[size_t(i)]) appendEntityId(ids[i]);
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& pIterator, bool atBeginning,
                                                    bool skipDeleted) const
{
    assertReadEnabled();
    // Nothing here keeps the iterator, so the caller has to delete it.
    pIterator = new AcDbBlockTableRecordIterator(m_entities, atBeginning, skipDeleted);
    return Acad::eOk;
}

AcGePoint3d AcDbBlockTableRecord::origin() const
{
    assertReadEnabled();
    return m_origin;
}

Acad::ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& pt)
{
    assertWriteEnabled();
    m_origin = pt;
    return Acad::eOk;
}

const ACHAR* AcDbBlockTableRecord::comments() const
{
    assertReadEnabled();
    // The pointer refers to the member string and holds only until the comments are set or read in
    // again.
    return m_comments.c_str();
}

Acad::ErrorStatus AcDbBlockTableRecord::setComments(const ACHAR* pString)
{
    assertWriteEnabled();
    m_comments = pString ? pString : L"";
    return Acad::eOk;
}

bool AcDbBlockTableRecord::isLayout() const
{
    assertReadEnabled();
    if (acdbNamesEqual(name(), ACDB_MODEL_SPACE)) return true;
    const std::wstring paper = ACDB_PAPER_SPACE;
    const std::wstring own = name();
    // A prefix match on the 12 characters of "*Paper_Space", so "*Paper_Space0" counts as a layout
    // as well.
    return own.size() >= paper.size() && acdbNamesEqual(own.substr(0, paper.size()), paper.c_str());
}

bool AcDbBlockTableRecord::isAnonymous() const
{
    assertReadEnabled();
    // The star alone is not enough, since layout names start with it too: "*U1" is anonymous,
    // "*Model_Space" is not.
    return name()[0] == L'*' && !isLayout();
}

bool AcDbBlockTableRecord::hasAttributeDefinitions() const
{
    assertReadEnabled();
    AcRxClass* attdef = hostdb::rx::lookUpClass(L"AcDbAttributeDefinition");
    // The class is looked up by name at run time; while it is not registered the answer is false.
    if (attdef == nullptr) return false;
    for (int i = 0; i < m_entities.length(); ++i) {
        AcDbObject* obj = acdbObjectOf(m_entities[i]);
        if (obj && !m_entities[i].isErased() && obj->isKindOf(attdef)) return true;
    }
    return false;
}

bool AcDbBlockTableRecord::hasPreviewIcon() const
{
    assertReadEnabled();
    return !m_previewIcon.isEmpty();
}

Acad::ErrorStatus AcDbBlockTableRecord::getPreviewIcon(PreviewIcon& previewIcon) const
{
    assertReadEnabled();
    previewIcon = m_previewIcon;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setPreviewIcon(const PreviewIcon& previewIcon)
{
    assertWriteEnabled();
    m_previewIcon = previewIcon;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::getBlockReferenceIds(AcDbObjectIdArray& ids, bool, bool) const
{
    assertReadEnabled();
    AcDbDatabase* db = database();
    // A record outside a database is no error: the array stays as it was passed in.
    if (db == nullptr) return Acad::eOk;
    // A reference files this record as its definition (its filed hard pointer); the database keeps them by it.
    db->impl().referenceIndex.referencesOf(db->impl(), objectId().stub(), ids);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::subErase(Adesk::Boolean erasing)
{
    // Only erasing is refused for layouts; the call that reverses an erase passes.
    if (erasing && isLayout()) return Acad::eCannotBeErasedByCaller;
    hostdb::bumpBlockEraseEpoch();
    for (int i = 0; i < m_entities.length(); ++i) {
        AcDbObject* ent = acdbObjectOf(m_entities[i]);
        // Entities already in the wanted state are skipped, so erase() is called only where it
        // changes something.
        if (ent == nullptr || m_entities[i].isErased() == bool(erasing)) continue;
        // Opening erased entities must be allowed, because the same loop brings them back when
        // erasing is false.
        if (AcDbObjectAccess::open(ent, AcDb::kForWrite, true) == Acad::eOk) {
            ent->erase(erasing);
            ent->close();
        }
    }
    return Acad::eOk;
}

// The order of items is a contract with dwgInFields: origin, comments, icon length, icon bytes
// only when there are some, entity count, ids. Change both together. Ids of erased entities are
// written too.
Acad::ErrorStatus AcDbBlockTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writePoint3d(m_origin);
    filer->writeString(m_comments.c_str());
    filer->writeUInt32(Adesk::UInt32(m_previewIcon.length()));
    if (!m_previewIcon.isEmpty()) filer->writeBytes(m_previewIcon.asArrayPtr(), Adesk::UIntPtr(m_previewIcon.length()));
    filer->writeUInt32(Adesk::UInt32(m_entities.length()));
    for (int i = 0; i < m_entities.length(); ++i) filer->writeHardOwnershipId(m_entities[i]);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbBlockTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    // Everything is read into locals and stored only after the last status check, so a failed read
    // leaves this class's members untouched, though the base class has already read its own.
    AcGePoint3d origin;
    std::wstring comments;
    Adesk::UInt32 iconSize = 0;
    filer->readPoint3d(&origin);
    filer->readString(comments);
    filer->readUInt32(&iconSize);
    PreviewIcon icon;
    if (iconSize > 0 && filer->filerStatus() == Acad::eOk) {
        // The item carries its own length; a count that disagrees with it fails in readBytes.
        // A damaged count must not make a huge allocation: it has to match the bytes item that follows.
        auto* mem = dynamic_cast<AcDbDwgMemoryFiler*>(filer);
        // The comparison with the stored item is possible only for a memory filer; the limit of 1
        // << 24 (16,777,216 bytes) holds for every filer.
        if ((mem && mem->peekBytesLength() != iconSize) || iconSize > (1u << 24)) {
            filer->setFilerStatus(Acad::eFilerError);
            return Acad::eFilerError;
        }
        // The array needs its full length before readBytes writes through its raw pointer.
        icon.setLogicalLength(int(iconSize));
        filer->readBytes(icon.asArrayPtr(), iconSize);
    }
    Adesk::UInt32 n = 0;
    filer->readUInt32(&n);
    AcDbObjectIdArray ids;
    // The status is tested on each turn and the array grows as ids arrive, so a damaged count ends
    // at the first failed read instead of reserving room for n ids.
    for (Adesk::UInt32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
        AcDbHardOwnershipId id;
        filer->readHardOwnershipId(&id);
        // Null ids are dropped, so the list can be shorter than the filed count.
        if (!id.isNull()) ids.append(id);
    }
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_origin = origin;
    m_comments = comments;
    m_previewIcon = icon;
    m_entities = ids;
    // The set mirrors the replaced list; if kept, attachEntityId would check against the old ids.
    // The next call builds it afresh.
    m_entitySet.reset();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    // dxfInFields expects this marker right after the base class's data and fails with
    // eBadDxfSequence without it. The entities are not written here, only the name and the layout
    // id.
    filer->writeString(AcDb::kDxfSubclass, L"AcDbBlockTableRecord");
    filer->writeString(AcDb::kDxfSymbolTableName, name());
    const AcDbObjectId layout = getLayoutId();
    if (!layout.isNull()) filer->writeObjectId(AcDb::kDxfHardPointerId, layout);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbBlockTableRecord::dxfInFields(AcDbDxfFiler* filer)
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(L"AcDbBlockTableRecord")) return Acad::eBadDxfSequence;
    resbuf rb;
    // Reads until the filer has no further item; groups other than the name are passed over.
    while (filer->readItem(&rb) == Acad::eOk) {
        if (rb.restype == AcDb::kDxfSymbolTableName) setName(rb.resval.rstring);
    }
    return filer->filerStatus();
}

// --- Iterator ----------------------------------------------------------------------------------------------

AcDbBlockTableRecordIterator::AcDbBlockTableRecordIterator(const AcDbObjectIdArray& ids, bool atBeginning,
                                                           bool skipDeleted)
    : m_cursor(ids, atBeginning, skipDeleted)
{}

void AcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted)
{
    m_cursor.start(atBeginning, skipDeleted);
}

bool AcDbBlockTableRecordIterator::done() const { return m_cursor.done(); }

void AcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) { m_cursor.step(forward, skipDeleted); }

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& entityId) const
{
    return m_cursor.current(entityId);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& pEntity, AcDb::OpenMode openMode,
                                                          bool openErasedEntity) const
{
    // Cleared first, so the caller gets a null pointer along with the cursor's error when there is
    // no current entity.
    pEntity = nullptr;
    AcDbObjectId id;
    if (Acad::ErrorStatus es = m_cursor.current(id); es != Acad::eOk) return es;
    return acdbOpenAcDbEntity(pEntity, id, openMode, openErasedEntity);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::seek(AcDbObjectId id) { return m_cursor.seek(id); }
