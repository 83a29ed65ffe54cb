/*
 * Reads and writes a block's insertion settings in an ini file, with the drawing as section and
 * the block name as key. Reading and writing share DwgLibSection, so both reach the same entry.
 */
#include "symbolchooser/library/DwgLibIni.h"

#include "symbolchooser/library/LibraryPaths.h"
#include "sys/AfxColl.h"
#include "sys/Crt.h"
#include "sys/Profile.h"

InsertionSettings ParseInsertionSettings(const CString& value)
{
    CStringArray parts;
    int start = 0;
    for (;;) {
        int comma = value.Find(_T(','), start);
        CString part = comma < 0 ? value.Mid(start) : value.Mid(start, comma - start);
        parts.Add(part.Trim());
        if (comma < 0) break;
        start = comma + 1;
    }
    InsertionSettings settings;
    // "1, 0 ,1" gives three parts; "1,0" gives two and "1,0,1," four, and both fall back to the
    // defaults.
    if (parts.GetSize() != 3) return settings;
    settings.unit = _ttoi(parts[0]);
    settings.autoScale = _ttoi(parts[1]);
    settings.explode = _ttoi(parts[2]);
    return settings;
}

CString DwgLibSection(const CString& drawingPath)
{
    // The prefix has no trailing backslash, so the section begins with one. Find is
    // case-sensitive: a path written in another case keeps its full form.
    CString prefix = GetInstallRoot() + _T("Sys\\Customer\\图库中心");
    int at = drawingPath.Find(prefix);
    return at < 0 ? drawingPath : drawingPath.Left(at) + drawingPath.Mid(at + prefix.GetLength());
}

InsertionSettings ReadInsertionSettings(const CString& drawingPath, const CString& blockName)
{
    TCHAR value[256] = {0};
    GetPrivateProfileString(DwgLibSection(drawingPath), blockName, _T(""), value, 255, DwgLibIniPath());
    return ParseInsertionSettings(value);
}

void WriteInsertionSettings(const CString& drawingPath, const CString& blockName, const InsertionSettings& settings)
{
    CString value;
    value.Format(_T("%d,%d,%d"), settings.unit, settings.autoScale, settings.explode);
    WritePrivateProfileString(DwgLibSection(drawingPath), blockName, value, DwgLibIniPath());
}
