/*
 * Runs commands against a queue of script inputs in place of a user at the keyboard. runScript
 * takes one input at a time and dispatch starts a command from it; while that command runs, its
 * prompts draw their answers from the same queue through next. runCommand keeps a stack of frames
 * whose cancelled and failed flags decide which end notification the reactors get. The frame stack
 * and m_outside together decide whether a sent string runs next or waits until the outermost
 * command has ended. The first failure is remembered and stops runScript.
 */
#include "ed/internal/Editor.h"

#include <algorithm>
#include <stdexcept>

#include "db/AdsCodes.h"
#include "ed/AcEditorReactor.h"
#include "sys/Crt.h"
#include "sys/hostonly/Problems.h"
#include "win/AfxDialog.h"
#include "win/WinUser.h"
#include "win/hostonly/DialogDriver.h"

namespace hosted {

namespace msg {
const wchar_t* const kCommandPrompt = L"\n命令: ";
const wchar_t* const kUnknownCommand = L"\n未知命令“%ls”。按 F1 查看帮助。";
const wchar_t* const kNotTransparent = L"\n** 该命令不能透明使用 **";
const wchar_t* const kPointRequired = L"\n需要点或选项关键字。";
const wchar_t* const kNumberRequired = L"\n需要数值或选项关键字。";
const wchar_t* const kIntegerRequired = L"\n需要整数值或选项关键字。";
const wchar_t* const kDistanceRequired = L"\n需要数值距离、第二点或选项关键字。";
const wchar_t* const kAngleRequired = L"\n需要数值角度、第二点或选项关键字。";
const wchar_t* const kKeywordRequired = L"\n无效的选项关键字。";
const wchar_t* const kNonZero = L"\n值必须非零。";
const wchar_t* const kPositive = L"\n值必须为正且非零。";
const wchar_t* const kNoNull = L"\n需要输入值。";
// Has no leading line break, unlike the other messages, because it is printed right behind the
// prompt it cancels.
const wchar_t* const kCancelled = L"*取消*";
}  // namespace msg

namespace {

// Thrown when a command keeps asking after the script ran dry, so that it cannot loop for ever.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("the script ended while a command was still asking for input") {}
};

// Counts consecutive reads that found nothing: 64 of them answer Escape, the 65th throws. A
// command that gives up on Escape never gets that far.
const int kStarvedReadsBeforeAbort = 64;

}  // namespace

Editor& Editor::instance()
{
    static Editor editor;
    // From now on damaged input is named on the command line, on a line of its own.
    static const bool reporting = [] {
        hostsys::setProblemSink([](const std::wstring& message) { editor.print(L"\n" + message); });
        return true;
    }();
    (void)reporting;
    return editor;
}

void Editor::feed(const std::wstring& line)
{
    ++m_fedLines;
    std::wstring t = trim(line);
    if (!t.empty() && t[0] == L';') return;  // comment line
    m_input.push_back(parseLine(line));
    m_input.back().line = m_fedLines;
}

// The front input; inputs split from a line keep that line as the current one.
Input Editor::take()
{
    // The queue must not be empty here; callers go through fill first.
    Input in = m_input.front();
    m_input.pop_front();
    if (in.line) m_currentLine = in.line;
    return in;
}

void Editor::pushFront(const std::vector<Input>& inputs)
{
    m_input.insert(m_input.begin(), inputs.begin(), inputs.end());
}

void Editor::clearInput()
{
    m_input.clear();
    m_deferred.clear();
}

bool Editor::fill()
{
    if (!m_input.empty()) return true;
    if (!m_reader) return false;
    std::wstring line;
    // A line from the reader may be a comment, which feed drops, so reading goes on until
    // something is really queued or the reader ends.
    while (m_input.empty()) {
        if (!m_reader(line)) return false;
        feed(line);
    }
    return true;
}

