/*
 * Implements the string operations on the single std::wstring m_str, leaving UTF-8 conversion and
 * printf-style formatting to hostsys. A null text pointer counts as empty text, and positions out
 * of range are clamped or answered with -1 instead of throwing. Trimming and case methods return
 * the string itself so that calls can be chained, while editing methods return a count or the new
 * length. Direct writing goes through GetBuffer and must end with ReleaseBuffer, which sets the
 * length again.
 */
#include "sys/CString.h"

#include <algorithm>
#include <cwctype>

#include "sys/Crt.h"
#include "sys/Utf8.h"

namespace {
bool isBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f'; }
}  // namespace

CString::CString(const char* utf8) : m_str(hostsys::fromUtf8(utf8 ? utf8 : "")) {}

std::string CString::utf8() const { return hostsys::toUtf8(m_str); }

wchar_t* CString::GetBuffer(int minLength)
{
    // Growing fills the new places with NULs and GetLength reports the larger size until
    // ReleaseBuffer: GetBuffer(10) on "abc" gives length 10, and ReleaseBuffer() finds the NUL at
    // 3. The pointer holds only until the string is next changed.
    if (minLength > GetLength()) m_str.resize(minLength);
    return m_str.data();
}

wchar_t* CString::GetBufferSetLength(int length)
{
    m_str.resize(length > 0 ? length : 0);
    return m_str.data();
}

void CString::ReleaseBuffer(int newLength)
{
    // Without a NUL the length stays as it is. A length beyond the current size is ignored, since
    // those characters were never in the buffer.
    if (newLength < 0) {
        size_t nul = m_str.find(L'\0');
        if (nul != std::wstring::npos) m_str.resize(nul);
    } else if (newLength <= GetLength()) {
        m_str.resize(newLength);
    }
}

