/*
 * Implements the Windows INI calls on IniDocument. Readers get a shared parsed document from
 * readProfile, find the section and then the key, and copy the result out with copyCut for one
 * value or copyList for a list. A file that cannot be read is reported and then treated as having
 * no entries, so callers get the default or an empty list. WritePrivateProfileString loads its own
 * document, edits it, saves it and drops the cached copy. The narrow versions convert to wide
 * strings, call the wide ones and, for reads, cut the answer to the caller's bytes.
 */
#include "sys/Profile.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "sys/Crt.h"
#include "sys/hostonly/Problems.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"
#include "sys/internal/IniDocument.h"
#include "sys/internal/ProfileCache.h"

using hostsys::IniDocument;

namespace {

void reportUnreadable(LPCWSTR fileName, const std::string& error)
{
    hostsys::reportProblem(std::wstring(fileName) + L": 无法读取 (" + hostsys::fromUtf8(error) + L")");
}

// Reads answer from the parsed copy the cache keeps; null when the file cannot be read.
std::shared_ptr<const IniDocument> readProfile(LPCWSTR fileName)
{
    if (!fileName) return nullptr;
    std::string error;
    auto doc = hostsys::cachedProfile(hostsys::mapPath(fileName), &error);
    if (!doc) reportUnreadable(fileName, error);
    return doc;
}

// Copies text cut to size - 1 characters; the count copied.
DWORD copyCut(const std::wstring& text, LPWSTR out, DWORD size)
{
    if (!out || size == 0) return 0;
    size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::copy_n(text.begin(), n, out);
    out[n] = 0;
    return static_cast<DWORD>(n);
}

// NUL-separated entries with a second NUL at the end; cut lists end in two NULs within the buffer and
// return size - 2, as on the platform.
DWORD copyList(const std::vector<std::wstring>& items, LPWSTR out, DWORD size)
{
    if (!out || size == 0) return 0;
    std::wstring all;
    for (const std::wstring& item : items) {
        all += item;
        all.push_back(0);
    }
    // "a" and "bc" make 5 characters with their NULs and need a size of 6. With size 5 the first 3
    // are copied, two NULs follow and 3 is returned.
    if (all.size() + 1 <= size) {
        std::copy(all.begin(), all.end(), out);
        out[all.size()] = 0;
        if (all.empty() && size > 1) out[1] = 0;
        return static_cast<DWORD>(all.empty() ? 0 : all.size());
    }
    if (size < 2) {
        out[0] = 0;
        return 0;
    }
    std::copy_n(all.begin(), size - 2, out);
    out[size - 2] = 0;
    out[size - 1] = 0;
    return size - 2;
}

std::wstring trimRight(const std::wstring& s)
{
    size_t last = s.find_last_not_of(L" \t");
    return last == std::wstring::npos ? std::wstring() : s.substr(0, last + 1);
}

}  // namespace

DWORD GetPrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR returned, DWORD size,
                              LPCWSTR fileName)
{
    auto doc = readProfile(fileName);
    if (!section) {
        std::vector<std::wstring> names;
        if (doc)
            for (const auto& l : doc->lines())
                if (l.kind == IniDocument::Kind::Section) names.push_back(l.name);
        return copyList(names, returned, size);
    }
    auto header = doc ? doc->findSection(section) : std::nullopt;
    if (!key) {
        std::vector<std::wstring> keys;
        if (header)
            for (size_t i = *header + 1; i < doc->nextSection(*header); ++i)
                if (doc->lines()[i].kind == IniDocument::Kind::Key) keys.push_back(doc->lines()[i].name);
        return copyList(keys, returned, size);
    }
    if (header)
        if (auto at = doc->findKey(*header, key))
            return copyCut(IniDocument::unquote(doc->lines()[*at].value), returned, size);
    return copyCut(trimRight(defaultValue ? defaultValue : L""), returned, size);
}

UINT GetPrivateProfileInt(LPCWSTR section, LPCWSTR key, int defaultValue, LPCWSTR fileName)
{
    if (!section || !key) return static_cast<UINT>(defaultValue);
    auto doc = readProfile(fileName);
    if (!doc) return static_cast<UINT>(defaultValue);
    auto header = doc->findSection(section);
    if (!header) return static_cast<UINT>(defaultValue);
    auto at = doc->findKey(*header, key);
    if (!at) return static_cast<UINT>(defaultValue);
    // The default answers only where no key was found. A key whose value holds no number gives 0,
    // and one such as "12mm" gives 12.
    return static_cast<UINT>(hostsys::crtAtoi(IniDocument::unquote(doc->lines()[*at].value).c_str()));
}

DWORD GetPrivateProfileSection(LPCWSTR section, LPWSTR returned, DWORD size, LPCWSTR fileName)
{
    std::vector<std::wstring> entries;
    if (auto doc = section ? readProfile(fileName) : nullptr)
        if (auto header = doc->findSection(section))
            for (size_t i = *header + 1; i < doc->nextSection(*header); ++i) {
                const auto& l = doc->lines()[i];
                // The value is given as it stands in the document, without the unquote that
                // GetPrivateProfileString applies.
                if (l.kind == IniDocument::Kind::Key) entries.push_back(l.name + L"=" + l.value);
            }
    return copyList(entries, returned, size);
}

