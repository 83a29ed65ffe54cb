/*
 * Takes one scripted dialog action as the palette's answer, checks the name against the predefined
 * patterns and hands back a newly allocated copy, leaving newPattern null in every other case.
 */
#include "ed/acedHatchPalette.h"

#include "db/AdsCodes.h"
#include "db/geometry/AcDbHatchPatterns.h"
#include "ed/internal/Input.h"
#include "win/hostonly/DialogScript.h"

bool acedHatchPalletteDialog(const ACHAR*, bool, ACHAR*& newPattern)
{
    newPattern = nullptr;
    std::wstring action;
    if (!win::DialogScript::Next(action)) {
        win::Report(L"hatch palette: no answer waiting; cancelled");
        return false;
    }
    const std::vector<std::wstring> words = win::SplitAction(action);
    if (!words.empty() && words[0] == L"cancel") return false;
    if (words.empty() || words[0] != L"pattern") {
        // Another dialog's action: it stays for its reader, and the palette is cancelled.
        win::DialogScript::PushFront(action);
        win::Report(L"hatch palette: no answer waiting; cancelled");
        return false;
    }
    // "pattern" with no name, or with more than one word after it, counts as cancelled.
    if (words.size() != 2 || words[1] == L"cancel") return false;
    if (!acdbIsPredefinedHatchPattern(words[1].c_str())) {
        win::ReportFault(L"hatch palette: \"" + words[1] + L"\" is no pattern it lists; cancelled");
        return false;
    }
    // The copy is in upper case whatever the script wrote: ansi31 comes back as ANSI31.
    newPattern = acutNewString(hosted::upper(words[1]).c_str());
    return true;
}
