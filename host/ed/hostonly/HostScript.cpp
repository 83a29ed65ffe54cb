/*
 * Gives scripts and tests free functions over the one process-wide Editor, so the input queue, the
 * transcript and the failure state behind these calls are shared by every caller.
 */
#include "ed/hostonly/HostScript.h"

#include "ed/internal/Editor.h"

using hosted::Editor;
using hosted::Input;

namespace hostscript {

void feed(const std::vector<std::wstring>& lines)
{
    for (const auto& line : lines) Editor::instance().feed(line);
}

void feed(const std::wstring& line) { Editor::instance().feed(line); }

void clearInput() { Editor::instance().clearInput(); }

size_t pendingInputs() { return Editor::instance().pendingInputs(); }

void setInputReader(std::function<bool(std::wstring&)> reader) { Editor::instance().setInputReader(std::move(reader)); }

bool runScript() { return Editor::instance().runScript(); }

bool runCommandLine(const std::wstring& line) { return Editor::instance().runCommandLine(line); }

const std::wstring& scriptError() { return Editor::instance().error(); }

size_t scriptErrorLine() { return Editor::instance().errorLine(); }

void resetScriptError() { Editor::instance().resetError(); }

std::wstring takeTranscript() { return Editor::instance().takeTranscript(); }

const std::wstring& transcript() { return Editor::instance().transcript(); }

void setOutputSink(std::function<void(const std::wstring&)> sink) { Editor::instance().setSink(std::move(sink)); }

void setWorkbooksHandler(std::function<bool(const std::wstring&, std::wstring&)> handler)
{
    Editor::instance().setEventHandler(Input::kWorkbooks, [handler](const Input& in) {
        // This text stands when the handler is empty, or answers false without writing a reason of
        // its own. The wrapper is registered even around an empty handler, so the failure raised
        // here can name the action.
        std::wstring reason = L"no spreadsheet application to take \"<workbooks " + in.text + L">\"";
        if (!handler || !handler(in.text, reason)) Editor::instance().fail(reason);
    });
}

bool nextDialogAction(std::wstring& action)
{
    Input in;
    // Input of another kind stays queued for whoever reads next, and action keeps its old value.
    if (!Editor::instance().nextIf(Input::kDialog, in)) return false;
    action = in.text;
    return true;
}

}  // namespace hostscript
