// Command-line output, message boxes and the status-bar meter, all captured in the transcript.
#include <cstdarg>

#include "win/WinUser.h"
#include "ed/acedads.h"
#include "ed/internal/Editor.h"
#include "sys/Crt.h"

using hosted::Editor;

int acutPrintf(const ACHAR* format, ...)
{
    if (!format) return 0;
    va_list args;
    va_start(args, format);
    std::wstring text = hostsys::crtFormatV(format, args);
    va_end(args);
    Editor::instance().print(text);
    return static_cast<int>(text.size());
}

int acedPrompt(const ACHAR* str)
{
    if (str) Editor::instance().print(str);
    return RTNORM;
}

int acedAlert(const ACHAR* str)
{
    MessageBoxW(nullptr, str ? str : L"", L"", MB_OK);
    return RTNORM;
}

void acedPostCommandPrompt() { Editor::instance().print(hosted::msg::kCommandPrompt); }

namespace {

struct Meter {
    bool active = false;
    std::wstring label;
    int minPos = 0, maxPos = 0, lastTenth = -1;
};

Meter& meter()
{
    static Meter m;
    return m;
}

// A meter that goes away before it reached its end still finishes its line on the command line.
void finishMeter()
{
    Meter& m = meter();
    if (m.active && m.lastTenth != 10)
        Editor::instance().print(hostsys::crtFormat(L"\n%ls %d%%", m.label.c_str(), 100));
    m.active = false;
}

}  // namespace

int acedSetStatusBarProgressMeter(const ACHAR* label, int minPos, int maxPos)
{
    finishMeter();
    Meter& m = meter();
    m.active = true;
    m.label = label ? label : L"";
    m.minPos = minPos;
    m.maxPos = maxPos;
    m.lastTenth = -1;
    Editor::instance().print(L"\n" + m.label);
    return 0;
}

// One line per tenth of the range, so that long loops print a bounded number of lines.
int acedSetStatusBarProgressMeterPos(int pos)
{
    Meter& m = meter();
    if (!m.active) return -1;
    int span = m.maxPos - m.minPos;
    int percent = span > 0 ? static_cast<int>((static_cast<long long>(pos - m.minPos) * 100) / span) : 100;
    if (percent < 0) percent = 0;
    if (percent > 100) percent = 100;
    if (percent / 10 != m.lastTenth) {
        m.lastTenth = percent / 10;
        Editor::instance().print(hostsys::crtFormat(L"\n%ls %d%%", m.label.c_str(), percent));
    }
    return 0;
}

void acedRestoreStatusBar() { finishMeter(); }
