// Undo: one group of the document's undo file per command (commands a command runs join its group), and
// U, UNDO (a number of steps, Auto, Control, BEgin, End, Mark, Back) and REDO over it.
#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/hostonly/AcDbDiagnostics.h"
#include "db/hostonly/AcDbUndoFile.h"
#include "ed/AcEdCommandStack.h"
#include "ed/acedads.h"
#include "ed/commands/HostCommand.h"
#include "ed/internal/Editor.h"

namespace hosted {

namespace {

Editor& ed() { return Editor::instance(); }

bool isUndoCommand(const std::wstring& name) { return name == L"U" || name == L"UNDO" || name == L"REDO"; }

// The database each running command opened its group in (null for the undo commands themselves).
std::vector<AcDbDatabase*>& groupsOpen()
{
    static std::vector<AcDbDatabase*> open;
    return open;
}

void commandStart(AcEdCommand* command)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (isUndoCommand(command->globalName())) db = nullptr;
    if (db) acdbUndoFile(db).beginGroup(command->globalName());
    groupsOpen().push_back(db);
}

void commandEnd(const std::wstring&)
{
    if (groupsOpen().empty()) return;
    AcDbDatabase* db = groupsOpen().back();
    groupsOpen().pop_back();
    // A command that closed its drawing took the undo file with it.
    if (db && acdbIsLiveDatabase(db)) acdbUndoFile(db).endGroup();
}

// The group UNDO BEgin opened (one at a time; a command's own group is not the user's to end).
bool& userGroupOpen()
{
    static bool open = false;
    return open;
}

void endUserGroup(AcDbUndoFile& file)
{
    if (!userGroupOpen()) return;
    userGroupOpen() = false;
    file.endGroup();
}

// The undo file of the current drawing, or null (with the message) when it cannot go back now.
AcDbUndoFile* undoFile()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return nullptr;
    AcDbUndoFile& file = acdbUndoFile(db);
    if (file.control() == AcDbUndoFile::Control::kNone) {
        ed().print(L"\n** 本图形不能放弃 **");
        return nullptr;
    }
    if (!acdbOpenObjectReport().empty()) {
        ed().print(L"\n** 有对象仍打开,不能放弃 **");
        return nullptr;
    }
    endUserGroup(file);
    return &file;
}

void report(const std::vector<std::wstring>& names, bool toTheStart)
{
    for (const std::wstring& name : names) ed().print(L"\n" + name);
    if (toTheStart) ed().print(L"\n已放弃所有操作");
}

void undoSteps(int count)
{
    if (AcDbUndoFile* file = undoFile()) {
        std::vector<std::wstring> names = file->undo(count);
        report(names, !file->canUndo() && static_cast<int>(names.size()) < count);
    }
}

void uCommand() { undoSteps(1); }

void undoCommand()
{
    acedInitGet(RSG_NOZERO | RSG_NONEG, L"Auto Control BEgin End Mark Back");
    int count = 1;
    int rc = acedGetInt(L"\n输入要放弃的操作数目或 [自动(A)/控制(C)/开始(BE)/结束(E)/标记(M)/后退(B)] <1>: ", &count);
    if (rc == RTNORM || rc == RTNONE) return undoSteps(rc == RTNORM ? count : 1);
    if (rc != RTKWORD) return;
    const std::wstring kw = ed().lastKeyword;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return;
    AcDbUndoFile& file = acdbUndoFile(db);
    if (kw == L"Mark") {
        file.mark();
    } else if (kw == L"BEgin") {
        endUserGroup(file);
        file.beginGroup(L"GROUP");
        userGroupOpen() = true;
    } else if (kw == L"End") {
        endUserGroup(file);
    } else if (kw == L"Back") {
        if (AcDbUndoFile* f = undoFile()) {
            const bool marked = f->hasMark();
            report(f->undoToMark(), !marked);
            if (marked) ed().print(L"\n遇到标记");
        }
    } else if (kw == L"Auto") {
        // A menu item is one command here, so the mode changes nothing.
        askKeyword(L"\n输入 UNDO 自动模式 [开(ON)/关(OFF)] <开>: ", L"ON OFF");
    } else if (kw == L"Control") {
        Answer a =
            askKeyword(L"\n输入 UNDO 控制选项 [全部(A)/无(N)/一个(O)/合并(C)] <全部>: ", L"All None One Combine");
        if (a.is(L"None"))
            file.setControl(AcDbUndoFile::Control::kNone);
        else if (a.is(L"One"))
            file.setControl(AcDbUndoFile::Control::kOne);
        else if (a.is(L"All") || a.kind == Answer::kEnter)
            file.setControl(AcDbUndoFile::Control::kAll);
        // Combine joins zooms and pans, which the undo file does not hold.
    }
}

void redoCommand()
{
    AcDbUndoFile* file = undoFile();
    if (file && !file->redo()) ed().print(L"\n没有可重做的操作");
}

const HostCommand kU(L"U", uCommand);
const HostCommand kUndo(L"UNDO", undoCommand);
const HostCommand kRedo(L"REDO", redoCommand);

const bool installed = [] {
    ed().addCommandStartHook(commandStart);
    ed().addCommandEndHook(commandEnd);
    return true;
}();

}  // namespace

}  // namespace hosted