void Editor::print(const std::wstring& text)
{
    m_transcript += text;
    if (m_sink) m_sink(text);
}

std::wstring Editor::takeTranscript()
{
    std::wstring t;
    t.swap(m_transcript);
    return t;
}

void Editor::fail(const std::wstring& reason)
{
    // Only the first reason and its line are kept, since later failures are often consequences of
    // it. resetError must clear the flag before another reason can be recorded.
    if (!m_failed) {
        m_error = reason;
        m_errorLine = m_currentLine;
    }
    m_failed = true;
}

void Editor::markCancelled()
{
    if (!m_frames.empty()) m_frames.back().cancelled = true;
}

bool Editor::nextAnswer(const std::wstring& prompt, Input& in)
{
    // A transparent command has printed its own output in the meantime, so the prompt is printed
    // again before each further read.
    for (in = next(); isReprompt(in); in = next()) print(prompt);
    if (in.kind != Input::kEscape) return true;
    print(msg::kCancelled);
    markCancelled();
    return false;
}

void Editor::setEventHandler(Input::Kind kind, std::function<void(const Input&)> handler)
{
    for (auto& e : m_events)
        if (e.first == kind) {
            e.second = std::move(handler);
            return;
        }
    m_events.emplace_back(kind, std::move(handler));
}

bool Editor::runEvent(const Input& input)
{
    for (auto& e : m_events) {
        // An empty handler counts as none, so the caller learns that nobody took the input.
        if (e.first != input.kind || !e.second) continue;
        // Marked as outside so that a string the handler sends goes to the front of the queue even
        // while a command waits at a prompt. The old value is put back because such a call can be
        // nested in another.
        bool outside = m_outside;
        m_outside = true;
        e.second(input);
        m_outside = outside;
        return true;
    }
    return false;
}

bool Editor::peek(Input& out)
{
    // May call the reader to have something to show. The input stays queued and the current line
    // does not move.
    if (!fill()) return false;
    out = m_input.front();
    return true;
}

bool Editor::nextIf(Input::Kind kind, Input& out)
{
    if (!fill() || m_input.front().kind != kind) return false;
    out = take();
    return true;
}

namespace {

bool hasVisibleModelessDialog()
{
    for (CDialog* d : CDialog::OpenModelessDialogs())
        if (d->m_hWnd && IsWindowVisible(d->m_hWnd)) return true;
    return false;
}

}  // namespace

bool Editor::driveModelessDialog(const Input& input)
{
    if (!hasVisibleModelessDialog()) return false;
    // The caller has already taken the action off the queue, but the dialogs read their actions
    // from the queue, so it has to go back first.
    pushFront({input});
    const bool outside = m_outside;
    m_outside = true;
    // Strings sent by the dialog's handlers are then inserted from the very front, ahead of the
    // remaining script.
    m_immediateCount = 0;
    win::DriveModelessDialogs();
    m_outside = outside;
    // An action no dialog took (no dialog action, or no dialog of that id) would come back forever.
    Input left;
    if (peek(left) && left.kind == Input::kDialog && left.text == input.text) {
        take();
        return false;
    }
    return true;
}

