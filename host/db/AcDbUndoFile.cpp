/*
 * Keeps a database's undo history as a list of steps, each a byte stream of records that can be
 * played backwards. Recording calls between beginGroup and endGroup append to the open group,
 * which then joins the undo steps. Undoing plays a step's records from last to first while the
 * same recording calls write the opposite records into a new group, and that group becomes the
 * redo step. Redo works the same way in the other direction. Which group receives records is
 * decided in one place, recording(), where a running playback takes precedence over the open
 * group.
 */
#include "db/hostonly/AcDbUndoFile.h"

#include "db/AcDbDwgMemoryFiler.h"
#include "db/AcDbEntity.h"
#include "db/hostonly/AcDbHostHooks.h"
#include "db/internal/DbImpl.h"

// One step: its records one after another in a filer of session ids, each a tag and the object's id, then
// the object's filed state, the erase flag or the object's own partial-undo items.
struct AcDbUndoFile::Group {
    std::wstring name;
    bool mark = false;
    // Compared with the undoGroup stamp on an object's stub to tell whether this group already
    // holds what it needs for that object.
    std::uint64_t serial = 0;
    AcDbDwgMemoryFiler data;
    // Byte offset in data where each record begins; playback needs them because records differ in
    // length and are read last to first.
    std::vector<size_t> starts;
    Group(AcDbDatabase* db) : data(AcDb::kUndoFiler, db, AcDbDwgMemoryFiler::kSessionIds) {}
};

AcDbUndoFile::AcDbUndoFile(AcDbDatabase* db) : m_db(db) {}
AcDbUndoFile::~AcDbUndoFile() = default;

AcDbUndoFile& acdbUndoFile(AcDbDatabase* db)
{
    // Held by reference so the file made on the first call is stored in the database's
    // implementation object, which owns it.
    std::unique_ptr<AcDbUndoFile>& file = db->impl().undoFile;
    if (!file) file = std::make_unique<AcDbUndoFile>(db);
    return *file;
}

bool acdbIsLiveDatabase(const AcDbDatabase* db)
{
    for (const AcDbDatabaseImpl* d : acdbLiveDatabases())
        if (d->self == db) return true;
    return false;
}

std::unique_ptr<AcDbUndoFile::Group> AcDbUndoFile::newGroup(const std::wstring& name)
{
    auto group = std::make_unique<Group>(m_db);
    group->name = name;
    group->serial = ++m_serial;
    return group;
}

void AcDbUndoFile::beginGroup(const std::wstring& name)
{
    // Groups nest: only the outermost call opens one, so the names of inner groups are dropped and
    // their records join the outer step.
    if (m_depth++ == 0) m_open = newGroup(name);
}

void AcDbUndoFile::endGroup()
{
    // An unmatched call at depth 0 is ignored, and an inner end only lowers the depth. Moving
    // m_open out leaves it null, so recording stops until the next outermost beginGroup.
    if (m_depth == 0 || --m_depth > 0) return;
    push(std::move(m_open));
}

void AcDbUndoFile::push(std::unique_ptr<Group> group)
{
    if (m_control == Control::kNone) return;
    // A new step ends what a redo could play back.
    if (!group->starts.empty() || group->mark) m_redo.clear();
    if (m_control == Control::kOne) m_steps.clear();
    m_steps.push_back(std::move(group));
}

void AcDbUndoFile::mark()
{
    auto group = newGroup(L"");
    group->mark = true;
    push(std::move(group));
}

bool AcDbUndoFile::hasMark() const
{
    for (const auto& g : m_steps)
        if (g->mark) return true;
    return false;
}

bool AcDbUndoFile::canUndo() const
{
    for (const auto& g : m_steps)
        if (!g->mark) return true;
    return false;
}

void AcDbUndoFile::clear()
{
    m_steps.clear();
    m_redo.clear();
    // The replacement gets a fresh serial, so objects already stamped by the discarded group have
    // their state recorded again.
    if (m_open) m_open = newGroup(m_open->name);
}

void AcDbUndoFile::setControl(Control control)
{
    m_control = control;
    if (control == Control::kNone) clear();
    if (control == Control::kOne && m_steps.size() > 1) m_steps.erase(m_steps.begin(), m_steps.end() - 1);
}

size_t AcDbUndoFile::size() const
{
    size_t bytes = 0;
    // Counts the finished undo steps only; redo steps and the open group are left out.
    for (const auto& g : m_steps) bytes += g->data.buffer().size() + g->starts.size() * sizeof(size_t);
    return bytes;
}

// --- Recording ---------------------------------------------------------------------------------------------

AcDbUndoFile::Group* AcDbUndoFile::recording() const
{
    if (m_playback) return m_playback;
    return m_control == Control::kNone ? nullptr : m_open.get();
}

bool AcDbUndoFile::startRecord(Tag tag, AcDbObject* obj)
{
    Group* g = recording();
    if (g == nullptr) return false;
    g->starts.push_back(g->data.buffer().size());
    g->data.writeUInt8(tag);
    g->data.writeSoftPointerId(obj->objectId());
    return true;
}

void AcDbUndoFile::recordState(AcDbObject* obj)
{
    Group* g = recording();
    AcDbStub* stub = AcDbObjectAccess::stub(obj);
    // One state per object and group is enough, since undo goes back to how the object was before
    // the group's first change. With a stamp of 7 and serial 7 the call returns; the next group,
    // serial 8, records again.
    if (g == nullptr || stub == nullptr || stub->undoGroup == g->serial) return;
    stub->undoGroup = g->serial;
    startRecord(kState, obj);
    obj->dwgOutFields(&g->data);
    // The records of a group share one filer, so an error left by this object's filing would
    // otherwise carry over to the next ones.
    g->data.resetFilerStatus();
}

