/*
 * Copies objects together with what they own, within one database or into another. Objects are
 * queued with addPrimary, then run goes over one job list in passes: it follows references to find
 * more to copy, carries each source's fields through a memory filer into its copy, attaches the
 * copies to their owners and closes them. The id map links these passes: discovery fills it, and
 * translate reads it to redirect the references in the copied fields. Between databases,
 * referenced symbol table records are matched by name first, and the duplicate rule decides
 * whether an existing record is kept or replaced.
 */
#include "db/internal/Cloner.h"

#include "db/AcDbAds.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDwgMemoryFiler.h"
#include "db/AcDbProxy.h"
#include "db/AcDbSymbolTables.h"
#include "db/internal/DbImpl.h"
#include "db/internal/References.h"

namespace {
// A blank object of the source's class (proxies keep their original class).
AcDbObject* blankLike(const AcDbObject* src)
{
    if (auto* p = AcDbProxyEntity::cast(src)) {
        auto* copy = new AcDbProxyEntity();
        copy->setClassInfo(p->classInfo());
        return copy;
    }
    if (auto* p = AcDbProxyObject::cast(src)) {
        auto* copy = new AcDbProxyObject();
        copy->setClassInfo(p->classInfo());
        return copy;
    }
    AcRxObject* made = src->isA() ? src->isA()->create() : nullptr;
    AcDbObject* obj = AcDbObject::cast(made);
    // A class may create something that is not a database object; the cast then gives null and the
    // made object would leak.
    if (obj == nullptr) delete made;
    return obj;
}

// The destination table that holds records of the source record's kind.
AcDbObjectId tableFor(AcDbDatabase* db, const AcDbObject* record)
{
    if (AcDbBlockTableRecord::cast(record)) return db->blockTableId();
    if (AcDbLayerTableRecord::cast(record)) return db->layerTableId();
    if (AcDbLinetypeTableRecord::cast(record)) return db->linetypeTableId();
    if (AcDbTextStyleTableRecord::cast(record)) return db->textStyleTableId();
    if (AcDbDimStyleTableRecord::cast(record)) return db->dimStyleTableId();
    if (AcDbRegAppTableRecord::cast(record)) return db->regAppTableId();
    if (AcDbViewportTableRecord::cast(record)) return db->viewportTableId();
    // Any other kind of record has no table to go to; mapRecord then leaves it unmapped.
    return AcDbObjectId();
}

// A proxy is copied only when its original class allowed it.
bool mayCopy(const AcDbObject* obj)
{
    if (auto* p = AcDbProxyEntity::cast(obj)) return (p->proxyFlags() & AcDbProxyFlags::kCloningAllowed) != 0;
    if (auto* p = AcDbProxyObject::cast(obj)) return (p->proxyFlags() & AcDbProxyFlags::kCloningAllowed) != 0;
    return true;
}

bool isOwnership(AcDbDwgMemoryFiler::Kind k)
{
    return k == AcDbDwgMemoryFiler::kHardOwnershipId || k == AcDbDwgMemoryFiler::kSoftOwnershipId;
}
}  // namespace

AcDbCloner::AcDbCloner(AcDbDatabase* source, AcDbDatabase* destination, AcDbIdMapping& map,
                       AcDb::DuplicateRecordCloning drc)
    : m_src(source), m_dst(destination), m_map(map), m_drc(drc), m_crossDb(source != destination)
{
    m_map.setOrigDb(source);
    m_map.setDestDb(destination);
    m_map.setDuplicateRecordCloning(drc);
}

AcDbObjectId AcDbCloner::copyOf(AcDbObjectId source, AcDbObjectId owner, bool primary)
{
    AcDbIdPair pair(source, AcDbObjectId(), false);
    // A source already in the map is not copied again, so shared or circular references end here
    // and lead to the same copy.
    if (m_map.compute(pair)) return pair.value();
    AcDbObject* src = acdbObjectOf(source);
    AcDbObject* copy = src ? blankLike(src) : nullptr;
    if (copy == nullptr) {
        m_status = Acad::eNotApplicable;
        return AcDbObjectId();
    }
    AcDbObjectAccess::setOwnerRaw(copy, owner);
    AcDbObjectId copyId;
    m_dst->addAcDbObject(copyId, copy);
    // The pair is entered before the source's references are followed, so a reference back to this
    // source finds the copy instead of making another.
    m_map.assign(AcDbIdPair(source, copyId, true, primary));
    m_jobs.push_back({source, copyId, owner});
    if (primary) m_primaryCopies.append(copyId);
    return copyId;
}