int CString::Compare(const wchar_t* text) const
{
    // Stops at the first NUL, so text behind an embedded NUL does not count, unlike the comparison
    // of two CString objects.
    int r = std::wcscmp(m_str.c_str(), text ? text : L"");
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int CString::CompareNoCase(const wchar_t* text) const
{
    int r = _tcsicmp(m_str.c_str(), text ? text : L"");
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const
{
    // A negative start moves to 0 without shortening the count: Mid(-2, 3) of "abcdef" is "abc".
    // The start must be checked before substr, which throws when it lies past the end; a count
    // that is too large is cut by substr itself.
    if (first < 0) first = 0;
    if (count < 0) count = 0;
    if (first >= GetLength()) return CString();
    return CString(m_str.substr(first, count));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const
{
    if (count <= 0) return CString();
    if (count >= GetLength()) return *this;
    return CString(m_str.substr(m_str.size() - count));
}

CString CString::SpanIncluding(const wchar_t* chars) const
{
    // When every character is in the set, n is npos and substr returns the whole string. An empty
    // set gives an empty result here, but the whole string in SpanExcluding.
    size_t n = m_str.find_first_not_of(chars ? chars : L"");
    return CString(m_str.substr(0, n));
}

CString CString::SpanExcluding(const wchar_t* chars) const
{
    size_t n = m_str.find_first_of(chars ? chars : L"");
    return CString(m_str.substr(0, n));
}

CString& CString::MakeUpper()
{
    for (wchar_t& c : m_str) c = static_cast<wchar_t>(std::towupper(c));
    return *this;
}

CString& CString::MakeLower()
{
    for (wchar_t& c : m_str) c = static_cast<wchar_t>(std::towlower(c));
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(wchar_t target) { return TrimRight(target).TrimLeft(target); }
CString& CString::Trim(const wchar_t* targets) { return TrimRight(targets).TrimLeft(targets); }

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_str.size() && isBlank(m_str[i])) ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(wchar_t target)
{
    size_t i = 0;
    while (i < m_str.size() && m_str[i] == target) ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(const wchar_t* targets)
{
    size_t i = m_str.find_first_not_of(targets ? targets : L"");
    // npos means that nothing but targets was found, so everything goes. With an empty set the
    // search stops at 0 and nothing is erased.
    m_str.erase(0, i == std::wstring::npos ? m_str.size() : i);
    return *this;
}

CString& CString::TrimRight()
{
    while (!m_str.empty() && isBlank(m_str.back())) m_str.pop_back();
    return *this;
}

CString& CString::TrimRight(wchar_t target)
{
    while (!m_str.empty() && m_str.back() == target) m_str.pop_back();
    return *this;
}

CString& CString::TrimRight(const wchar_t* targets)
{
    size_t i = m_str.find_last_not_of(targets ? targets : L"");
    // Keeps the character at i, the last one not in the set, and erases from i + 1 on.
    m_str.erase(i == std::wstring::npos ? 0 : i + 1);
    return *this;
}

int CString::Replace(wchar_t oldChar, wchar_t newChar)
{
    int count = 0;
    for (wchar_t& c : m_str)
        if (c == oldChar) {
            c = newChar;
            ++count;
        }
    return count;
}

int CString::Replace(const wchar_t* oldText, const wchar_t* newText)
{
    // Both texts are copied first, so they may point into this string.
    std::wstring from = oldText ? oldText : L"";
    std::wstring to = newText ? newText : L"";
    // An empty search text would be found at pos again and again without moving on.
    if (from.empty()) return 0;
    int count = 0;
    std::wstring out;
    size_t pos = 0;
    // The search runs over the old text only, so inserted text is never searched again: replacing
    // "aa" by "b" in "aaa" gives "ba" and a count of 1.
    for (size_t hit; (hit = m_str.find(from, pos)) != std::wstring::npos; pos = hit + from.size(), ++count)
        out.append(m_str, pos, hit - pos).append(to);
    out.append(m_str, pos, std::wstring::npos);
    m_str.swap(out);
    return count;
}

int CString::Remove(wchar_t ch)
{
    size_t before = m_str.size();
    // std::remove moves the kept characters forward in their order; erase then cuts the leftover
    // tail.
    m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
    return static_cast<int>(before - m_str.size());
}

int CString::Insert(int index, wchar_t ch) { return Insert(index, std::wstring(1, ch).c_str()); }

int CString::Insert(int index, const wchar_t* text)
{
    // A negative index inserts at the front, one past the end appends.
    index = std::clamp(index, 0, GetLength());
    m_str.insert(index, text ? text : L"");
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index < 0) index = 0;
    if (count > 0 && index < GetLength()) m_str.erase(index, count);
    return GetLength();
}

int CString::Find(wchar_t ch, int start) const
{
    if (start < 0 || start >= GetLength()) return -1;
    size_t i = m_str.find(ch, start);
    return i == std::wstring::npos ? -1 : static_cast<int>(i);
}

int CString::Find(const wchar_t* text, int start) const
{
    // Unlike the search for one character, start may equal the length: an empty text is found
    // there.
    if (start < 0 || start > GetLength()) return -1;
    size_t i = m_str.find(text ? text : L"", start);
    return i == std::wstring::npos ? -1 : static_cast<int>(i);
}

int CString::ReverseFind(wchar_t ch) const
{
    size_t i = m_str.rfind(ch);
    return i == std::wstring::npos ? -1 : static_cast<int>(i);
}

int CString::FindOneOf(const wchar_t* chars) const
{
    size_t i = m_str.find_first_of(chars ? chars : L"");
    return i == std::wstring::npos ? -1 : static_cast<int>(i);
}

void CString::Format(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}

// The new text is complete before m_str is replaced, so an argument may point into this string.
void CString::FormatV(const wchar_t* format, va_list args) { m_str = hostsys::crtFormatV(format, args); }
void CString::AppendFormatV(const wchar_t* format, va_list args) { m_str += hostsys::crtFormatV(format, args); }

CString CString::Tokenize(const wchar_t* tokens, int& start) const
{
    const wchar_t* set = tokens ? tokens : L"";
    if (start < 0 || start > GetLength()) {
        start = -1;
        return CString();
    }
    // A run of separators is skipped as one, so there are no empty tokens between them.
    size_t begin = m_str.find_first_not_of(set, start);
    if (begin == std::wstring::npos) {
        start = -1;
        return CString();
    }
    size_t end = m_str.find_first_of(set, begin);
    if (end == std::wstring::npos) end = m_str.size();
    // Steps over the separator. For "a,b" and "," start goes 0, 2, 4 while "a" and "b" are
    // returned; the next call finds 4 beyond length 3 and sets -1. Callers must test start after
    // each call, before using the token.
    start = static_cast<int>(end) + 1;
    return CString(m_str.substr(begin, end - begin));
}

CString operator+(const CString& a, const CString& b) { return CString(a.str() + b.str()); }
CString operator+(const CString& a, const wchar_t* b) { return CString(a.str() + (b ? b : L"")); }
CString operator+(const wchar_t* a, const CString& b) { return CString(std::wstring(a ? a : L"") + b.str()); }
CString operator+(const CString& a, wchar_t b) { return CString(a.str() + b); }
CString operator+(wchar_t a, const CString& b) { return CString(std::wstring(1, a) + b.str()); }