Input Editor::next()
{
    static int starved = 0;
    while (true) {
        if (!fill()) {
            Input esc;
            esc.kind = Input::kEscape;
            // Running dry inside runSynchronous is an expected end of the argument list, so only
            // the command is cancelled and the script is not marked failed.
            if (m_synchronous > 0) {  // acedCommand ran out of arguments: the command is cancelled
                markCancelled();
                if (++starved > kStarvedReadsBeforeAbort) {
                    starved = 0;
                    throw ScriptExhausted();
                }
                return esc;
            }
            fail(L"a prompt was left without input");
            // The Escape returned below usually marks the frame cancelled as well; runCommand
            // tests failed first, so the reactors hear of a failure.
            if (CommandFrame* frame = currentFrame()) frame->failed = true;
            if (++starved > kStarvedReadsBeforeAbort) {
                starved = 0;
                throw ScriptExhausted();
            }
            return esc;
        }
        starved = 0;
        Input in = take();
        // These inputs answer no prompt: they are handled here and the search for an answer goes
        // on. A hover or double-click without a handler is dropped silently, while a workbooks
        // line without one fails the script.
        if (in.kind == Input::kHover || in.kind == Input::kDblClick || in.kind == Input::kWorkbooks) {
            if (!runEvent(in) && in.kind == Input::kWorkbooks) fail(L"no spreadsheet application to take <workbooks>");
            continue;
        }
        // An action for the visible modeless dialog, at the command prompt or at a waiting prompt: the
        // dialog takes it (and the actions after it); what its handlers send comes as the next input.
        if (in.kind == Input::kDialog && driveModelessDialog(in)) continue;
        if (in.kind == Input::kDialog) {
            print(L"\n" + in.text);
            fail(L"a dialog action found no dialog open: " + in.text);
            continue;
        }
        if (in.kind == Input::kText) {
            std::wstring t = trim(in.text);
            // A lone apostrophe is an ordinary answer, and so is a quoted name that is not on the
            // command stack.
            if (t.size() > 1 && t[0] == L'\'') {
                AcEdCommand* cmd = acedRegCmds->lookupCmd(t.c_str() + 1);
                if (cmd && (cmd->commandFlags() & ACRX_CMD_TRANSPARENT)) {
                    print(t);
                    // Run as transparent, so that it neither replaces lastCommand nor releases the
                    // strings waiting for the interrupted command to end.
                    runCommand(cmd, true);
                    print(L"\n正在恢复执行 " + (m_frames.empty() ? std::wstring() : m_frames.back().name) + L" 命令。");
                    in.kind = Input::kEnter;  // the interrupted prompt asks again
                    // The control character sets this marker apart from a plain Enter; isReprompt
                    // compares both kind and text, so they must change together.
                    in.text = L"\x01reprompt";
                    return in;
                }
                if (cmd) {
                    print(t);
                    print(msg::kNotTransparent);
                    in.kind = Input::kEnter;
                    in.text = L"\x01reprompt";
                    return in;
                }
            }
        }
        return in;
    }
}

void Editor::splitTokens(const std::wstring& text, std::vector<Input>& out, bool)
{
    // A command string reads as typed keys: a blank or a line end ends the current input, and one
    // between two others is an Enter.
    std::wstring token;
    bool pending = false;
    for (wchar_t ch : text) {
        if (ch == L' ' || ch == L'\n' || ch == L'\r') {
            // Skipped so that a CR LF pair ends one input instead of adding an Enter.
            if (ch == L'\r') continue;
            Input in;
            // For "a  b" with two blanks, the first blank ends "a", the second finds no token and
            // gives an Enter, and "b" is added after the loop: three inputs. A single trailing
            // blank adds nothing.
            if (token.empty() && !pending) {
                in.kind = Input::kEnter;
            } else {
                in = parseLine(token);
            }
            out.push_back(in);
            token.clear();
            pending = false;
            continue;
        }
        token += ch;
        pending = true;
    }
    if (pending) out.push_back(parseLine(token));
}

void Editor::sendString(const std::wstring& text)
{
    // An Escape key sent to the drawing view cancels a prompt that waits while a window's handler runs
    // (a palette button); sent from a command's own code or between commands there is nothing to cancel.
    if (text == L"\x1b") {
        if (!m_frames.empty() && m_outside) {
            Input esc;
            esc.kind = Input::kEscape;
            // m_immediateCount is the insert position behind what this action has already sent. It
            // is capped at the queue's size because some of those inputs may have been read since.
            m_input.insert(m_input.begin() + std::min<size_t>(m_immediateCount, m_input.size()), esc);
            ++m_immediateCount;
        }
        return;
    }
    // Sent by the running command itself: queued now, the string would be read as an answer to
    // that command's next prompt.
    if (!m_frames.empty() && !m_outside) {
        m_deferred.push_back(text);
        return;
    }
    std::vector<Input> inputs;
    splitTokens(text, inputs, true);
    // Keep the order of several strings sent by one action.
    m_input.insert(m_input.begin() + std::min<size_t>(m_immediateCount, m_input.size()), inputs.begin(), inputs.end());
    m_immediateCount += inputs.size();
}