Acad::ErrorStatus AcDbCloner::addPrimary(AcDbObjectId id, AcDbObjectId owner)
{
    if (id.isNull() || id.database() != m_src || acdbObjectOf(id) == nullptr) return Acad::eInvalidInput;
    if (id.isErased()) return Acad::eWasErased;
    if (!mayCopy(acdbObjectOf(id))) return Acad::eNotAllowedForThisProxy;
    // Between databases the source's owner stands for the destination owner: it is not a record to match
    // or replace by name (the source's model space would take over the destination's).
    if (const AcDbObjectId from = acdbObjectOf(id)->ownerId(); m_crossDb && !from.isNull()) {
        AcDbIdPair pair(from, AcDbObjectId(), false);
        // The first pairing of a source owner stays. Later primaries with another destination
        // still get their own owner, which travels in the job rather than in the map.
        if (!m_map.compute(pair)) mapOnto(from, owner);
    }
    copyOf(id, owner, true);
    // A failed copy stays in m_status, so run gives up before filling any copy.
    return m_status;
}

void AcDbCloner::mapOnto(AcDbObjectId source, AcDbObjectId destination)
{
    m_map.assign(AcDbIdPair(source, destination, false));
}

void AcDbCloner::mapRecord(AcDbObjectId sourceRecord)
{
    AcDbIdPair pair(sourceRecord, AcDbObjectId(), false);
    if (m_map.compute(pair)) return;
    auto* rec = AcDbSymbolTableRecord::cast(acdbObjectOf(sourceRecord));
    if (rec == nullptr || sourceRecord.isErased()) return;
    auto* table = AcDbSymbolTable::cast(acdbObjectOf(tableFor(m_dst, rec)));
    if (table == nullptr) return;
    std::wstring name = rec->name();
    auto* block = AcDbBlockTableRecord::cast(rec);
    // The two spaces also start with an asterisk but are matched by name. Other such names are not
    // looked up, because the same anonymous name in two databases says nothing about the blocks
    // being the same.
    const bool anonymous = block && name.size() > 1 && name[0] == L'*' && !acdbNamesEqual(name, ACDB_MODEL_SPACE) &&
                           !acdbNamesEqual(name, ACDB_PAPER_SPACE);
    AcDbObjectId existing;
    {
        AcDbObjectAccess::ScopedRead read(table);
        if (!anonymous) table->getAt(name.c_str(), existing);
    }
    // The spaces are matched, never replaced.
    const bool space = block && (acdbNamesEqual(name, ACDB_MODEL_SPACE) || acdbNamesEqual(name, ACDB_PAPER_SPACE));
    // With layer A in both databases and any rule but replace, the source's A maps to the
    // destination's A, and copied entities end up on that layer.
    if (!existing.isNull() && (m_drc != AcDb::kDrcReplace || space)) {
        m_map.assign(AcDbIdPair(sourceRecord, existing, false));
        return;
    }
    if (!existing.isNull()) {
        // Replace: the destination record takes the source's contents under its own identity; what it owned
        // (a block's entities, an extension dictionary) goes, since the source's owned objects come instead.
        auto* dstRec = acdbObjectOf(existing);
        for (auto& [owned, kind] : acdbFiledReferences(dstRec)) {
            AcDbObject* obj = acdbObjectOf(owned);
            if (!isOwnership(kind) || obj == nullptr || owned.isErased()) continue;
            if (AcDbObjectAccess::open(obj, AcDb::kForWrite, false) == Acad::eOk) {
                obj->erase();
                obj->close();
            }
        }
        m_map.assign(AcDbIdPair(sourceRecord, existing, true));
        // The existing record becomes the target of an ordinary job, so run fills it like a new
        // copy while its id and owner stay as they were.
        m_jobs.push_back({sourceRecord, existing, dstRec->ownerId()});
        // Counts the record as open for write while it is filled; the last loop of run closes it
        // on the strength of this count.
        AcDbObjectAccess::writers(dstRec) += 1;
        return;
    }
    // The copied record becomes a job too, so a block's entities follow when its own references
    // are examined.
    AcDbObjectId copy = copyOf(sourceRecord, table->objectId(), false);
    if (anonymous) {
        // Anonymous names are the destination's to give.
        AcDbObjectAccess::ScopedRead read(table);
        int n = 1;
        std::wstring fresh;
        do fresh = L"*U" + std::to_wstring(n++);
        while (table->has(fresh.c_str()));
        m_anonymousNames.emplace_back(copy, fresh);
    }
}

AcDbObjectId AcDbCloner::translate(AcDbObjectId id) const
{
    if (id.isNull()) return id;
    AcDbIdPair pair(id, AcDbObjectId(), false);
    if (m_map.compute(pair)) return pair.value();
    // Within one database a reference to something not copied stays; across databases it cannot.
    return m_crossDb && id.database() != m_dst ? AcDbObjectId() : id;
}

