// The command aliases: the alias file's groups with the descriptions of the menu text file, and the
// alias lines rewritten in place.
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "ed/acedads.h"
#include "sys/CStdioFile.h"
#include "sys/Encoding.h"
#include "sys/FileApi.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const wchar_t kSeparator[] = L",        *";

bool ReadLines(const CString& path, CStringArray& lines)
{
    CStdioFile file;
    if (!file.Open(path, CStdioFile::modeRead | CStdioFile::typeText)) return false;
    CString line;
    while (file.ReadString(line)) lines.Add(line);
    return true;
}

// The description of a menu line "[description]COMMAND" (the line upper-cased and trimmed).
bool DescriptionOf(const CString& line, const CString& command, CString& description)
{
    int close = line.GetLength() - command.GetLength() - 1;
    int open = line.Find(_T('['));
    if (open < 0 || close < 0 || line[close] != _T(']') || line.Mid(close + 1) != command) return false;
    description = open < close ? line.Mid(open + 1, close - open - 1) : CString();
    return true;
}

// An alias with a blank or one of these characters would break the alias file's lines.
bool IsWritableAlias(const CString& alias) { return alias.FindOneOf(_T(",*; \t")) < 0; }

// The alias file as the bytes of its lines, so that a rewrite changes only the lines it replaces.
class AliasFile {
public:
    bool Read(const CString& path)
    {
        FILE* f = _tfopen(path, _T("rb"));
        if (!f) return false;
        std::string bytes;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
        std::fclose(f);
        m_encoding = hostsys::detectEncoding(bytes);
        const size_t mark = hostsys::byteOrderMarkLength(m_encoding);
        m_mark = bytes.substr(0, mark);
        hostsys::encodeAs(L"\n", m_encoding, m_newline);
        for (size_t at = mark; at < bytes.size();) {
            size_t end = bytes.find(m_newline, at);
            // A UTF-16 line end starts on a whole character.
            while (end != std::string::npos && (end - mark) % m_newline.size() != 0)
                end = bytes.find(m_newline, end + 1);
            end = end == std::string::npos ? bytes.size() : end + m_newline.size();
            m_lines.push_back(bytes.substr(at, end - at));
            at = end;
        }
        return true;
    }
    // The line that ends with "*command" (trailing blanks aside), -1 when none does.
    int LineOf(const CString& command) const
    {
        const CString ending = _T("*") + command;
        for (size_t i = 0; i < m_lines.size(); ++i) {
            CString line = Text(i);
            line.TrimRight(_T(' '));
            if (line.GetLength() >= ending.GetLength() && line.Right(ending.GetLength()) == ending)
                return static_cast<int>(i);
        }
        return -1;
    }
    // The alias of a line as the alias file's reading takes it: upper case, blanks removed.
    CString AliasAt(int i) const
    {
        CString line = Text(i);
        line.MakeUpper().Trim();
        line.Remove(_T(' '));
        const int separator = line.Find(_T(",*"));
        return separator < 0 ? CString() : line.Left(separator);
    }
    bool Replace(int i, const CString& text)
    {
        std::string bytes, crlf;
        if (!hostsys::encodeAs(text.GetString(), m_encoding, bytes)) return false;
        std::string& line = m_lines[static_cast<size_t>(i)];
        hostsys::encodeAs(L"\r\n", m_encoding, crlf);
        // The line keeps its own line end (none on an unterminated last line).
        const auto endsWith = [&](const std::string& end) {
            return line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0;
        };
        line = bytes + (endsWith(crlf) ? crlf : endsWith(m_newline) ? m_newline : std::string());
        return true;
    }
    bool Write(const CString& path) const
    {
        FILE* f = _tfopen(path, _T("wb"));
        if (!f) return false;
        bool ok = std::fwrite(m_mark.data(), 1, m_mark.size(), f) == m_mark.size();
        for (const std::string& line : m_lines) ok = ok && std::fwrite(line.data(), 1, line.size(), f) == line.size();
        return std::fclose(f) == 0 && ok;
    }

private:
    CString Text(size_t i) const
    {
        std::wstring text = hostsys::decodeAs(m_lines[i], m_encoding);
        while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r')) text.pop_back();
        return CString(text);
    }

    hostsys::TextEncoding m_encoding = hostsys::TextEncoding::Ansi936;
    std::string m_mark, m_newline;
    std::vector<std::string> m_lines;  // each with its line end
};

}  // namespace

void CDistOptbook::ReadShortKey(CString path)
{
    CString root;
    GetSoftPath(root);
    CStringArray menu;
    ReadLines(root + _T("Sys\\sd.kxn"), menu);
    for (int i = 0; i < menu.GetSize(); ++i) menu[i].MakeUpper().Trim();

    CStringArray lines;
    if (!ReadLines(path, lines)) return;
    for (int i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        line.MakeUpper().Trim();
        line.Remove(_T(' '));
        int header = line.Find(_T(";;"));
        if (header >= 0) {
            CShortCutKeyGroup group;
            group.groupName = line.Mid(header + 2);
            shortcutGroups.Add(group);
            continue;
        }
        int separator = line.Find(_T(",*"));
        if (separator < 0 || shortcutGroups.IsEmpty()) continue;
        CString alias = line.Left(separator), command = line.Mid(separator + 2), description;
        for (int m = 0; m < menu.GetSize(); ++m)
            if (DescriptionOf(menu[m], command, description)) break;
        CShortCutKeyGroup& group = shortcutGroups[shortcutGroups.GetSize() - 1];
        group.commands.Add(command);
        group.aliases.Add(alias);
        group.descriptions.Add(description);
    }
}

void CDistOptbook::WriteShortKey(CString path)
{
    if (path.IsEmpty()) {
        GetSoftPath(path);
        path += _T("Sys\\acad.pgp");
    }
    AliasFile file;
    if (!file.Read(path)) return;
    bool changed = false;
    for (int g = 0; g < shortcutGroups.GetSize(); ++g) {
        const CShortCutKeyGroup& group = shortcutGroups[g];
        for (int c = 0; c < group.commands.GetSize(); ++c) {
            CString alias = group.aliases[c], command = group.commands[c];
            alias.Trim();
            command.Trim();
            if (!IsWritableAlias(alias)) {
                acutPrintf(_T("\n%s: 命令 %s 的别名 \"%s\" 含有空格或 , * ; 未写入"), static_cast<LPCTSTR>(path),
                           static_cast<LPCTSTR>(command), static_cast<LPCTSTR>(alias));
                continue;
            }
            const int i = file.LineOf(command);
            // A line whose alias is unchanged keeps its bytes, whatever the code page can hold.
            if (i < 0 || file.AliasAt(i).CompareNoCase(alias) == 0) continue;
            if (!file.Replace(i, alias + kSeparator + command)) {
                acutPrintf(_T("\n%s: 命令 %s 的别名 \"%s\" 无法用文件的代码页写入"), static_cast<LPCTSTR>(path),
                           static_cast<LPCTSTR>(command), static_cast<LPCTSTR>(alias));
                continue;
            }
            changed = true;
        }
    }
    if (changed && !file.Write(path)) acutPrintf(_T("\n%s: 无法写入"), static_cast<LPCTSTR>(path));
}
