#pragma once
// The editor engine behind the prompts: the input queue, the command line transcript, the running
// commands and their notifications, the command strings sent to run later. One per process; the
// document it works on is the current document.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ed/AcEdCommandStack.h"
#include "ed/internal/Input.h"

class AcEditorReactor;

namespace hosted {

struct CommandFrame {
    std::wstring name;  // upper-case local name, as the reactors get it
    bool cancelled = false;
    bool failed = false;
};

class Editor {
public:
    static Editor& instance();

    // Input.
    void feed(const std::wstring& line);
    void pushFront(const std::vector<Input>& inputs);
    void clearInput();
    size_t pendingInputs() const { return m_input.size(); }
    void setInputReader(std::function<bool(std::wstring&)> reader) { m_reader = std::move(reader); }
    // The next input for a prompt; an Escape when none is left (the script is then marked failed).
    // Sent strings meant for this prompt and transparent commands are taken care of first.
    Input next();
    // True for the answer next() gives after a transparent command: the prompt is shown again.
    static bool isReprompt(const Input& in) { return in.kind == Input::kEnter && in.text == L"\x01reprompt"; }
    // The next answer to a prompt: after a transparent command the prompt is shown again; Escape cancels
    // the command and answers false.
    bool nextAnswer(const std::wstring& prompt, Input& in);
    // The next input when it has the given kind (it stays queued otherwise).
    bool nextIf(Input::Kind kind, Input& out);
    bool peek(Input& out);

    // Output.
    void print(const std::wstring& text);
    std::wstring takeTranscript();
    const std::wstring& transcript() const { return m_transcript; }
    void setSink(std::function<void(const std::wstring&)> sink) { m_sink = std::move(sink); }
    // Echoes what a prompt received, as the command line shows it.
    void echo(const std::wstring& text) { print(text); }

    // Commands.
    bool runScript();
    bool runCommandLine(const std::wstring& line);
    // Runs a command found on the command stack (typed, sent or through acedCommand).
    void runCommand(AcEdCommand* command, bool transparent);
    // Runs a command by name with the given inputs in front of all others (acedCommand).
    // Answers RTNORM, RTCAN when the command was cancelled, RTERROR for an unknown name; left gets
    // the number of inputs the command did not read.
    int runSynchronous(const std::wstring& name, const std::vector<Input>& inputs, size_t* left = nullptr);
    bool commandActive() const { return !m_frames.empty(); }
    CommandFrame* currentFrame() { return m_frames.empty() ? nullptr : &m_frames.back(); }
    const std::vector<CommandFrame>& frames() const { return m_frames; }
    void markCancelled();

    // sendStringToExecute: from inside a command it runs once the command returned; from outside
    // (a dialog action, a double-click filter, a reactor between commands) it runs next.
    void sendString(const std::wstring& text);
    // Set while code outside a command runs (script actions taken during a prompt).
    void setOutsideCommand(bool outside) { m_outside = outside; }

    // Reactors.
    void addReactor(AcEditorReactor* reactor);
    void removeReactor(AcEditorReactor* reactor);

    // Hooks run when a command ends (regeneration, open-object checks, the pick-first set).
    void addCommandEndHook(std::function<void(const std::wstring& name)> hook)
    {
        m_endHooks.push_back(std::move(hook));
    }
    void addCommandStartHook(std::function<void(AcEdCommand*)> hook) { m_startHooks.push_back(std::move(hook)); }
    // Handlers of the bracketed script forms that are no answer to a prompt (<hover>, <dblclick>).
    void setEventHandler(Input::Kind kind, std::function<void(const Input&)> handler);

    // The script's outcome.
    void fail(const std::wstring& reason);
    const std::wstring& error() const { return m_error; }
    // The script line being answered when the script failed (0 when none was read yet).
    size_t errorLine() const { return m_errorLine; }
    void resetError()
    {
        m_error.clear();
        m_failed = false;
        m_errorLine = 0;
    }
    bool failed() const { return m_failed; }

    // acedInitGet state, consumed by the next input call.
    int initFlags = 0;
    std::wstring initKeywords;
    std::wstring lastKeyword;  // for acedGetInput
    std::wstring lastCommand;

private:
    Editor() = default;
    bool fill();
    Input take();
    void dispatch(const Input& input);
    bool runEvent(const Input& input);
    // A dialog action for the visible modeless dialog (and the actions after it); false when none is visible.
    bool driveModelessDialog(const Input& input);
    void deliverDeferred();
    void splitTokens(const std::wstring& text, std::vector<Input>& out, bool atCommandPrompt);

    std::deque<Input> m_input;
    std::vector<std::wstring> m_deferred;
    std::function<bool(std::wstring&)> m_reader;
    std::wstring m_transcript;
    std::function<void(const std::wstring&)> m_sink;
    std::vector<CommandFrame> m_frames;
    std::vector<AcEditorReactor*> m_reactors;
    std::vector<std::function<void(const std::wstring&)>> m_endHooks;
    std::vector<std::function<void(AcEdCommand*)>> m_startHooks;
    std::vector<std::pair<Input::Kind, std::function<void(const Input&)>>> m_events;
    std::wstring m_error;
    size_t m_fedLines = 0, m_currentLine = 0, m_errorLine = 0;
    bool m_failed = false;
    bool m_outside = false;
    int m_synchronous = 0;
    size_t m_immediateCount = 0;
    CommandFrame m_lastFrame;
};

// Host messages of the command line (the Chinese host's texts).
namespace msg {
extern const wchar_t* const kCommandPrompt;
extern const wchar_t* const kUnknownCommand;  // %s: the name
extern const wchar_t* const kNotTransparent;
extern const wchar_t* const kPointRequired;
extern const wchar_t* const kNumberRequired;
extern const wchar_t* const kIntegerRequired;
extern const wchar_t* const kDistanceRequired;
extern const wchar_t* const kAngleRequired;
extern const wchar_t* const kKeywordRequired;
extern const wchar_t* const kNonZero;
extern const wchar_t* const kPositive;
extern const wchar_t* const kNoNull;
extern const wchar_t* const kCancelled;
}  // namespace msg

}  // namespace hosted
