#include "ed/AcEditorReactor.h"

#include "db/AcRxDictionary.h"
#include "ed/internal/Editor.h"

void AcEditor::addReactor(AcEditorReactor* reactor) { hosted::Editor::instance().addReactor(reactor); }

void AcEditor::removeReactor(AcEditorReactor* reactor) { hosted::Editor::instance().removeReactor(reactor); }

AcEditor* acedEditorPtr()
{
    static AcEditor* editor = [] {
        auto* e = new AcEditor;  // the registry holds it for the session
        acrxSysRegistry()->atPut(L"AcEditor", e);
        return e;
    }();
    return editor;
}

namespace {
// Registered when the host library loads, so plug-ins find the editor before any command ran.
const AcEditor* const kRegistered = acedEditorPtr();
}  // namespace
