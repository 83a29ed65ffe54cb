#include "ed/AcEditorReactor.h"

#include "ed/internal/Editor.h"

void AcEditor::addReactor(AcEditorReactor* reactor) { edhost::Editor::instance().addReactor(reactor); }

void AcEditor::removeReactor(AcEditorReactor* reactor) { edhost::Editor::instance().removeReactor(reactor); }

AcEditor* acedEditorPtr() {
    static AcEditor editor;
    return &editor;
}
