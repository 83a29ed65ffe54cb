/*
 * Computes texts for the annotation dialogs without touching a window or the drawing: callers pass
 * in strings, selections and distances and put the results into their own fields.
 */
#include "tool/ui/DhwzModel.h"

#include "ge/AcGeConstants.h"
#include "sys/Crt.h"

#include <algorithm>

namespace {

struct Button {
    UINT id;
    const wchar_t* code;
    bool wraps;
};

// A code that wraps is written on both sides of the selection.
const Button kButtons[] = {
    {32778, L"^L", true},   {32779, L"^U", true},   {32780, L"^C", true},   {32781, L"%%d", false},
    {32782, L"%%p", false}, {32783, L"%%c", false}, {32784, L"%%%", false}, {32785, L"^1", false},
    {32786, L"^2", false},  {32787, L"^3", false},  {32788, L"^4", false},
};

}  // namespace

CString ApplySpecialButton(const CString& text, int start, int end, UINT command, int& caret)
{
    const int length = text.GetLength();
    // Clamping start first gives end a valid lower bound, so a reversed range becomes an empty one
    // at start.
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    for (const Button& button : kButtons) {
        if (button.id != command) continue;
        const CString selected = text.Mid(start, end - start);
        // With "AB12" and the selection [2, 4), command 32778 gives "AB^L12^L" and caret 8;
        // command 32781 gives "AB%%d" and caret 5.
        const CString inserted = button.wraps ? CString(button.code) + selected + button.code : CString(button.code);
        caret = start + inserted.GetLength();
        return text.Left(start) + inserted + text.Mid(end);
    }
    caret = end;
    return text;
}

CString AngleTextOf(double radians) { return hostsys::crtFormat(L"%0.2f", radians * 180 / AcGe::kPi).c_str(); }

CString HeightTextOf(double distance, double drawScale)
{
    // A scale of 0 would divide by zero, so the distance is then used unscaled. A distance of 250
    // at scale 100 gives "2.5".
    return hostsys::crtFormat(L"%0.1f", drawScale != 0.0 ? distance / drawScale : distance).c_str();
}

CString TooltipOf(const CString& resource)
{
    const int lineBreak = resource.Find(L'\n');
    return lineBreak < 0 ? resource : resource.Mid(lineBreak + 1);
}
