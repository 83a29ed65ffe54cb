#pragma once
// The loop every input call runs: show the prompt, read an input, hand it to the caller's reader,
// ask again with the host's message while the answer does not fit.
#include <functional>
#include <string>
#include <vector>

#include "ed/internal/Input.h"
#include "sys/Tchar.h"

namespace hosted {

struct Keyword {
    std::wstring local, global;
};

struct PromptSpec {
    std::wstring prompt;
    int flags = 0;  // acedInitGet bits in force
    std::vector<Keyword> keywords;
    const wchar_t* refusal = nullptr;  // message when an answer fits nothing
};

// What a reader makes of an input.
enum class Read { kAccept, kRefuse, kNotMine };

// Takes the acedInitGet state for one call (and clears it).
PromptSpec takeInitGet(const ACHAR* prompt, const wchar_t* refusal);
std::vector<Keyword> parseKeywords(const std::wstring& list);
// The matching keyword (its global form when there is one), or empty.
std::wstring matchKeyword(const std::vector<Keyword>& keywords, const std::wstring& answer);
// An answer taken as a keyword: a matching one, else (when other input is allowed) the answer itself;
// it becomes the editor's last keyword. False when the answer is neither.
bool takeKeyword(const std::vector<Keyword>& keywords, const std::wstring& answer, bool otherAllowed);

// Runs the loop. The reader gets every input that is no Escape, Enter or keyword; it answers
// kAccept (the result is RTNORM), kRefuse (its own message was printed; ask again) or kNotMine.
int promptLoop(const PromptSpec& spec, const std::function<Read(const Input&)>& reader, bool enterIsValue = false);

// Last point entered (the "@" base) and the current UCS origin and axes.
AcGePoint3d& lastPoint();

}  // namespace hosted
