#include "landform/core/PointFileLines.h"

#include "landform/core/PointFileFormat.h"
#include "sys/CStdioFile.h"

bool ReadPointFileLines(const CString& path, CStringArray& lines)
{
    CStdioFile file;
    if (!file.Open(path, CStdioFile::modeRead | CStdioFile::typeText)) return false;
    // The text file's lines end at LF only: a lone CR ends a record too.
    CString text, line;
    while (file.ReadString(line)) text += line + L"\n";
    SplitFileLines(text, lines);
    return true;
}
