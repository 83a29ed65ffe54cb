/*
 * Runs the dialogue behind an input call. A caller first takes the pending flags and keywords with
 * takeInitGet, then passes them to promptLoop with a reader that judges each input. Text the
 * reader disowns is tried as a keyword, and a match ends up in the editor's lastKeyword, where the
 * caller finds it after RTKWORD. The flags, keywords and last point are shared state, so they
 * carry over from one call to the next unless taken or changed.
 */
#include "ed/internal/Prompt.h"

#include "ed/AcEdDragPreview.h"

#include <cwctype>

#include "db/AdsCodes.h"
#include "ed/acedads.h"
#include "ed/internal/Editor.h"

namespace hosted {

AcGePoint3d& lastPoint()
{
    static AcGePoint3d point(0, 0, 0);
    return point;
}

std::vector<Keyword> parseKeywords(const std::wstring& list)
{
    std::vector<std::wstring> words;
    std::wstring word;
    // The added blank flushes the last word, which would otherwise never reach the list.
    for (wchar_t ch : list + L" ") {
        if (std::iswspace(ch)) {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += ch;
        }
    }
    // "Local words _ global words": the global list, when given, pairs with the local one.
    std::vector<Keyword> keywords;
    size_t split = words.size();
    for (size_t i = 0; i < words.size(); ++i)
        if (words[i] == L"_") split = i;
    for (size_t i = 0; i < split; ++i) {
        // For "Oui Non _ Yes No" split is 2, so Oui pairs with word 3, Yes, and Non with word 4,
        // No. Without "_" g lies past the end and the word is its own global form.
        size_t g = split + 1 + i;
        keywords.push_back({words[i], g < words.size() ? words[g] : words[i]});
    }
    return keywords;
}

namespace {

// The keyword's abbreviation: its capital letters (all of it when it has none).
bool matchesOne(const std::wstring& keyword, const std::wstring& answer)
{
    std::wstring k = upper(keyword), a = upper(answer);
    if (a.empty()) return false;
    if (a == k) return true;
    std::wstring caps;
    for (wchar_t ch : keyword)
        if (std::iswupper(ch)) caps += ch;
    // A keyword in capitals throughout has no shorter form; only the full word matches.
    if (caps.empty() || caps.size() == keyword.size()) return false;
    if (a == caps) return true;
    // A leading abbreviation can be typed longer, up to the whole word.
    size_t lead = 0;
    while (lead < keyword.size() && std::iswupper(keyword[lead])) ++lead;
    // "LType" has lead 2, so "LT" and "LTY" match but "L" does not. "eXit" has lead 0 and takes
    // just "X" or the whole word.
    return lead > 0 && a.size() >= lead && k.compare(0, a.size(), a) == 0;
}

}  // namespace

std::wstring matchKeyword(const std::vector<Keyword>& keywords, const std::wstring& answer)
{
    std::wstring a = trim(answer);
    bool global = !a.empty() && a[0] == L'_';
    if (global) a = a.substr(1);
    for (const auto& k : keywords)
        if (matchesOne(global ? k.global : k.local, a)) return k.global;
    // A local match also returned the global form above, so callers compare against one spelling
    // whatever was typed.
    return std::wstring();
}

bool takeKeyword(const std::vector<Keyword>& keywords, const std::wstring& answer, bool otherAllowed)
{
    std::wstring kw = matchKeyword(keywords, answer);
    if (kw.empty() && !otherAllowed) return false;
    Editor::instance().lastKeyword = kw.empty() ? trim(answer) : kw;
    return true;
}

PromptSpec takeInitGet(const ACHAR* prompt, const wchar_t* refusal)
{
    Editor& ed = Editor::instance();
    PromptSpec spec;
    spec.prompt = prompt ? prompt : L"";
    spec.flags = ed.initFlags;
    spec.keywords = parseKeywords(ed.initKeywords);
    spec.refusal = refusal;
    // Cleared here so that the settings govern one call and don't leak into the next prompt. The
    // refusal text is held by pointer and must outlive the spec.
    ed.initFlags = 0;
    ed.initKeywords.clear();
    return spec;
}

int promptLoop(const PromptSpec& spec, const std::function<Read(const Input&)>& reader, bool enterIsValue)
{
    Editor& ed = Editor::instance();
    ed.print(spec.prompt);
    while (true) {
        Input in;
        if (!ed.nextAnswer(spec.prompt, in)) return RTCAN;
        switch (in.kind) {
            case Input::kEnter:
                if (enterIsValue) {
                    if (reader(in) == Read::kAccept) return RTNORM;
                    break;
                }
                if (spec.flags & RSG_NONULL) {
                    ed.print(spec.refusal ? spec.refusal : msg::kNoNull);
                    break;
                }
                return RTNONE;
            case Input::kDrag:
                // A cursor sample outside a drag moves nothing but the preview of a command that drags.
                if (dragObserver())
                    if (auto p = parsePoint(in.text, lastPoint())) dragObserver()(*p);
                // Skips the reprint of the prompt below, which a break would reach.
                continue;
            case Input::kText: {
                ed.echo(trim(in.text));
                // The reader goes first, so an answer it accepts is never taken as a keyword; with
                // RSG_OTHER even an unmatched answer ends the loop as RTKWORD.
                Read r = reader(in);
                if (r == Read::kAccept) return RTNORM;
                if (r == Read::kRefuse) break;
                if (takeKeyword(spec.keywords, in.text, spec.flags & RSG_OTHER)) return RTKWORD;
                ed.print(spec.refusal ? spec.refusal : msg::kKeywordRequired);
                break;
            }
            default: {
                Read r = reader(in);
                if (r == Read::kAccept) return RTNORM;
                if (r == Read::kNotMine) ed.print(spec.refusal ? spec.refusal : msg::kKeywordRequired);
                break;
            }
        }
        ed.print(spec.prompt);
    }
}

}  // namespace hosted