DWORD GetPrivateProfileSectionNames(LPWSTR returned, DWORD size, LPCWSTR fileName)
{
    return GetPrivateProfileString(nullptr, nullptr, nullptr, returned, size, fileName);
}

BOOL WritePrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName)
{
    if (!section || !fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The edit works on a document of its own; the cached copy goes once the file is written.
    std::string path = hostsys::mapPath(fileName), readError;
    IniDocument doc;
    if (!doc.load(path, &readError)) {
        reportUnreadable(fileName, readError);
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    auto header = doc.findSection(section);
    bool encoded = true;
    // A null key deletes the whole section, header included; a null value deletes that one key. If
    // there is nothing to delete the call succeeds without writing the file.
    if (!key || !value) {
        if (!header) return TRUE;  // nothing to delete
        if (!key) {
            doc.erase(*header, doc.nextSection(*header));
        } else if (auto at = doc.findKey(*header, key)) {
            doc.erase(*at, *at + 1);
        } else {
            return TRUE;
        }
    } else if (!header) {
        size_t end = doc.lines().size();
        // The header must go in first, since the key line is placed at the index after it. If
        // either cannot be encoded nothing is saved, so a header without its key does not reach
        // the file.
        encoded = doc.insert(end, L"[" + std::wstring(section) + L"]") &&
                  doc.insert(end + 1, std::wstring(key) + L"=" + value);
    } else if (auto at = doc.findKey(*header, key)) {
        // Only the value changes: the key as written and the blanks around "=" stay.
        const std::wstring& old = doc.lines()[*at].text;
        // For "name = old" the "=" is at 5 and the value starts at 7, so "name = " is kept and the
        // new value appended. When nothing but blanks follows the "=", the whole line is the
        // prefix.
        size_t eq = old.find(L'=');
        size_t keep = old.find_first_not_of(L" \t", eq + 1);
        std::wstring prefix = old.substr(0, keep == std::wstring::npos ? old.size() : keep);
        encoded = doc.replace(*at, prefix + value);
    } else {
        encoded = doc.insert(doc.sectionEnd(*header), std::wstring(key) + L"=" + value);
    }
    if (!encoded) {
        hostsys::reportProblem(std::wstring(fileName) + L": 键 \"" + (key ? key : L"") +
                               L"\" 的值含有文件编码无法表示的字符，文件未改");
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return FALSE;
    }
    std::string error;
    bool saved = doc.save(&error);
    // Done before the result is looked at, so a failed save does not leave readers with the old
    // parsed copy either.
    hostsys::forgetProfile(path);
    if (!saved) {
        hostsys::reportProblem(std::wstring(fileName) + L": cannot be written (" + hostsys::fromUtf8(error) + L")");
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

namespace {

std::wstring wide(LPCSTR s) { return s ? hostsys::fromUtf8(s) : std::wstring(); }

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR returned, DWORD size,
                               LPCSTR fileName)
{
    if (!returned || size == 0) return 0;
    std::wstring s = wide(section), k = wide(key), d = wide(defaultValue), f = wide(fileName);
    // The wide buffer is larger than the caller's, so that the cut is made in bytes below: text
    // too long for it is over the byte limit as well.
    std::vector<wchar_t> buffer(static_cast<size_t>(size) * 2 + 2);
    // Null section and key must stay null, as wide turns them into an empty string, which would
    // look up a name instead of asking for a list.
    DWORD n = GetPrivateProfileString(section ? s.c_str() : nullptr, key ? k.c_str() : nullptr, d.c_str(),
                                      buffer.data(), static_cast<DWORD>(buffer.size()), f.c_str());
    bool list = !section || !key;
    std::string bytes = hostsys::toUtf8(std::wstring(buffer.data(), n));
    // A list needs two NULs after it, a single value one.
    DWORD limit = list ? (size >= 2 ? size - 2 : 0) : size - 1;
    if (bytes.size() > limit) {
        // The cut must not split a UTF-8 character, so it moves back over continuation bytes. With
        // size 5 and two ASCII letters followed by a three-byte character, the limit is 4 and the
        // cut goes from 4 to 2.
        size_t cut = limit;
        while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80) --cut;
        bytes.resize(cut);
    }
    std::copy(bytes.begin(), bytes.end(), returned);
    returned[bytes.size()] = 0;
    if (list && bytes.size() + 1 < size) returned[bytes.size() + 1] = 0;
    return static_cast<DWORD>(bytes.size());
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName)
{
    std::wstring s = wide(section), k = wide(key), v = wide(value), f = wide(fileName);
    return WritePrivateProfileString(section ? s.c_str() : nullptr, key ? k.c_str() : nullptr,
                                     value ? v.c_str() : nullptr, fileName ? f.c_str() : nullptr);
}
