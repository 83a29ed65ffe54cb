/*
 * Keeps a registry-like tree in memory and mirrors it to a text file. Each Reg call takes the
 * store's mutex; all but RegCloseKey then load the file if that has not happened yet, turn the
 * handle into a full path and look it up in upper case. A handle stands only for a path, so it can
 * outlive its key. Changes are made in memory first, then save writes the whole store;
 * RegSetValueEx, RegDeleteValue and RegDeleteKey put the old state back when that write fails. The
 * helpers lock nothing and rely on the caller holding the mutex.
 */
#include "sys/Registry.h"

#include <cstdlib>
#include <cwctype>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <sys/stat.h>

#include "sys/hostonly/Problems.h"
#include "sys/Utf8.h"
#include "sys/hostonly/FileIo.h"

namespace {

// For REG_SZ and REG_EXPAND_SZ set through RegSetValueEx, data is UTF-8 without a NUL; for other
// types it is the caller's bytes unchanged. The name keeps the spelling of the last write, while
// the map key is its upper-cased form.
struct Value {
    std::wstring name;
    DWORD type = REG_NONE;
    std::string data;
};

struct Key {
    std::wstring path;                     // as first written
    std::map<std::wstring, Value> values;  // by upper-cased name
};

// The store: keys by upper-cased full path ("HKEY_CURRENT_USER\SOFTWARE\..."), open handles by address.
struct Store {
    // Guards every field below. It is not recursive, so nothing called while it is held may lock
    // it again.
    std::mutex lock;
    std::string file;
    bool loaded = false;
    std::map<std::wstring, Key> keys;
    std::map<HKEY, std::wstring> handles;
};

Store& store()
{
    static Store instance;
    return instance;
}

// Gives the map key for paths and value names. Load, lookup and insert must all go through it, or
// names that differ only in case would become separate entries.
std::wstring upper(std::wstring s)
{
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(c));
    return s;
}

// Hex keeps blanks and line breaks in names and data from splitting a record, which is one line of
// blank-separated fields: "A b" becomes "412062".
std::string hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

// Reverses hex, two characters to a byte. On failure bytes may already hold the part decoded so
// far, so the result must be checked before bytes is used.
bool unhex(const std::string& text, std::string& bytes)
{
    if (text.size() % 2) return false;
    bytes.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        char* end = nullptr;
        std::string pair = text.substr(i, 2);
        long v = std::strtol(pair.c_str(), &end, 16);
        if (*end) return false;
        bytes.push_back(static_cast<char>(v));
    }
    return true;
}

std::string defaultFile()
{
    // A variable that is set but empty counts as unset, here and for XDG_CONFIG_HOME below.
    if (const char* env = std::getenv("SUITE_REGISTRY"); env && *env) return env;
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "/tmp";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base = config && *config ? std::string(config) : home + "/.config";
    return base + "/siteplan/registry.txt";
}

// Lines: "k <path>" starts a key; "v <type> <hex name> <hex data>" is a value of the last key.
void load(Store& s)
{
    if (s.loaded) return;
    // Set before the read, so a missing or unreadable file leaves an empty store and is not tried
    // again until setRegistryFile clears the flag.
    s.loaded = true;
    if (s.file.empty()) s.file = defaultFile();
    std::string bytes;
    if (!hostsys::readWholeFile(s.file, bytes)) return;
    std::istringstream in(bytes);
    std::string line;
    Key* current = nullptr;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.rfind("k ", 0) == 0) {
            std::wstring path = hostsys::fromUtf8(line.substr(2));
            // Elements of a std::map stay where they are when others are inserted, so current
            // remains valid. A path listed twice goes on filling the same key.
            current = &s.keys[upper(path)];
            current->path = path;
            continue;
        }
        std::istringstream fields(line);
        std::string tag, name, data;
        DWORD type = 0;
        Value v;
        // v.data is scratch space for the decoded name here; the value's own bytes replace it
        // below. "-" stands for the empty name, which could not be read back as a field.
        if (current && (fields >> tag >> type >> name) && tag == "v" && unhex(name == "-" ? "" : name, v.data)) {
            // For an empty value nothing follows the name: the read fails, data stays empty and
            // unhex turns it into zero bytes.
            fields >> data;
            v.name = hostsys::fromUtf8(v.data);
            v.type = type;
            if (unhex(data, v.data)) {
                current->values[upper(v.name)] = v;
                continue;
            }
        }
        if (!line.empty())
            hostsys::reportProblem(hostsys::fromUtf8(s.file) + L" 第 " + std::to_wstring(number) +
                                   L" 行不是注册表项，已忽略");
    }
}

