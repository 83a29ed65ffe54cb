// The scripted-answer queue, the window model's output and the hooks to the editor.
#include "win/hostonly/DialogScript.h"

#include <cwchar>
#include <deque>

#include "win/WinUser.h"
#include "win/hostonly/DialogText.h"

namespace win {
namespace {

// The queue is read before the source, and the text of a fault stands in both faults and output.
// The sinks and the sender are optional; an empty one is tested for before use.
struct ScriptState {
    std::deque<std::wstring> queue;
    std::function<bool(std::wstring&)> source;
    std::vector<std::wstring> output;
    std::vector<std::wstring> faults;
    std::function<void(const std::wstring&)> sink;
    MessageBoxSink messageBoxSink;
    CommandSender sender;
};

// One state for the whole process, which MessageBoxW at the end also reaches.
ScriptState& state()
{
    static ScriptState s;
    return s;
}

}  // namespace

namespace DialogScript {

void Push(const std::wstring& action) { state().queue.push_back(action); }
void PushAll(const std::vector<std::wstring>& actions)
{
    for (const auto& a : actions) Push(a);
}
void Clear() { state().queue.clear(); }
size_t Pending() { return state().queue.size(); }

// Takes the queue first and asks the source only when it is empty. With neither, it answers false
// and leaves the argument as it was.
bool Next(std::wstring& action)
{
    ScriptState& s = state();
    if (!s.queue.empty()) {
        action = s.queue.front();
        s.queue.pop_front();
        return true;
    }
    return s.source && s.source(action);
}

// An action that came from the source goes into the queue here, so it is read again before the
// source is asked for more.
void PushFront(const std::wstring& action) { state().queue.push_front(action); }
void SetSource(std::function<bool(std::wstring&)> source) { state().source = std::move(source); }

}  // namespace DialogScript

// The line is kept even when a sink has received it, so TakeOutput still returns it.
void Report(const std::wstring& text)
{
    ScriptState& s = state();
    s.output.push_back(text);
    if (s.sink) s.sink(text);
}

std::vector<std::wstring> TakeOutput()
{
    std::vector<std::wstring> out;
    // The swap hands over the lines and leaves the store empty, so each line is taken once.
    out.swap(state().output);
    return out;
}

void ReportFault(const std::wstring& text)
{
    state().faults.push_back(text);
    Report(text);
}

// Clears the faults only; their lines stay in the output until TakeOutput is called.
std::vector<std::wstring> TakeFaults()
{
    std::vector<std::wstring> out;
    out.swap(state().faults);
    return out;
}

void SetOutputSink(std::function<void(const std::wstring&)> sink) { state().sink = std::move(sink); }
void SetMessageBoxSink(MessageBoxSink sink) { state().messageBoxSink = std::move(sink); }
void SetCommandSender(CommandSender sender) { state().sender = std::move(sender); }

// True means only that a sender was set and called, not that the command succeeded.
bool SendCommandString(const std::wstring& command, bool activate, bool wrapUp, bool echo)
{
    if (!state().sender) {
        ReportFault(L"no editor takes the command string \"" + command + L"\"");
        return false;
    }
    state().sender(command, activate, wrapUp, echo);
    return true;
}

// Splits at blanks and tabs, with quotes around words that contain them: set 12 "a ""b"" c" gives
// the three words set, 12 and a "b" c. A blank line gives no words, but "" gives one empty word. A
// quote opens only at the start of a word, and one left open runs to the end of the line.
std::vector<std::wstring> SplitAction(const std::wstring& a)
{
    std::vector<std::wstring> words;
    size_t i = 0;
    while (i < a.size()) {
        while (i < a.size() && (a[i] == L' ' || a[i] == L'\t')) ++i;
        if (i >= a.size()) break;
        std::wstring w;
        if (a[i] == L'"') {
            ++i;
            while (i < a.size()) {
                if (a[i] == L'"') {
                    if (i + 1 < a.size() && a[i + 1] == L'"') {
                        w += L'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                w += a[i++];
            }
        } else {
            while (i < a.size() && a[i] != L' ' && a[i] != L'\t') w += a[i++];
        }
        words.push_back(w);
    }
    return words;
}

}  // namespace win

namespace {

// The tables are indexed by the button set, 0 to 5: MB_YESNOCANCEL with MB_DEFBUTTON2 is row 3 of
// the second table, IDNO. Sets with fewer buttons repeat their last one.
int defaultButton(UINT type)
{
    static const int first[] = {IDOK, IDOK, IDABORT, IDYES, IDYES, IDRETRY};
    static const int second[] = {IDOK, IDCANCEL, IDRETRY, IDNO, IDNO, IDCANCEL};
    static const int third[] = {IDOK, IDCANCEL, IDIGNORE, IDCANCEL, IDNO, IDCANCEL};
    UINT kind = type & MB_TYPEMASK;
    // A button set beyond the tables is treated as a lone OK.
    if (kind > 5) kind = 0;
    UINT def = type & MB_DEFMASK;
    return def == MB_DEFBUTTON2 ? second[kind] : def == MB_DEFBUTTON3 ? third[kind] : first[kind];
}

}  // namespace

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT type)
{
    std::wstring t = text ? text : L"", c = caption ? caption : L"";
    int answer = defaultButton(type);
    auto& s = win::state();
    // A sink replaces all that follows: no script action is taken and nothing is reported.
    if (s.messageBoxSink) return s.messageBoxSink(t, c, answer);
    if (win::ShowDialogs())
        for (const std::wstring& line : win::DescribeMessageBox(t, c, type)) win::Report(line);
    std::wstring action;
    if (win::DialogScript::Next(action)) {
        auto words = win::SplitAction(action);
        // Only "answer" with exactly one word is used up; its number is the button id, so "answer
        // 7" is IDNO, and it is not compared with the buttons of the box. Any other action goes
        // back for its own reader, and the default button stands.
        if (words.size() == 2 && words[0] == L"answer")
            answer = (int)std::wcstol(words[1].c_str(), nullptr, 10);
        else
            win::DialogScript::PushFront(action);
    }
    win::Report(L"[" + (c.empty() ? std::wstring(L"消息") : c) + L"] " + t + L" -> " + std::to_wstring(answer));
    return answer;
}
