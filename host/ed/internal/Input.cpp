/*
 * Turns the raw text of a script line or an answer into values a prompt can use. parseLine sorts a
 * line into a kind and keeps the argument of a bracketed form as unparsed text; the other parsers
 * read such text later, once the caller knows whether it wants a number or a point. Those return
 * an empty optional for malformed text instead of throwing, and nothing here keeps state between
 * calls.
 */
#include "ed/internal/Input.h"

#include <cmath>
#include <cwctype>

namespace hosted {

std::wstring upper(std::wstring text)
{
    for (auto& ch : text) ch = static_cast<wchar_t>(std::towupper(ch));
    return text;
}

std::wstring trim(const std::wstring& text)
{
    size_t first = 0, last = text.size();
    while (first < last && std::iswspace(text[first])) ++first;
    while (last > first && std::iswspace(text[last - 1])) --last;
    return text.substr(first, last - first);
}

namespace {

struct Bracketed {
    const wchar_t* word;
    Input::Kind kind;
};
const Bracketed kBracketed[] = {
    {L"esc", Input::kEscape},    {L"handle", Input::kHandle},       {L"pick", Input::kPick},
    {L"drag", Input::kDrag},     {L"hover", Input::kHover},         {L"dblclick", Input::kDblClick},
    {L"dialog", Input::kDialog}, {L"workbooks", Input::kWorkbooks},
};

}  // namespace

Input parseLine(const std::wstring& line)
{
    Input in;
    std::wstring t = trim(line);
    if (t.empty()) {
        in.kind = Input::kEnter;
        return in;
    }
    // "<Pick 1,2>" gives the word "pick" and the text "1,2". An unlisted word, as in "<foo 1>",
    // falls through, and the whole line stays ordinary text.
    if (t.size() >= 2 && t.front() == L'<' && t.back() == L'>') {
        std::wstring body = trim(t.substr(1, t.size() - 2));
        size_t space = body.find_first_of(L" \t");
        std::wstring word = body.substr(0, space);
        for (auto& ch : word) ch = static_cast<wchar_t>(std::towlower(ch));
        for (const auto& b : kBracketed) {
            if (word == b.word) {
                in.kind = b.kind;
                in.text = space == std::wstring::npos ? L"" : trim(body.substr(space));
                return in;
            }
        }
    }
    in.kind = Input::kText;
    in.text = line;  // text prompts keep their blanks
    return in;
}

std::optional<double> parseReal(const std::wstring& text)
{
    std::wstring t = trim(text);
    if (t.empty()) return std::nullopt;
    wchar_t* end = nullptr;
    double value = std::wcstod(t.c_str(), &end);
    // The number must use up the whole text: wcstod reads 12 from "12abc", but end then stops at
    // 'a'. An overflow such as "1e999" comes back infinite and is refused too.
    if (end == t.c_str() || *end != 0 || !std::isfinite(value)) return std::nullopt;
    // No hexadecimal and no "inf"/"nan" words: the host reads decimal numbers only.
    for (wchar_t ch : t)
        if (!(std::iswdigit(ch) || ch == L'.' || ch == L'-' || ch == L'+' || ch == L'e' || ch == L'E'))
            return std::nullopt;
    return value;
}

std::optional<long> parseInt(const std::wstring& text)
{
    std::wstring t = trim(text);
    if (t.empty()) return std::nullopt;
    size_t i = (t[0] == L'-' || t[0] == L'+') ? 1 : 0;
    // A lone sign has no digits to read.
    if (i == t.size()) return std::nullopt;
    for (size_t k = i; k < t.size(); ++k)
        if (!std::iswdigit(t[k])) return std::nullopt;
    // The limit counts the sign and leading zeros as well as the digits.
    if (t.size() > 12) return std::nullopt;
    return std::wcstol(t.c_str(), nullptr, 10);
}

std::optional<AcGePoint3d> parsePoint(const std::wstring& text, const AcGePoint3d& lastPoint)
{
    std::wstring t = trim(text);
    bool relative = !t.empty() && t[0] == L'@';
    if (relative) t = t.substr(1);
    if (t.empty()) {
        // A bare "@" means the last point itself.
        if (relative) return lastPoint;
        return std::nullopt;
    }
    size_t lt = t.find(L'<');
    if (lt != std::wstring::npos) {
        auto dist = parseReal(t.substr(0, lt));
        auto angle = parseReal(t.substr(lt + 1));
        if (!dist || !angle) return std::nullopt;
        double a = *angle * AcGe::kPi / 180.0;
        AcGePoint3d base = relative ? lastPoint : AcGePoint3d(0, 0, 0);
        // "@5<90" from (1,2,0) gives about (1,7,0); z stays that of the base.
        return AcGePoint3d(base.x + *dist * std::cos(a), base.y + *dist * std::sin(a), base.z);
    }
    double v[3] = {0, 0, 0};
    int count = 0;
    size_t start = 0;
    while (true) {
        size_t comma = t.find(L',', start);
        // Checked before storing, so the fourth part of "1,2,3,4" can't be written past v.
        if (count == 3) return std::nullopt;
        auto value = parseReal(t.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start));
        if (!value) return std::nullopt;
        v[count++] = *value;
        if (comma == std::wstring::npos) break;
        start = comma + 1;
    }
    if (count < 2) return std::nullopt;
    // With only two numbers v[2] is still 0, so the last point's z is kept.
    if (relative) return AcGePoint3d(lastPoint.x + v[0], lastPoint.y + v[1], lastPoint.z + v[2]);
    return AcGePoint3d(v[0], v[1], count == 3 ? v[2] : 0.0);
}

}  // namespace hosted
