/*
 * Draws entities into recorders that are dropped straight afterwards, because the effects of
 * drawing on the entities are what is wanted, not the recording. regenerate covers both spaces of
 * a database on request, while the hooks installed at static initialization redraw a single entity
 * after a write and send database messages to the editor.
 */
#include "ed/internal/Regen.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/hostonly/AcDbHostHooks.h"
#include "db/AcDbOpen.h"
#include "ed/internal/Editor.h"
#include "gi/hostonly/AcGiRecorder.h"
#include "render/AcGiRenderDrawing.h"

namespace hosted {

void regenerate(AcDbDatabase* db)
{
    if (!db) return;
    for (AcDbObjectId space : {db->modelSpaceId(), db->paperSpaceId()}) {
        AcGiRecorder recorder(kAcGiStandardDisplay, db);
        acgiDrawBlock(db, space, recorder, false);
    }
}

namespace {

const bool installed = [] {
    AcDbHostHooks& hooks = acdbHostHooks();
    // The entity is closed by now: it is opened again to be drawn.
    hooks.onEntityWritten = [](AcDbEntity* written) {
        AcDbEntity* ent = nullptr;
        // An entity that can't be opened for read is left undrawn.
        if (acdbOpenAcDbEntity(ent, written->objectId(), AcDb::kForRead) != Acad::eOk) return;
        AcGiRecorder recorder(kAcGiStandardDisplay, ent->database());
        recorder.drawTop(ent);
        ent->close();
    };
    hooks.onFileError = [](const std::wstring& message) { Editor::instance().print(L"\n" + message); };
    hooks.onPrint = [](const std::wstring& line) { Editor::instance().print(L"\n" + line); };
    return true;
}();

}  // namespace

}  // namespace hosted