void Editor::deliverDeferred()
{
    if (m_deferred.empty()) return;
    std::vector<Input> inputs;
    // All strings are split into one list before the push, which keeps them in sending order and
    // ahead of the script's remaining lines.
    for (const auto& text : m_deferred) splitTokens(text, inputs, true);
    m_deferred.clear();
    pushFront(inputs);
}

void Editor::addReactor(AcEditorReactor* reactor)
{
    // Null and repeated registrations are ignored, so a reactor is notified once per event.
    if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
        m_reactors.push_back(reactor);
}

void Editor::removeReactor(AcEditorReactor* reactor)
{
    m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

void Editor::runCommand(AcEdCommand* command, bool transparent)
{
    std::wstring name = upper(command->localName());
    for (auto& hook : m_startHooks) hook(command);
    // A copy: a reactor may remove itself while it is notified.
    auto notify = [&](void (AcEditorReactor::*fn)(const ACHAR*)) {
        std::vector<AcEditorReactor*> reactors = m_reactors;
        for (AcEditorReactor* r : reactors)
            if (std::find(m_reactors.begin(), m_reactors.end(), r) != m_reactors.end()) (r->*fn)(name.c_str());
    };
    // Sent before the frame is pushed, so during this notification currentFrame still means the
    // interrupted command, or none.
    notify(&AcEditorReactor::commandWillStart);
    m_frames.push_back(CommandFrame{name});
    // Prompt settings left over from an earlier command must not reach this command's first
    // prompt.
    initFlags = 0;
    initKeywords.clear();
    bool exhausted = false;
    try {
        command->functionAddr()();
    } catch (const ScriptExhausted&) {
        m_frames.back().failed = true;
        exhausted = true;
    } catch (const std::exception& e) {
        m_frames.back().failed = true;
        print(L"\n" + hostsys::crtFormat(L"%hs", e.what()));
        fail(L"command " + name + L" failed");
    }
    CommandFrame frame = m_frames.back();
    // Popped before the end notifications, so that after an outermost command the reactors find no
    // command active and a string they send is queued at once instead of deferred.
    m_frames.pop_back();
    m_lastFrame = frame;
    if (frame.failed)
        notify(&AcEditorReactor::commandFailed);
    else if (frame.cancelled)
        notify(&AcEditorReactor::commandCancelled);
    else
        notify(&AcEditorReactor::commandEnded);
    for (auto& hook : m_endHooks) hook(name);
    // Only a command started at the prompt can be repeated with Enter, and only when no command is
    // left running may the deferred strings be queued.
    if (!transparent && m_frames.empty()) {
        lastCommand = command->localName();
        deliverDeferred();
    }
    // The outer commands would go on asking an empty script, so each level passes the exception on
    // until the outermost command has ended.
    if (exhausted && !m_frames.empty()) throw ScriptExhausted();
}

void Editor::dispatch(const Input& input)
{
    switch (input.kind) {
        case Input::kEnter:
            // Enter repeats the last command; before any has run it does nothing.
            if (!lastCommand.empty()) {
                if (AcEdCommand* cmd = acedRegCmds->lookupCmd(lastCommand.c_str())) {
                    print(msg::kCommandPrompt + lastCommand);
                    runCommand(cmd, false);
                }
            }
            return;
        case Input::kEscape: print(std::wstring(msg::kCommandPrompt) + msg::kCancelled); return;
        case Input::kHover:
        case Input::kDblClick:
        case Input::kWorkbooks:
            if (!runEvent(input) && input.kind == Input::kWorkbooks)
                fail(L"no spreadsheet application to take <workbooks>");
            return;
        case Input::kDialog:
            // At the command prompt too: the command strings the dialog's handlers send are the next inputs.
            if (driveModelessDialog(input)) return;
            break;
        case Input::kText: {
            std::wstring t = trim(input.text);
            size_t blank = t.find_first_of(L" \t");
            std::wstring name = t.substr(0, blank);
            if (blank != std::wstring::npos) {
                std::vector<Input> rest;
                splitTokens(t.substr(blank + 1), rest, true);
                pushFront(rest);
            }
            print(msg::kCommandPrompt + name);
            // With no command to interrupt, the apostrophe is dropped for the lookup only; the
            // command then runs as a normal one.
            std::wstring lookup = !name.empty() && name[0] == L'\'' ? name.substr(1) : name;
            AcEdCommand* cmd = acedRegCmds->lookupCmd(lookup.c_str());
            if (!cmd) {
                print(hostsys::crtFormat(msg::kUnknownCommand, name.c_str()));
                std::vector<AcEditorReactor*> reactors = m_reactors;
                std::wstring up = upper(lookup);
                for (AcEditorReactor* r : reactors) r->unknownCommand(up.c_str());
                fail(L"unknown command \"" + name + L"\"");
                return;
            }
            runCommand(cmd, false);
            return;
        }
        default: break;
    }
    // Reached by kinds that only make sense as an answer to a prompt, and by a dialog action that
    // no dialog took.
    print(L"\n" + input.text);
    fail(L"input found no prompt to answer it: <" + input.text + L">");
}

bool Editor::runScript()
{
    // A failure recorded earlier keeps anything from running until resetError is called.
    while (!m_failed) {
        // Each dispatch starts a new action, so strings sent during it go to the front again.
        m_immediateCount = 0;
        if (!fill()) break;
        dispatch(take());
    }
    return !m_failed;
}

bool Editor::runCommandLine(const std::wstring& line)
{
    Input in = parseLine(line);
    // A blank text line succeeds without dispatching anything, whatever the failure flag says.
    if (in.kind == Input::kText && trim(in.text).empty()) return true;
    dispatch(in);
    return !m_failed;
}

int Editor::runSynchronous(const std::wstring& name, const std::vector<Input>& inputs, size_t* left)
{
    AcEdCommand* cmd = acedRegCmds->lookupCmd(name.c_str());
    if (!cmd) {
        print(hostsys::crtFormat(msg::kUnknownCommand, name.c_str()));
        // The script is not marked failed and left stays untouched; the calling command decides
        // what an unknown name means.
        return RTERROR;
    }
    // The arguments come first; whatever the command asks beyond them is cancelled, so a short
    // argument list never reads the script's own inputs.
    std::deque<Input> saved;
    saved.swap(m_input);
    m_input.assign(inputs.begin(), inputs.end());
    auto savedReader = std::move(m_reader);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly; otherwise
    // fill might still pull in script lines.
    m_reader = nullptr;
    print(msg::kCommandPrompt + name);
    ++m_synchronous;
    try {
        runCommand(cmd, true);
    } catch (...) {
        --m_synchronous;
        m_input.swap(saved);
        m_reader = std::move(savedReader);
        throw;
    }
    --m_synchronous;
    // Counted before the swap, while m_input still holds the unread arguments; these are then
    // discarded.
    if (left) *left = m_input.size();
    m_input.swap(saved);
    m_reader = std::move(savedReader);
    // A failed command is reported as RTCAN too, so the caller cannot tell it from a cancelled one
    // by this code.
    return m_lastFrame.cancelled || m_lastFrame.failed ? RTCAN : RTNORM;
}

}  // namespace hosted