// Rewrites the complete file from the maps, so its cost grows with the store and not with the
// change. Lines that load ignored are gone after the first save.
bool save(Store& s)
{
    std::string out;
    for (auto& [id, key] : s.keys) {
        out += "k " + hostsys::toUtf8(key.path) + "\n";
        for (auto& [vid, v] : key.values) {
            std::string name = hex(hostsys::toUtf8(v.name));
            out += "v " + std::to_string(v.type) + " " + (name.empty() ? "-" : name) + " " + hex(v.data) + "\n";
        }
    }
    size_t slash = s.file.find_last_of('/');
    if (slash != std::string::npos) {
        std::string folder = s.file.substr(0, slash);
        // Creates the folders from the top down: for "/a/b/registry.txt" it tries "/a", then
        // "/a/b". The mkdir results are ignored because existing folders fail too; a folder that
        // is really missing shows up when the file is written.
        for (size_t at = 1; at <= folder.size(); ++at)
            if (at == folder.size() || folder[at] == '/') ::mkdir(folder.substr(0, at).c_str(), 0755);
    }
    return hostsys::writeFileAtomically(s.file, out);
}

// The predefined roots are constants that never enter the handles map, so callers test for them
// before looking a handle up.
bool rootName(HKEY key, std::wstring& name)
{
    if (key == HKEY_CURRENT_USER)
        name = L"HKEY_CURRENT_USER";
    else if (key == HKEY_LOCAL_MACHINE)
        name = L"HKEY_LOCAL_MACHINE";
    else if (key == HKEY_CLASSES_ROOT)
        name = L"HKEY_CLASSES_ROOT";
    else
        return false;
    return true;
}

// The full path of key + subKey, or false for an unknown handle.
bool fullPath(Store& s, HKEY key, LPCWSTR subKey, std::wstring& path)
{
    if (!rootName(key, path)) {
        auto it = s.handles.find(key);
        if (it == s.handles.end()) return false;
        path = it->second;
    }
    std::wstring sub = subKey ? subKey : L"";
    std::wstring clean;
    // Drops leading, doubled and trailing backslashes, so that "\A\\B\" and "A\B" name the same
    // key. A null or empty subKey leaves the path of key itself.
    for (wchar_t c : sub)
        if (!(c == L'\\' && (clean.empty() || clean.back() == L'\\'))) clean.push_back(c);
    while (!clean.empty() && clean.back() == L'\\') clean.pop_back();
    if (!clean.empty()) path += L"\\" + clean;
    return true;
}

HKEY newHandle(Store& s, const std::wstring& path)
{
    // The int is allocated only for its address, which is unique as long as the handle is open.
    // RegCloseKey frees it.
    HKEY handle = reinterpret_cast<HKEY>(new int(0));
    s.handles[handle] = path;
    return handle;
}

// Finds the record behind a handle, or null when the handle is unknown or its key has been deleted
// since. A predefined root gets its record on first use, so values can be set on it directly.
Key* findKey(Store& s, HKEY key)
{
    std::wstring path;
    if (!fullPath(s, key, nullptr, path)) return nullptr;
    auto it = s.keys.find(upper(path));
    if (it != s.keys.end()) return &it->second;
    std::wstring root;
    if (rootName(key, root)) {
        Key& k = s.keys[upper(path)];
        k.path = path;
        return &k;
    }
    return nullptr;
}

}  // namespace

LSTATUS RegCreateKeyEx(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES, HKEY* result,
                       DWORD* disposition)
{
    Store& s = store();
    std::lock_guard<std::mutex> guard(s.lock);
    load(s);
    std::wstring path;
    if (!result || !fullPath(s, key, subKey, path)) return ERROR_INVALID_HANDLE;
    auto it = s.keys.find(upper(path));
    bool created = it == s.keys.end();
    if (created) {
        // Every key on the way exists, as on the platform.
        for (size_t at = path.find(L'\\'); at != std::wstring::npos; at = path.find(L'\\', at + 1)) {
            // Creating "HKEY_CURRENT_USER\A\B" adds "HKEY_CURRENT_USER" and "HKEY_CURRENT_USER\A"
            // here; the last key follows after the loop. A parent that already has a path keeps
            // its first spelling.
            Key& k = s.keys[upper(path.substr(0, at))];
            if (k.path.empty()) k.path = path.substr(0, at);
        }
        s.keys[upper(path)].path = path;
        if (!save(s)) return ERROR_WRITE_FAULT;
    }
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = newHandle(s, path);
    return ERROR_SUCCESS;
}

LSTATUS RegOpenKeyEx(HKEY key, LPCWSTR subKey, DWORD, REGSAM, HKEY* result)
{
    Store& s = store();
    std::lock_guard<std::mutex> guard(s.lock);
    load(s);
    std::wstring path;
    if (!result || !fullPath(s, key, subKey, path)) return ERROR_INVALID_HANDLE;
    std::wstring root;
    // A predefined root opens even when the store has no record of it yet.
    if (s.keys.find(upper(path)) == s.keys.end() && !(rootName(key, root) && path == root)) return ERROR_FILE_NOT_FOUND;
    *result = newHandle(s, path);
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key)
{
    Store& s = store();
    std::lock_guard<std::mutex> guard(s.lock);
    std::wstring root;
    // Closing a predefined root does nothing and succeeds, since no memory belongs to it.
    if (rootName(key, root)) return ERROR_SUCCESS;
    auto it = s.handles.find(key);
    if (it == s.handles.end()) return ERROR_INVALID_HANDLE;
    s.handles.erase(it);
    delete reinterpret_cast<int*>(key);
    return ERROR_SUCCESS;
}

