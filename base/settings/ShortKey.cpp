// The command aliases: the alias file's groups with the descriptions of the menu text file, and the
// alias lines rewritten in place.
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "ed/acedads.h"
#include "sys/CStdioFile.h"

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
    CStringArray lines;
    if (!ReadLines(path, lines)) return;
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
            CString ending = _T("*") + command;
            for (int i = 0; i < lines.GetSize(); ++i) {
                CString line = lines[i];
                line.TrimRight(_T(' '));
                if (line.GetLength() >= ending.GetLength() && line.Right(ending.GetLength()) == ending) {
                    lines[i] = alias + kSeparator + command;
                    break;
                }
            }
        }
    }
    CStdioFile file;
    if (!file.Open(path, CStdioFile::modeCreate | CStdioFile::modeWrite | CStdioFile::typeText)) return;
    for (int i = 0; i < lines.GetSize(); ++i) file.WriteString(lines[i] + _T("\n"));
    if (!file.Close()) acutPrintf(_T("\n%s: 无法写入"), static_cast<LPCTSTR>(path));
}
