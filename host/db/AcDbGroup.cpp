/*
 * Keeps an ordered list of member ids together with a count per id, so that order comes from the
 * list and membership from the counts. Every edit must change both, and the file readers rebuild
 * the counts through counted(). The group stores no name of its own: the name and the anonymous
 * state are looked up in the owning dictionary each time. Erased members stay in the list and are
 * filtered out when queried.
 */
#include "db/AcDbGroup.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbEntity.h"
#include "db/internal/DbImpl.h"
#include "db/internal/HostClass.h"

ACDB_HOST_CLASS_MEMBERS(AcDbGroup, AcDbObject, ACRX_T("GROUP"), ACDB_HOST_CONSTRUCTOR(AcDbGroup));

AcDbGroup::AcDbGroup() = default;
// A null description is stored as empty, since std::wstring must not be built from a null pointer.
AcDbGroup::AcDbGroup(const ACHAR* grpDesc, bool selectable)
    : m_description(grpDesc ? grpDesc : L""), m_selectable(selectable)
{}
AcDbGroup::~AcDbGroup() = default;

const ACHAR* AcDbGroup::description() const
{
    assertReadEnabled();
    return m_description.c_str();
}
Acad::ErrorStatus AcDbGroup::setDescription(const ACHAR* d)
{
    assertWriteEnabled();
    m_description = d ? d : L"";
    return Acad::eOk;
}
bool AcDbGroup::isSelectable() const
{
    assertReadEnabled();
    return m_selectable;
}
Acad::ErrorStatus AcDbGroup::setSelectable(bool s)
{
    assertWriteEnabled();
    m_selectable = s;
    return Acad::eOk;
}

// On success the caller owns the string and frees it with acutDelString, as setName and
// isAnonymous do. A group whose owner is not a dictionary gets eNotInDatabase and a null name.
Acad::ErrorStatus AcDbGroup::getName(ACHAR*& name) const
{
    assertReadEnabled();
    name = nullptr;
    auto* dict = AcDbDictionary::cast(acdbObjectOf(ownerId()));
    if (dict == nullptr) return Acad::eNotInDatabase;
    AcDbObjectAccess::ScopedRead read(dict);
    return dict->nameAt(objectId(), name);
}

// The rename is made on the dictionary entry, found by its current key; nothing in the group
// itself changes.
Acad::ErrorStatus AcDbGroup::setName(const ACHAR* newName)
{
    auto* dict = AcDbDictionary::cast(acdbObjectOf(ownerId()));
    if (dict == nullptr) return Acad::eNotInDatabase;
    ACHAR* old = nullptr;
    Acad::ErrorStatus es = getName(old);
    if (es == Acad::eOk) {
        AcDbObjectAccess::ScopedWrite write(dict);
        es = dict->setName(old, newName);
    }
    acutDelString(old);
    return es;
}

bool AcDbGroup::isAnonymous() const
{
    ACHAR* name = nullptr;
    // The first character is read only after a successful lookup, so a group without a dictionary
    // entry counts as not anonymous.
    bool anonymous = getName(name) == Acad::eOk && name && name[0] == L'*';
    acutDelString(name);
    return anonymous;
}

Acad::ErrorStatus AcDbGroup::setAnonymous()
{
    auto* dict = AcDbDictionary::cast(acdbObjectOf(ownerId()));
    if (dict == nullptr) return Acad::eNotInDatabase;
    AcDbObjectAccess::ScopedWrite write(dict);
    AcDbObjectId key;
    ACHAR* old = nullptr;
    if (getName(old) != Acad::eOk) return Acad::eKeyNotFound;
    // The copy outlives the freed string and serves as the key for the removal below.
    std::wstring oldName = old;
    acutDelString(old);
    // A group that is already anonymous keeps its present key.
    if (oldName[0] == L'*') return Acad::eOk;
    // The old entry goes before the new one is added, so the group is not listed under two keys.
    dict->remove(oldName.c_str(), key);
    AcDbObjectId id;
    return dict->setAt(L"*", this, id);
}

namespace {
// Shared by single and bulk insertion. The database comparison is skipped while the group belongs
// to no database.
Acad::ErrorStatus checkMember(const AcDbGroup* group, AcDbObjectId id)
{
    if (id.isNull()) return Acad::eNullObjectId;
    if (group->database() && id.database() != group->database()) return Acad::eWrongDatabase;
    if (AcDbEntity::cast(acdbObjectOf(id)) == nullptr) return Acad::eNotAnEntity;
    if (group->has(id)) return Acad::eAlreadyInGroup;
    return Acad::eOk;
}
}  // namespace

Acad::ErrorStatus AcDbGroup::append(AcDbObjectId id) { return insertAt(Adesk::UInt32(m_members.length()), id); }