LSTATUS RegSetValueEx(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    Store& s = store();
    std::lock_guard<std::mutex> guard(s.lock);
    load(s);
    Key* k = findKey(s, key);
    if (!k) return ERROR_INVALID_HANDLE;
    if (size && !data) return ERROR_INVALID_PARAMETER;
    Value v;
    v.name = name ? name : L"";
    v.type = type;
    v.data.assign(reinterpret_cast<const char*>(data), data ? size : 0);
    // Strings are kept as UTF-8 in the file; they come and go as wide text with its NUL.
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        // The size is in bytes; a remainder too short for a whole wchar_t is dropped. Trailing
        // NULs are then removed, because RegQueryValueEx adds exactly one back.
        std::wstring text(reinterpret_cast<const wchar_t*>(data), data ? size / sizeof(wchar_t) : 0);
        while (!text.empty() && text.back() == 0) text.pop_back();
        v.data = hostsys::toUtf8(text);
    }
    // Keeps what is needed to undo the change: the old value if there was one, otherwise the fact
    // that the name must be erased again.
    Value previous;
    bool had = k->values.count(upper(v.name)) != 0;
    if (had) previous = k->values[upper(v.name)];
    k->values[upper(v.name)] = v;
    if (!save(s)) {
        if (had)
            k->values[upper(v.name)] = previous;
        else
            k->values.erase(upper(v.name));
        return ERROR_WRITE_FAULT;
    }
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueEx(HKEY key, LPCWSTR name, DWORD*, DWORD* type, BYTE* data, DWORD* size)
{
    Store& s = store();
    std::lock_guard<std::mutex> guard(s.lock);
    load(s);
    Key* k = findKey(s, key);
    if (!k) return ERROR_INVALID_HANDLE;
    auto it = k->values.find(upper(name ? name : L""));
    if (it == k->values.end()) return ERROR_FILE_NOT_FOUND;
    const Value& v = it->second;
    std::string bytes = v.data;
    if (v.type == REG_SZ || v.type == REG_EXPAND_SZ) {
        std::wstring text = hostsys::fromUtf8(v.data);
        // The size includes the NUL: with a 4-byte wchar_t, "AB" takes 12 bytes.
        bytes.assign(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t));
    }
    if (type) *type = v.type;
    if (!size) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    // The caller's capacity must be read before the needed size overwrites it. That size is stored
    // on ERROR_MORE_DATA too, so the caller can retry with a larger buffer.
    DWORD available = *size;
    *size = static_cast<DWORD>(bytes.size());
    if (!data) return ERROR_SUCCESS;
    if (available < bytes.size()) return ERROR_MORE_DATA;
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(data));
    return ERROR_SUCCESS;
}

LSTATUS RegDeleteValue(HKEY key, LPCWSTR name)
{
    Store& s = store();
    std::lock_guard<std::mutex> guard(s.lock);
    load(s);
    Key* k = findKey(s, key);
    if (!k) return ERROR_INVALID_HANDLE;
    auto it = k->values.find(upper(name ? name : L""));
    if (it == k->values.end()) return ERROR_FILE_NOT_FOUND;
    // A copy, because erase destroys the element that a failed save has to put back.
    Value previous = it->second;
    k->values.erase(it);
    if (!save(s)) {
        k->values[upper(previous.name)] = previous;
        return ERROR_WRITE_FAULT;
    }
    return ERROR_SUCCESS;
}

LSTATUS RegDeleteKey(HKEY key, LPCWSTR subKey)
{
    Store& s = store();
    std::lock_guard<std::mutex> guard(s.lock);
    load(s);
    std::wstring path;
    if (!fullPath(s, key, subKey, path)) return ERROR_INVALID_HANDLE;
    std::wstring id = upper(path);
    auto it = s.keys.find(id);
    if (it == s.keys.end()) return ERROR_FILE_NOT_FOUND;
    auto next = std::next(it);
    if (next != s.keys.end() && next->first.compare(0, id.size() + 1, id + L"\\") == 0) return ERROR_ACCESS_DENIED;
    Key previous = it->second;
    s.keys.erase(it);
    if (!save(s)) {
        s.keys[id] = previous;
        return ERROR_WRITE_FAULT;
    }
    return ERROR_SUCCESS;
}

namespace hostsys {

// Forgets the loaded keys without saving; the next call that loads reads the new file. Open
// handles keep their paths and are looked up in the new store. An empty path brings back
// defaultFile.
void setRegistryFile(const std::string& nativePath)
{
    Store& s = store();
    std::lock_guard<std::mutex> guard(s.lock);
    s.file = nativePath;
    s.keys.clear();
    s.loaded = false;
}

}  // namespace hostsys
