#pragma once
// Scripted answers for dialogs, menus, file, folder and colour dialogs and message boxes, and the window
// model's output. Actions come from the queue filled here (tests) and then from the session's script
// (cadhost's "<dialog ACTION>" lines, read through the action source). The action format is in
// host/win/README.md.
#include <functional>
#include <string>
#include <vector>

#include "win/WinDef.h"

namespace win {

namespace DialogScript {
// Appends actions (one per string, the text of a "<dialog ACTION>" line without the brackets and the word).
void Push(const std::wstring& action);
void PushAll(const std::vector<std::wstring>& actions);
void Clear();
size_t Pending();
// The next action, from the queue and then from the source; false when none is waiting.
bool Next(std::wstring& action);
// Puts an action back at the front (an action read ahead that belongs to someone else).
void PushFront(const std::wstring& action);
// Where actions come from once the queue is empty (cadhost connects its script reader here).
void SetSource(std::function<bool(std::wstring& action)> source);
}  // namespace DialogScript

// Lines the window model prints (a dialog answered by the script, an action that failed, a message box):
// kept for TakeOutput and passed to the sink (the command line in cadhost).
void Report(const std::wstring& text);
std::vector<std::wstring> TakeOutput();
void SetOutputSink(std::function<void(const std::wstring& text)> sink);
// A fault of the window model (a wait that can never end, a message queue cut off, a scripted action refused):
// reported as Report does, and kept until TakeFaults. The test support fails the test that leaves one; a test
// that provokes one on purpose takes it.
void ReportFault(const std::wstring& text);
std::vector<std::wstring> TakeFaults();

// Message boxes: answered by the sink (the session's "<answer N>" inputs in cadhost) or, without one, by a
// queued "answer N" action, else by the box's default button.
using MessageBoxSink = std::function<int(const std::wstring& text, const std::wstring& caption, int defaultAnswer)>;
void SetMessageBoxSink(MessageBoxSink sink);

// A command string sent to the editor (acDocManager->sendStringToExecute); set by the editor.
using CommandSender = std::function<void(const std::wstring& command, bool activate, bool wrapUp, bool echo)>;
void SetCommandSender(CommandSender sender);
bool SendCommandString(const std::wstring& command, bool activate = true, bool wrapUp = false, bool echo = true);

// Splits an action into words: blanks separate, "double quotes" keep blanks, "" inside quotes is one quote.
std::vector<std::wstring> SplitAction(const std::wstring& action);

}  // namespace win
