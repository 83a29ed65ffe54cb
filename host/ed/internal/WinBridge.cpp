// The window model meets the session: dialogs and message boxes read their scripted actions from the
// same input as the prompts ("<dialog ...>", "<dialog answer N>"), what the window model reports goes
// to the command line, and command strings sent from windows go to the current document.
#include "ed/AcApDocManager.h"
#include "ed/hostonly/HostScript.h"
#include "ed/internal/Editor.h"
#include "win/hostonly/DialogScript.h"

namespace hosted {

namespace {

const bool installed = [] {
    win::DialogScript::SetSource([](std::wstring& action) { return hostscript::nextDialogAction(action); });
    win::SetOutputSink([](const std::wstring& text) { Editor::instance().print(L"\n" + text); });
    win::SetCommandSender([](const std::wstring& command, bool activate, bool wrapUp, bool echo) {
        if (AcApDocument* doc = acDocManager->curDocument())
            acDocManager->sendStringToExecute(doc, command.c_str(), activate, wrapUp, echo);
    });
    return true;
}();

}  // namespace

}  // namespace hosted
