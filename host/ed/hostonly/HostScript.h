#pragma once
// The headless input behind every prompt: the lines of a command script or of a test, read one
// input at a time (see host/cadhost/README.md for the format). Output of the command line is kept
// in a transcript and, when a sink is set, passed on (cadhost prints it as UTF-8).
#include <functional>
#include <string>
#include <vector>

namespace hostscript {

// Appends inputs to the end of the queue; each string is one script line.
void feed(const std::vector<std::wstring>& lines);
void feed(const std::wstring& line);
// Drops every pending input and sent command string.
void clearInput();
// Inputs not yet read.
size_t pendingInputs();
// Reads further inputs when the queue runs dry (cadhost's interactive mode); answers false at the end.
void setInputReader(std::function<bool(std::wstring& line)> reader);

// Runs commands from the input until it is exhausted. Answers false when the script could not run
// to its end: an unknown command, a prompt left without input, a command that failed.
bool runScript();
// Runs one command line (as typed at the command prompt) and every input it reads.
bool runCommandLine(const std::wstring& line);

// The first reason the script could not run to its end (empty while it can).
const std::wstring& scriptError();
// The number of the script line (counting from 1 over everything fed, comments included) that was being
// answered when the script failed; 0 when no line was read.
size_t scriptErrorLine();
void resetScriptError();

// Everything printed on the command line since the last take.
std::wstring takeTranscript();
const std::wstring& transcript();
void setOutputSink(std::function<void(const std::wstring& text)> sink);

// "<workbooks ACTION>" lines go to the handler (cadhost: the spreadsheet application's open workbooks); it
// answers false, with a reason, for an action it does not know. Without a handler such a line fails too.
void setWorkbooksHandler(std::function<bool(const std::wstring& action, std::wstring& reason)> handler);

// The next input when it is a dialog action ("<dialog ...>" line): its text without the brackets and
// the word "dialog". The window model reads the actions of dialogs and message boxes through this.
bool nextDialogAction(std::wstring& action);

}  // namespace hostscript