void AcDbUndoFile::recordAppend(AcDbObject* obj)
{
    // What the group made needs no state of its own: taking the creation back takes its changes with it.
    if (Group* g = recording()) AcDbObjectAccess::stub(obj)->undoGroup = g->serial;
    startRecord(kAppend, obj);
}

void AcDbUndoFile::recordErase(AcDbObject* obj, bool erasing)
{
    if (startRecord(kErase, obj)) recording()->data.writeBool(erasing);
}

// Returns the group's filer placed just after the tag and id, or null when nothing is recording.
// The caller must write the class address first, because apply reads that before handing the rest
// to applyPartialUndo.
AcDbDwgFiler* AcDbUndoFile::partialFiler(AcDbObject* obj)
{
    return startRecord(kPartial, obj) ? &recording()->data : nullptr;
}

// --- Playing back ------------------------------------------------------------------------------------------

namespace {
// The object written by the playback: open for write without the open protocol (a locked layer or a reactor
// does not stop an undo); closing it sends the notifications.
struct PlaybackWrite {
    explicit PlaybackWrite(AcDbObject* o) : obj(o) { AcDbObjectAccess::writers(obj) = 1; }
    ~PlaybackWrite() { obj->close(); }
    AcDbObject* obj;
};
}  // namespace

std::unique_ptr<AcDbUndoFile::Group> AcDbUndoFile::playBack(Group& group)
{
    auto undone = newGroup(group.name);
    Group* saved = m_playback;
    const bool wasUndoing = m_undoing;
    m_playback = undone.get();
    m_undoing = true;
    // Last to first, so each record meets the object as it was right after that change. Three
    // records play as 2, 1, 0, and the opposite records, stored in that order, play back as 0, 1,
    // 2 on redo.
    for (size_t i = group.starts.size(); i-- > 0;) apply(group, i);
    m_playback = saved;
    m_undoing = wasUndoing;
    return undone;
}

void AcDbUndoFile::apply(Group& group, size_t record)
{
    AcDbDwgMemoryFiler& f = group.data;
    f.seek(group.starts[record]);
    Adesk::UInt8 tag = 0;
    AcDbSoftPointerId id;
    f.readUInt8(&tag);
    f.readSoftPointerId(&id);
    AcDbObject* obj = acdbObjectOf(id);
    AcDbStub* stub = id.stub();
    if (obj == nullptr || f.filerStatus() != Acad::eOk) return;
    switch (tag) {
        case kState: {
            PlaybackWrite write(obj);
            // The current state must be saved into the playback group before dwgInFields
            // overwrites it; swapping the two would make redo restore the undone state.
            recordState(obj);
            obj->dwgInFields(&f);
            break;
        }
        case kErase: {
            bool erasing = false;
            f.readBool(&erasing);
            PlaybackWrite write(obj);
            obj->erase(!erasing);
            break;
        }
        case kPartial: {
            const void* cls = nullptr;
            f.readAddress(&cls);
            PlaybackWrite write(obj);
            obj->applyPartialUndo(&f, static_cast<AcRxClass*>(const_cast<void*>(cls)));
            break;
        }
        case kAppend:
        case kUnappend: {
            // Each tag writes its opposite: undoing a kAppend flags the stub erased and unappended
            // and records kUnappend, and playing that back clears both flags and records kAppend.
            const bool unappending = tag == kAppend;
            stub->erased = unappending;
            stub->unappended = unappending;
            startRecord(unappending ? kUnappend : kAppend, obj);
            AcDbObjectAccess::notifyAppendUndone(obj, unappending);
            m_db->impl().objectWritten(obj);
            if (!unappending)
                if (AcDbEntity* ent = AcDbEntity::cast(obj)) acdbHostHooks().entityWritten(ent);
            break;
        }
        default: break;
    }
}

std::vector<std::wstring> AcDbUndoFile::undo(int n)
{
    std::vector<std::wstring> names;
    m_redo.clear();
    while (n > 0 && !m_steps.empty()) {
        std::unique_ptr<Group> g = std::move(m_steps.back());
        m_steps.pop_back();
        // Marks are taken off without counting towards n. With steps A, mark, B, undo(2) plays B
        // then A and returns their names in that order.
        if (g->mark) continue;
        m_redo.push_back(playBack(*g));
        names.push_back(g->name);
        --n;
    }
    return names;
}

std::vector<std::wstring> AcDbUndoFile::undoToMark()
{
    std::vector<std::wstring> names;
    m_redo.clear();
    while (!m_steps.empty()) {
        std::unique_ptr<Group> g = std::move(m_steps.back());
        m_steps.pop_back();
        if (g->mark) break;
        m_redo.push_back(playBack(*g));
        names.push_back(g->name);
    }
    return names;
}

bool AcDbUndoFile::redo()
{
    if (m_redo.empty()) return false;
    std::vector<std::unique_ptr<Group>> undone = std::move(m_redo);
    m_redo.clear();
    // Plays back everything the last undo call took, newest entry first. After undoing B then A, A
    // is replayed before B, so m_steps ends in its old order. Adding to m_steps directly avoids
    // push and its handling of the redo list.
    for (size_t i = undone.size(); i-- > 0;) m_steps.push_back(playBack(*undone[i]));
    return true;
}
