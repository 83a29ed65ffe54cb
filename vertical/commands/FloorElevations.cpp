// K37_SNBG: indoor floor elevations at picked points, proposed from the design surface (which here also
// counts the floor symbols already drawn), the picked z or the last value. NUMTOBG: typed-in numbers of the
// drawing turned into outdoor elevation symbols and design spot heights.
#include "base/block/BlockAttributes.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "base/terrain/CMyTin.h"
#include "vertical/module/VerticalModule.h"
#include "vertical/commands/Commands.h"
#include "vertical/commands/DesignSurface.h"
#include "vertical/commands/GradeSymbol.h"
#include "vertical/core/ElevationText.h"

namespace {

// Enter keeps the value; false on cancel or error.
bool AskDecimals(int& decimals)
{
    CString prompt;
    prompt.Format(_T("\n输入小数点后位数<%d>:"), decimals);
    // A negative count would make no format.
    acedInitGet(RSG_NONEG, nullptr);
    const int rc = acedGetInt(prompt, &decimals);
    return rc == RTNORM || rc == RTNONE;
}

bool AskTextHeight(double& height)
{
    CString prompt;
    prompt.Format(_T("\n输入字体高度<%0.2f>:"), height);
    // A height of zero or less would make a symbol of no size.
    acedInitGet(RSG_NONEG | RSG_NOZERO, nullptr);
    const int rc = acedGetReal(prompt, &height);
    return rc == RTNORM || rc == RTNONE;
}

// The floor symbols on the layer whose "标高" attribute holds a number, as spots at that elevation.
void AppendFloorSymbols(const CString& layerName, AcGePoint3dArray& points)
{
    const AcDbObjectIdArray ids = SelectTypesOnLayer(_T("INSERT"), layerName);
    for (int i = 0; i < ids.length(); ++i) {
        CString text;
        double value = 0;
        if (!GetAttValueByTag(ids[i], _T("标高"), text) || !ReadLeadingNumber(text, value)) continue;
        AcDbBlockReference* pRef = nullptr;
        if (acdbOpenObject(pRef, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        const AcGePoint3d at = pRef->position();
        pRef->close();
        points.append(AcGePoint3d(at.x, at.y, value));
    }
}

double DrawScale()
{
    double scale = 0;
    ReadLeadingNumber(g_Optbook.drawScale, scale);
    return scale;
}

}  // namespace

void cmdIndoorElevations()
{
    CLayer layer(_T("竖向"), _T("地坪标高"), 1);
    LayerParam param;
    GetLayerParam(_T("竖向"), _T("地坪标高"), param);
    AcGePoint3dArray points;
    AppendFloorSymbols(param.layerName, points);
    GetDesignSurfacePoints(points);
    // One triangulation for the run: symbols placed meanwhile do not change it.
    CMyTin tin(points);
    const bool surface = points.length() >= 3;
    if (surface)
        tin.Create();
    else
        acutPrintf(_T("\n没有找到到设计离散点或设计等高线"));
    const AcDbObjectId blockId = ElevationSymbolBlock(_T("室内标高"));
    if (blockId.isNull()) {
        acutPrintf(_T("\n没有找到\"室内标高\"内部块定义"));
        return;
    }
    double& last = verticalmodule::LastIndoorElevation();
    for (;;) {
        acedInitGet(0, _T("P H Z"));
        ads_point picked;
        const int rc = acedGetPoint(nullptr, _T("\n标注位置[精度(P)/字高(H)/其它(Z)]:"), picked);
        if (rc == RTKWORD) {
            ACHAR keyword[32] = {0};
            acedGetInput(keyword, 32);
            const CString word(keyword);
            bool goOn = true;
            if (word == _T("P")) {
                goOn = AskDecimals(g_Optbook.elevDecimals);
            } else if (word == _T("H")) {
                goOn = AskTextHeight(g_Optbook.elevTextHeight);
            } else if (word == _T("Z")) {
                CString prompt;
                prompt.Format(_T("\n缺省值是否使用Z坐标[0-否 1-是]<%d>:"), g_Optbook.elevUseZ);
                const int got = acedGetInt(prompt, &g_Optbook.elevUseZ);
                goOn = got == RTNORM || got == RTNONE;
            }
            if (!goOn) return;
            continue;
        }
        if (rc != RTNORM) return;
        const AcGePoint3d at(picked[0], picked[1], picked[2]);
        if (surface) last = HeightOnSurface(tin, points, at);
        if (g_Optbook.elevUseZ == 1) last = at.z;
        CString prompt;
        prompt.Format(_T("\n输入高度值<%0.2f>:"), last);
        const int got = acedGetReal(prompt, &last);
        if (got != RTNORM && got != RTNONE) return;
        InsertElevationBlock(at, blockId, FormatElevation(last, g_Optbook.elevDecimals),
                             g_Optbook.elevTextHeight * DrawScale());
    }
}

void cmdNumbersToElevations()
{
    verticalmodule::OutdoorSettings& settings = verticalmodule::Outdoor();
    for (;;) {
        acedInitGet(0, _T("P H"));
        ACHAR keyword[32] = {0};
        const int rc = acedGetKword(_T("\n设置[精度(P)/字高(H)]<回车继续...>:"), keyword, 32);
        if (rc == RTNONE) break;
        if (rc != RTNORM) return;
        const CString word(keyword);
        if (word == _T("P") && !AskDecimals(settings.decimals)) return;
        if (word == _T("H") && !AskTextHeight(settings.textHeight)) return;
    }
    resbuf* filter = acutBuildList(RTDXF0, _T("TEXT"), 0);
    ads_name ss;
    const int got = acedSSGet(nullptr, nullptr, nullptr, filter, ss);
    acutRelRb(filter);
    if (got != RTNORM) return;
    AcDbObjectIdArray ids;
    SSToIds(ss, ids);
    acedSSFree(ss);
    for (int i = 0; i < ids.length(); ++i) {
        AcDbText* pText = nullptr;
        if (acdbOpenObject(pText, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        double value = 0;
        // A text that starts with no number is no elevation: it would add a spot at 0 that bends the surface.
        const bool number = ReadLeadingNumber(pText->textStringConst(), value);
        const AcGePoint3d at = pText->position();
        pText->close();
        if (number) InsertOutdoorElevation(at, value, settings.textHeight, settings.decimals);
    }
}
