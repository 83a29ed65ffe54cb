/*
 * Brings the host's shared editor state to a known start before each test and runs scripts against
 * it. Input, transcript, script error, variables, documents and last point are global, so they
 * would otherwise carry over from one test to the next. runRecording wraps run, listening to the
 * editor and the working database with one recorder so that both kinds of event land in a single
 * ordered list.
 */
#include "EdFixture.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbReactors.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEditorReactor.h"
#include "ed/hostonly/HostScript.h"
#include "ed/internal/Prompt.h"
#include "ed/internal/SysVars.h"

namespace {

struct Recorder : AcEditorReactor, AcDbDatabaseReactor {
    std::vector<std::wstring> events;
    void commandWillStart(const ACHAR* n) override { events.push_back(L"start " + std::wstring(n)); }
    void commandEnded(const ACHAR* n) override { events.push_back(L"ended " + std::wstring(n)); }
    void commandCancelled(const ACHAR* n) override { events.push_back(L"cancelled " + std::wstring(n)); }
    void commandFailed(const ACHAR* n) override { events.push_back(L"failed " + std::wstring(n)); }
    void objectAppended(const AcDbDatabase*, const AcDbObject* o) override { add(L"appended", o); }
    void objectModified(const AcDbDatabase*, const AcDbObject* o) override { add(L"modified", o); }
    void objectErased(const AcDbDatabase*, const AcDbObject* o, Adesk::Boolean e) override
    {
        add(e ? L"erased" : L"unerased", o);
    }
    void add(const wchar_t* what, const AcDbObject* o)
    {
        // The cast gives null for anything that is not an entity, so changes to the block table
        // record that receives an entity stay out of the list.
        if (AcDbEntity::cast(o)) events.push_back(std::wstring(what) + L" " + o->isA()->dxfName());
    }
};

}  // namespace

void EdTest::SetUp()
{
    hostscript::clearInput();
    hostscript::takeTranscript();
    hostscript::resetScriptError();
    hosted::SysVars::instance().reset();
    acDocManager->reset();
    hosted::lastPoint() = AcGePoint3d(0, 0, 0);
}

void EdTest::TearDown()
{
    hostscript::clearInput();
    hostscript::resetScriptError();
}

bool EdTest::run(const std::vector<std::wstring>& lines)
{
    hostscript::feed(lines);
    return hostscript::runScript();
}

bool EdTest::runRecording(const std::vector<std::wstring>& lines, std::vector<std::wstring>& events)
{
    // Taken once before the run: events of another drawing made current by the script are not
    // recorded, and the script must not close this one, since the recorder is removed from it
    // afterwards.
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    Recorder r;
    acedEditor->addReactor(&r);
    db->addReactor(&r);
    const bool ran = run(lines);
    db->removeReactor(&r);
    acedEditor->removeReactor(&r);
    // Replaces the caller's list, and does so even when the script failed, so the events up to the
    // failure can be seen.
    events = r.events;
    return ran;
}

std::wstring EdTest::transcript() { return hostscript::takeTranscript(); }
