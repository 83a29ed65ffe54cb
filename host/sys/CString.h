/*
 * Wraps one std::wstring in the platform's string interface, so each object owns its characters
 * and may hold embedded NULs. Constructors and assignment take a null pointer as empty text, and
 * the implicit conversion to const wchar_t* lets an object stand where a C string is expected.
 * Comparing two objects uses their full counted text, while comparing with a pointer goes through
 * Compare and ends at the first NUL. The std::hash specialization hashes the same characters that
 * equality compares, so the type can be a key in unordered containers.
 */
#pragma once
// CString of the host's Unicode generation: a counted string of wchar_t. Lengths, Mid, Left and Right
// count characters; every Chinese character is one. Format rounds as the platform's runtime did.
#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

#include "sys/Tchar.h"

class CString {
public:
    CString() = default;
    CString(const wchar_t* text) : m_str(text ? text : L"") {}
    // Takes exactly length characters, NULs included, so text must have that many to read; a
    // negative length gives an empty string.
    CString(const wchar_t* text, int length)
        : m_str(text ? std::wstring(text, length < 0 ? 0 : length) : std::wstring())
    {}
    // A repeat of zero or less gives an empty string; CString(L'-', 3) is "---".
    CString(wchar_t ch, int repeat = 1) : m_str(repeat > 0 ? repeat : 0, ch) {}
    CString(const std::wstring& text) : m_str(text) {}
    CString(std::wstring&& text) : m_str(std::move(text)) {}
    // Narrow text is taken as UTF-8 (the encoding of the sources and of the command line).
    explicit CString(const char* utf8);

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    // at() throws std::out_of_range for an index outside the text. The length itself is outside
    // too, so the closing NUL cannot be read this way.
    wchar_t GetAt(int index) const { return m_str.at(index); }
    void SetAt(int index, wchar_t ch) { m_str.at(index) = ch; }
    wchar_t operator[](int index) const { return m_str.at(index); }
    // The pointer is valid until the string changes or is destroyed. Arguments behind an ellipsis,
    // as in Format, are not converted, so pass GetString() there.
    operator const wchar_t*() const { return m_str.c_str(); }
    const wchar_t* GetString() const { return m_str.c_str(); }
    const std::wstring& str() const { return m_str; }
    std::string utf8() const;

    // A writable buffer of at least minLength characters; ReleaseBuffer(-1) takes the length up to the
    // first NUL, as the platform's does.
    wchar_t* GetBuffer(int minLength = 0);
    // Sets the length exactly, cutting longer text, where GetBuffer only grows it.
    wchar_t* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);
    // Reserves room only; the length and the text stay the same.
    void Preallocate(int length) { m_str.reserve(length > 0 ? length : 0); }

    CString& operator=(const wchar_t* text)
    {
        m_str = text ? text : L"";
        return *this;
    }
    CString& operator=(wchar_t ch)
    {
        m_str.assign(1, ch);
        return *this;
    }
    // Appends the full counted text, with any embedded NULs, where the pointer form stops at the
    // first one.
    CString& operator+=(const CString& other)
    {
        m_str += other.m_str;
        return *this;
    }
    CString& operator+=(const wchar_t* text)
    {
        if (text) m_str += text;
        return *this;
    }
    CString& operator+=(wchar_t ch)
    {
        m_str += ch;
        return *this;
    }
    void Append(const wchar_t* text) { *this += text; }
    void AppendChar(wchar_t ch) { m_str += ch; }

    int Compare(const wchar_t* text) const;
    int CompareNoCase(const wchar_t* text) const;
    // Collation follows plain character values, with no language rules.
    int Collate(const wchar_t* text) const { return Compare(text); }
    int CollateNoCase(const wchar_t* text) const { return CompareNoCase(text); }

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const wchar_t* chars) const;
    CString SpanExcluding(const wchar_t* chars) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(wchar_t target);
    CString& Trim(const wchar_t* targets);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t target);
    CString& TrimLeft(const wchar_t* targets);
    CString& TrimRight();
    CString& TrimRight(wchar_t target);
    CString& TrimRight(const wchar_t* targets);

    int Replace(wchar_t oldChar, wchar_t newChar);
    // The result is the number of replacements, not the new length that Insert and Delete return.
    int Replace(const wchar_t* oldText, const wchar_t* newText);
    int Remove(wchar_t ch);
    int Insert(int index, wchar_t ch);
    int Insert(int index, const wchar_t* text);
    int Delete(int index, int count = 1);

    // The searches return a zero-based position, or -1 when nothing is found.
    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* text, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(const wchar_t* chars) const;

    void Format(const wchar_t* format, ...);
    void AppendFormat(const wchar_t* format, ...);
    void FormatV(const wchar_t* format, va_list args);
    void AppendFormatV(const wchar_t* format, va_list args);

    // Next token after `start`, skipping leading separators; start becomes -1 at the end.
    CString Tokenize(const wchar_t* tokens, int& start) const;

    // The string-table entry of the current resource module (defined with the resources in host/win).
    BOOL LoadString(UINT id);

private:
    std::wstring m_str;
};

typedef CString CStringW;

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const wchar_t* b);
CString operator+(const wchar_t* a, const CString& b);
CString operator+(const CString& a, wchar_t b);
CString operator+(wchar_t a, const CString& b);

inline bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
// Compare takes null as empty text, so an empty string equals a null pointer.
inline bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
inline bool operator==(const wchar_t* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
inline bool operator!=(const wchar_t* a, const CString& b) { return !(a == b); }
// Orders by character value over the whole text, so upper and lower case are distinct; the other
// ordering operators are derived from this one.
inline bool operator<(const CString& a, const CString& b) { return a.str() < b.str(); }
inline bool operator>(const CString& a, const CString& b) { return b < a; }
inline bool operator<=(const CString& a, const CString& b) { return !(b < a); }
inline bool operator>=(const CString& a, const CString& b) { return !(a < b); }

namespace std {
template <>
struct hash<CString> {
    size_t operator()(const CString& s) const { return hash<wstring>()(s.str()); }
};
}  // namespace std
