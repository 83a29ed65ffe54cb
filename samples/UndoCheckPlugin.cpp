// A test plug-in: after each command of a script it takes the command back and plays it again through the
// drawing's undo file, and reports whether the drawing before the command and after it came back exactly
// ("UNDOCHECK <command> ok", or "UNDOCHECK <command> undo|redo differs: <first difference>").
#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/hostonly/AcDbUndoFile.h"
#include "ed/AcEditorReactor.h"
#include "ed/acedads.h"
#include "ed/acrx.h"
#include "testsupport/DrawingListing.h"

namespace {

class UndoCheck : public AcEditorReactor {
public:
    void commandWillStart(const ACHAR* name) override
    {
        if (m_depth++ > 0) return;
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        if (!m_pending.empty() && db == m_db) check(db);
        const std::wstring command = name;
        const bool undoCommand = command == L"U" || command == L"UNDO" || command == L"REDO";
        m_pending = undoCommand || db == nullptr ? L"" : command;
        m_db = db;
        if (!m_pending.empty()) m_before = suite::FiledListing(db);
    }
    void commandEnded(const ACHAR*) override { --m_depth; }
    void commandCancelled(const ACHAR*) override { --m_depth; }
    void commandFailed(const ACHAR*) override { --m_depth; }

private:
    void check(AcDbDatabase* db)
    {
        AcDbUndoFile& file = acdbUndoFile(db);
        const std::vector<std::string> after = suite::FiledListing(db);
        file.undo(1);
        const std::string undone = suite::FirstDifference(m_before, suite::FiledListing(db));
        file.redo();
        const std::string redone = suite::FirstDifference(after, suite::FiledListing(db));
        std::string line = "ok";
        if (!undone.empty())
            line = "undo differs: " + undone;
        else if (!redone.empty())
            line = "redo differs: " + redone;
        acutPrintf(L"\nUNDOCHECK %ls %hs\n", m_pending.c_str(), line.c_str());
    }

    int m_depth = 0;
    AcDbDatabase* m_db = nullptr;
    std::wstring m_pending;
    std::vector<std::string> m_before;
};

UndoCheck g_check;

}  // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    switch (msg) {
        case AcRx::kInitAppMsg:
            acrxUnlockApplication(appId);
            acedEditor->addReactor(&g_check);
            return AcRx::kRetOK;
        case AcRx::kUnloadAppMsg: acedEditor->removeReactor(&g_check); return AcRx::kRetOK;
        default: return AcRx::kRetOK;
    }
}