Acad::ErrorStatus AcDbGroup::append(const AcDbObjectIdArray& ids)
{
    // Every id is checked before the first is added, so one bad id leaves the group unchanged.
    for (int i = 0; i < ids.length(); ++i)
        if (Acad::ErrorStatus es = checkMember(this, ids[i]); es != Acad::eOk) return es;
    // An id repeated within ids passes the check above but is refused here the second time: A, A
    // adds A once.
    for (int i = 0; i < ids.length(); ++i) append(ids[i]);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::prepend(AcDbObjectId id) { return insertAt(0, id); }

// Both refusals and the range check come before any change, so list and counts stay in step. An
// idx equal to the length appends; positions include erased members.
Acad::ErrorStatus AcDbGroup::insertAt(Adesk::UInt32 idx, AcDbObjectId id)
{
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (Acad::ErrorStatus es = checkMember(this, id); es != Acad::eOk) return es;
    if (idx > Adesk::UInt32(m_members.length())) return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_members.insertAt(int(idx), id);
    ++m_count[id.stub()];
    return Acad::eOk;
}

// Takes out one occurrence. An id that a file listed twice drops from 2 to 1 and is still a member
// afterwards.
Acad::ErrorStatus AcDbGroup::remove(AcDbObjectId id)
{
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    assertWriteEnabled();
    auto counted = m_count.find(id.stub());
    if (counted == m_count.end()) return Acad::eNotInGroup;
    m_members.remove(id);
    // has() tests whether the key exists, not its value, so an entry that reaches zero must be
    // erased.
    if (--counted->second == 0) m_count.erase(counted);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::removeAt(Adesk::UInt32 idx)
{
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (idx >= Adesk::UInt32(m_members.length())) return Acad::eInvalidIndex;
    assertWriteEnabled();
    // The id has to be read before removeAt shifts the list. The lookup finds an entry because
    // each listed id is counted.
    auto counted = m_count.find(m_members[int(idx)].stub());
    if (--counted->second == 0) m_count.erase(counted);
    m_members.removeAt(int(idx));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::clear()
{
    assertWriteEnabled();
    m_members.removeAll();
    m_count.clear();
    return Acad::eOk;
}

// Counts through allEntityIds so that erased members are left out.
Adesk::UInt32 AcDbGroup::numEntities() const
{
    AcDbObjectIdArray ids;
    return allEntityIds(ids);
}

bool AcDbGroup::has(const AcDbEntity* pEntity) const { return pEntity && has(pEntity->objectId()); }

// Erasure is tested at query time because erasing an entity does not touch the counts; a member
// that is unerased simply shows up again.
bool AcDbGroup::has(AcDbObjectId id) const
{
    assertReadEnabled();
    return !id.isNull() && !id.isErased() && m_count.count(id.stub()) != 0;
}

// Replaces the whole membership and recounts it without refusing duplicates: A, B, A gives A 2 and
// B 1.
void AcDbGroup::counted(const AcDbObjectIdArray& members)
{
    m_members = members;
    m_count.clear();
    for (int i = 0; i < m_members.length(); ++i) ++m_count[m_members[i].stub()];
}

Adesk::UInt32 AcDbGroup::allEntityIds(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    ids.removeAll();
    for (int i = 0; i < m_members.length(); ++i)
        if (!m_members[i].isErased()) ids.append(m_members[i]);
    return Adesk::UInt32(ids.length());
}

// The index is a position among members that are not erased: with B erased in A, B, C, the index
// of C is 1. idx is left alone when the id is not found.
Acad::ErrorStatus AcDbGroup::getIndex(AcDbObjectId id, Adesk::UInt32& idx) const
{
    AcDbObjectIdArray ids;
    allEntityIds(ids);
    int i;
    if (!ids.find(id, i)) return Acad::eNotInGroup;
    idx = Adesk::UInt32(i);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(m_description.c_str());
    filer->writeBool(m_selectable);
    filer->writeUInt32(Adesk::UInt32(m_members.length()));
    // Erased members are written too, since the count above covers the full list and the reader
    // relies on it.
    for (int i = 0; i < m_members.length(); ++i) filer->writeHardPointerId(m_members[i]);
    return filer->filerStatus();
}

// Reads in the order dwgOutFields writes. Values go into locals first, so a failed read leaves the
// group's own fields as they were.
Acad::ErrorStatus AcDbGroup::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    std::wstring description;
    bool selectable = true;
    Adesk::UInt32 n = 0;
    filer->readString(description);
    filer->readBool(&selectable);
    filer->readUInt32(&n);
    AcDbObjectIdArray members;
    // Testing the status on each pass stops a count larger than the data at the first failed read.
    for (Adesk::UInt32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
        AcDbHardPointerId id;
        filer->readHardPointerId(&id);
        // Null ids are dropped, so the group may end up with fewer than n members.
        if (!id.isNull()) members.append(id);
    }
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_description = description;
    m_selectable = selectable;
    counted(members);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::dxfOutFields(AcDbDxfFiler* filer) const
{
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"AcDbGroup");
    filer->writeString(AcDb::DxfCode(300), m_description.c_str());
    // Derived from the dictionary key when written; dxfInFields keeps nothing from it.
    filer->writeInt16(AcDb::kDxfInt16, isAnonymous() ? 1 : 0);
    filer->writeInt16(AcDb::DxfCode(71), m_selectable ? 1 : 0);
    // No member count is written here, so erased members can be left out.
    for (int i = 0; i < m_members.length(); ++i)
        if (!m_members[i].isErased()) filer->writeObjectId(AcDb::kDxfHardPointerId, m_members[i]);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbGroup::dxfInFields(AcDbDxfFiler* filer)
{
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(L"AcDbGroup")) return Acad::eBadDxfSequence;
    resbuf rb;
    AcDbObjectIdArray members;
    // Items may come in any order and unknown codes are passed over. Description and selectability
    // are set at once, while ids are gathered and replace the old members after the loop.
    while (filer->readItem(&rb) == Acad::eOk) {
        if (rb.restype == 300)
            m_description = rb.resval.rstring ? rb.resval.rstring : L"";
        else if (rb.restype == 71)
            m_selectable = rb.resval.rint != 0;
        else if (rb.restype == 340) {
            // The first element of rlname carries the stub pointer from which the id is built.
            AcDbObjectId id(reinterpret_cast<AcDbStub*>(rb.resval.rlname[0]));
            if (!id.isNull()) members.append(id);
        }
    }
    counted(members);
    return filer->filerStatus();
}
