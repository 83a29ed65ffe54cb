/*
 * Keeps the record templates in an INI file and turns the lines of a point file into spots.
 * ReadSpotHeightsFromLines parses the template first, then prepares labels and layer once, and
 * joins, parses and adds one record at a time.
 */
#include "landform/spots/PointFiles.h"

#include <vector>

#include "base/layer/LayerParam.h"
#include "ed/acedads.h"
#include "landform/module/LandformModule.h"
#include "landform/spots/SpotHeights.h"
#include "landform/core/PointFileFormat.h"
#include "sys/Profile.h"

namespace {

CString StorePath() { return landformmodule::InstallRoot() + _T("Sys\\LsdFileConfig.ini"); }

}  // namespace

CString ReadTemplateStore(const CString& key)
{
    // The whole value, however long: a list cut at a buffer's end would be written back cut.
    for (DWORD size = 256;; size *= 4) {
        std::vector<wchar_t> buffer(size);
        const DWORD length = GetPrivateProfileString(_T("System"), key, _T(""), buffer.data(), size, StorePath());
        // A value that does not fit is cut to size - 1 characters, so only a shorter length proves
        // it whole; otherwise the buffer grows from 256 to 1024 and on. The second test ends the
        // growth and accepts what was read.
        if (length < size - 1 || size > (1u << 26)) {
            CString value(buffer.data());
            value.Replace(_T("\\n"), _T("\r\n"));
            return value;
        }
    }
}

bool WriteTemplateStore(const CString& key, const CString& value)
{
    CString stored = value;
    // Reducing CR LF to LF first lets both kinds of line break end up as the same two characters.
    stored.Replace(_T("\r\n"), _T("\n"));
    stored.Replace(_T("\n"), _T("\\n"));
    return WritePrivateProfileString(_T("System"), key, stored, StorePath()) != FALSE;
}

PointFileResult ReadSpotHeightsFromLines(int natural, CString& templateText, const CStringArray& lines, int text,
                                         int circle)
{
    // Counted from the text as passed in, before the next line replaces it.
    const int perRecord = TemplateLineCount(templateText);
    templateText = NormaliseTemplate(templateText);
    RecordTemplate parsed;
    if (!ParseTemplate(templateText, parsed)) return PointFileResult::kBadTemplate;

    const LandformLayers& layers = LayersOf(natural);
    const SpotLabels labels = PrepareSpotLabels(natural, text, circle);
    // AddSpotPoint sets no layer itself, so the spot layer has to be current for the whole loop.
    CLayer current(layers.group, layers.spot, 1);
    acedSetStatusBarProgressMeter(_T("正在读取点文件..."), 0, lines.GetSize());
    CString record;
    // w is the first line of a record: with two lines per record it runs 0, 2, 4.
    for (int w = 0; JoinRecord(lines, w, perRecord, record); w += perRecord) {
        acedSetStatusBarProgressMeterPos(w);
        AcGePoint3d point(0, 0, 0);
        if (!ParseRecord(parsed, record, point)) {
            // The progress meter has to be taken down on this way out as well as after the loop.
            acedRestoreStatusBar();
            acutPrintf(_T("\n读取%s时发现错误"), static_cast<const ACHAR*>(record));
            return PointFileResult::kBadRecord;
        }
        AddSpotHeight(point, labels);
    }
    acedRestoreStatusBar();
    return PointFileResult::kRead;
}
