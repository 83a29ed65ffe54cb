/*
 * Answers the colour dialog from the next scripted dialog action. After the leading word COLOR, a
 * comma in the rest selects a true colour and its absence an index. The caller's colour is written
 * only after the checks for that form have passed.
 */
#include "ed/acedColorDialog.h"

#include <cwctype>

#include "ed/hostonly/HostScript.h"
#include "ed/internal/Input.h"
#include "sys/Crt.h"

namespace {

// The three components of "r,g,b" (each 0..255, digits only); false for any other text.
bool ParseRgb(const std::wstring& text, int rgb[3])
{
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        // The last part runs to the end of the text, so "1,2,3,4" fails: its third part is "3,4",
        // which is not all digits.
        const size_t end = i < 2 ? text.find(L',', at) : text.size();
        if (end == std::wstring::npos) return false;
        const std::wstring part = hosted::trim(text.substr(at, end - at));
        if (part.empty() || part.size() > 3) return false;
        for (wchar_t c : part)
            if (!std::iswdigit(c)) return false;
        rgb[i] = hostsys::crtAtoi(part.c_str());
        if (rgb[i] > 255) return false;
        at = end + 1;
    }
    return true;
}

}  // namespace

bool acedSetColorDialogTrueColor(AcCmColor& color, bool bAllowMetaColor, const AcCmColor&, int tabs)
{
    std::wstring action;
    if (!hostscript::nextDialogAction(action)) return false;  // no answer: the user cancelled
    const std::wstring a = hosted::trim(action);
    // Also turns away texts shorter than five characters, for which the substr(5) below could
    // throw.
    if (hosted::upper(a.substr(0, 5)) != L"COLOR") return false;
    const std::wstring value = hosted::trim(a.substr(5));
    int rgb[3];
    if (value.find(L',') != std::wstring::npos) {
        if (!(tabs & AcCm::kTrueColorTab) || !ParseRgb(value, rgb)) return false;
        color.setRGB(Adesk::UInt8(rgb[0]), Adesk::UInt8(rgb[1]), Adesk::UInt8(rgb[2]));
        return true;
    }
    const int index = hostsys::crtAtoi(value.c_str());
    // 1 to 255 are accepted always; 0 and 256 only when the caller allows meta colours.
    if (value.empty() || index < 0 || index > 256 || ((index == 0 || index == 256) && !bAllowMetaColor)) return false;
    color.setColorIndex(Adesk::UInt16(index));
    return true;
}
