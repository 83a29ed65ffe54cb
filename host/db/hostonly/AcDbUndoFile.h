#pragma once
// The undo file of a database. The editor opens one group per command (nested opens join the outermost);
// while a group is open, an object's first write in it files the object's whole state through its own
// dwgOutFields (an undo filer), a creation and an erase are recorded, and partial-undo records are the
// object's own. Undoing a group plays its records back in reverse order: states through dwgInFields,
// partial records through applyPartialUndo, creations unappended, erases reversed; what the playback
// changes is recorded in its turn, and that is what a redo plays back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AcDbDatabase;
class AcDbDwgFiler;
class AcDbDwgMemoryFiler;
class AcDbObject;

class AcDbUndoFile {
public:
    // How much is kept: every step, one step, or nothing (the undo file is off).
    enum class Control { kAll, kOne, kNone };

    explicit AcDbUndoFile(AcDbDatabase* db);
    ~AcDbUndoFile();

    // Groups: begin and end nest; the outermost pair is one step named by its begin.
    void beginGroup(const std::wstring& name);
    void endGroup();
    // A mark step (taken back silently by U; back-to-mark stops at it and takes it away).
    void mark();
    bool hasMark() const;

    // Takes back up to n steps, or (toMark) the steps down to the last mark; marks passed are dropped. The
    // names of the groups taken back, last first. What a following redo plays back is replaced.
    std::vector<std::wstring> undo(int n);
    std::vector<std::wstring> undoToMark();
    // Plays back what the last undo took back; false when there is nothing to redo.
    bool redo();
    bool canUndo() const;

    // Forgets every step (a drawing read from a file, a new drawing saved under a name).
    void clear();
    void setControl(Control control);
    Control control() const { return m_control; }
    bool undoing() const { return m_undoing; }
    // The bytes the recorded steps hold (states, partial records, bookkeeping items).
    size_t size() const;

    // Recording: called by the object model while the object is open for write.
    void recordState(AcDbObject* obj);
    void recordAppend(AcDbObject* obj);
    void recordErase(AcDbObject* obj, bool erasing);
    // The filer a partial-undo record is written to after its header (null when nothing records).
    AcDbDwgFiler* partialFiler(AcDbObject* obj);

private:
    struct Group;
    enum Tag : std::uint8_t { kState = 1, kAppend, kUnappend, kErase, kPartial };
    std::unique_ptr<Group> newGroup(const std::wstring& name);
    Group* recording() const;
    bool startRecord(Tag tag, AcDbObject* obj);
    std::unique_ptr<Group> playBack(Group& group);
    void apply(Group& group, size_t record);
    void push(std::unique_ptr<Group> group);

    AcDbDatabase* m_db;
    std::vector<std::unique_ptr<Group>> m_steps;
    std::vector<std::unique_ptr<Group>> m_redo;  // what the last undo took back, as played back
    std::unique_ptr<Group> m_open;
    Group* m_playback = nullptr;  // where a playback records what it changes
    int m_depth = 0;
    std::uint64_t m_serial = 0;
    Control m_control = Control::kAll;
    bool m_undoing = false;
};

// The undo file of a database.
AcDbUndoFile& acdbUndoFile(AcDbDatabase* db);
// Whether the database still exists (a command may have closed its document).
bool acdbIsLiveDatabase(const AcDbDatabase* db);