void AcDbCloner::followReferences(const Job& job)
{
    AcDbObject* src = acdbObjectOf(job.source);
    for (auto& [id, kind] : acdbFiledReferences(src)) {
        if (id.isNull() || id.database() != m_src || id.isErased()) continue;
        // Owned objects are copied under this job's copy. A record that is merely referred to is
        // mapped when crossing databases; other references queue nothing and are left to
        // translate.
        if (isOwnership(kind) && mayCopy(acdbObjectOf(id)))
            copyOf(id, job.copy, false);
        else if (m_crossDb && AcDbSymbolTableRecord::cast(acdbObjectOf(id))) {
            mapRecord(id);
        }
    }
}

void AcDbCloner::attachToOwner(const Job& job)
{
    AcDbObject* owner = acdbObjectOf(job.owner);
    if (owner == nullptr) return;
    AcDbObjectAccess::ScopedWrite write(owner);
    if (auto* block = AcDbBlockTableRecord::cast(owner)) {
        block->attachEntityId(job.copy);
    } else if (auto* table = AcDbSymbolTable::cast(owner)) {
        table->attachRecordId(job.copy);
    } else if (auto* dict = AcDbDictionary::cast(owner)) {
        // A dictionary that is itself a copy got its entries, already translated, when its fields
        // were read, so the object may be listed by now.
        if (dict->has(job.copy)) return;
        // The key the source had in its own dictionary.
        ACHAR* key = nullptr;
        auto* srcDict = AcDbDictionary::cast(acdbObjectOf(acdbObjectOf(job.source)->ownerId()));
        if (srcDict) {
            AcDbObjectAccess::ScopedRead read(srcDict);
            // The key comes back as a string for the caller to free, hence acutDelString below. It
            // stays null when the source's owner is not a dictionary.
            srcDict->nameAt(job.source, key);
        }
        AcDbObjectId id;
        dict->setAt(key ? key : L"*", acdbObjectOf(job.copy), id);
        acutDelString(key);
    }
}

Acad::ErrorStatus AcDbCloner::run()
{
    // Discovery may queue more jobs; an index loop sees them.
    for (size_t i = 0; i < m_jobs.size() && m_status == Acad::eOk; ++i) followReferences(m_jobs[i]);
    if (m_status != Acad::eOk) return m_status;
    // Fields are filled after discovery has ended, so the map is complete: if copy 1 refers to
    // copy 2, the reference resolves although copy 2 is still blank.
    for (const Job& job : m_jobs) {
        AcDbObject* src = acdbObjectOf(job.source);
        AcDbObject* copy = acdbObjectOf(job.copy);
        AcDbDwgMemoryFiler filer(m_crossDb ? AcDb::kWblockCloneFiler : AcDb::kDeepCloneFiler, m_src);
        {
            AcDbObjectAccess::ScopedRead read(src);
            src->dwgOutFields(&filer);
        }
        filer.rewind();
        // Ids are translated on the way in, as the copy reads them; the source's own fields are
        // not touched.
        filer.setIdTranslator([this](AcDbObjectId id, AcDbDwgMemoryFiler::Kind) { return translate(id); });
        Acad::ErrorStatus es = copy->dwgInFields(&filer);
        // A failure is remembered but does not stop the loop, so the remaining copies are still
        // filled, attached and closed. A request to become a proxy is not counted as a failure.
        if (es != Acad::eOk && es != Acad::eMakeMeProxy) m_status = es;
        // Reading the fields may have changed the owner set in copyOf, so the job's owner is put
        // back.
        AcDbObjectAccess::setOwnerRaw(copy, job.owner);
        // The new name has to be set after the fields are read, since they bring the source's name
        // with them.
        for (auto& [id, name] : m_anonymousNames)
            if (id == job.copy)
                if (auto* rec = AcDbSymbolTableRecord::cast(copy)) rec->setName(name.c_str());
        if (m_crossDb) {
            // Extended data needs its applications registered where it now lives.
            for (const hostdb::PackedXData& chain : AcDbObjectAccess::xdata(copy))
                if (const std::wstring app = chain.app(); !app.empty()) acdbRegisterApp(m_dst, app.c_str());
        }
    }
    // Attaching comes before closing, so whoever is notified by a close finds the copy already
    // listed by its owner.
    for (const Job& job : m_jobs) attachToOwner(job);
    // Closing announces the copies (objectAppended) and draws them.
    for (const Job& job : m_jobs) {
        AcDbObject* copy = acdbObjectOf(job.copy);
        if (AcDbObjectAccess::writers(copy) > 0) copy->close();
    }
    return m_status;
}
