/*
 * Labels points of the drawing with their coordinates and edits such labels in bulk. Placing runs
 * a point loop in which keywords open the settings or label along the roads, and each picked point
 * is handed to a jig together with the current settings. Editing first asks which property to
 * change and for its value, then selects labels and applies that one property to each. Both
 * commands keep their answers in function-local statics, separate from each other, so a change
 * made in one does not show up in the other.
 */
#include "streetnet/commands/CoordLabels.h"

#include "streetnet/commands/CommandInput.h"

#include <climits>
#include <cmath>

#include "streetnet/module/StreetnetResources.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbAds.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "ed/acedDisplay.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "streetnet/network/CoordLabelling.h"
#include "streetnet/entities/VOZph_Coord.h"
#include "ge/AcGeMatrix3d.h"
#include "optbook/OptbookExport.h"
#include "sys/Crt.h"
#include "streetnet/ui/CoordSetDlg.h"
#include "ge/AcGeConstants.h"

namespace {


// K37_ZBBZ's settings, from the module's load to its unload.
struct ZbbzSettings {
    int decimals = 2;
    int cross = 0;
    int autoUpdate = 0;
    CString fixedAngle = L"45.0";
    int fixedAngleOn = 0;
    int letters = 0;
    int separator = 2;
    int coordSystem = 0;
};

// Built on the first call and returned by reference, so what EditSettings writes is what the label
// loop reads on its next pass.
ZbbzSettings& Zbbz()
{
    static ZbbzSettings settings;
    return settings;
}

// K37_XGZB's remembered item and values.
struct XgzbDefaults {
    // The last chosen property, offered again as the default; it is stored as soon as it is
    // answered, even if the command is cancelled afterwards.
    int item = 0;
    // False until the first run has taken the height from g_Optbook; from then on the height typed
    // by the user is kept and the option is not read again.
    bool heightRead = false;
    double height = 0.0;
    int letters = 0, separator = 0, update = 0, cross = 0;
};

XgzbDefaults& Xgzb()
{
    static XgzbDefaults defaults;
    return defaults;
}

// The angle of the current user system's X axis in the world XY plane.
double UcsRotation()
{
    AcGeMatrix3d ucs;
    acedGetCurrentUCS(ucs);
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    ucs.getCoordSystem(origin, x, y, z);
    // In radians, in the range -pi to pi; a user system turned 90 degrees has x = (0, 1) and gives
    // pi/2.
    return std::atan2(x.y, x.x);
}

// "S": the settings through the dialog, its own store left alone.
void EditSettings()
{
    ZbbzSettings& s = Zbbz();
    CCoordSetDlg dialog;
    dialog.m_bLoad = 0;
    dialog.m_nDecimals = s.decimals;
    dialog.m_nCross = s.cross;
    dialog.m_bAutoUpdate = s.autoUpdate;
    dialog.m_strAngle = s.fixedAngle;
    dialog.m_bFixedAngle = s.fixedAngleOn;
    dialog.m_nLetters = s.letters;
    dialog.m_nSeparator = s.separator;
    dialog.m_nCoordSystem = s.coordSystem;
    {
        // The module's resources are needed just while the dialog is up, so the scope closes
        // before the values are copied back. Leaving the dialog by anything but OK returns first
        // and keeps all the settings.
        StreetnetResourceScope resources;
        if (dialog.DoModal() != IDOK) return;
    }
    s.decimals = dialog.m_nDecimals;
    s.cross = dialog.m_nCross;
    s.autoUpdate = dialog.m_bAutoUpdate;
    s.fixedAngle = dialog.m_strAngle;
    s.fixedAngleOn = dialog.m_bFixedAngle;
    s.letters = dialog.m_nLetters;
    s.separator = dialog.m_nSeparator;
    s.coordSystem = dialog.m_nCoordSystem;
}

}  // namespace

void cmdLabelRoadCoordinates()
{
    CLayer layer(L"标注", L"坐标标注", 1);
    const double rotation = UcsRotation();
    int osmode = 0;
    CAD_GetVarInt(L"OSMODE", osmode);
    // Bit 16384 of OSMODE means that running snaps are switched off. It is taken out so that the
    // snaps work during the pick, then endpoint (1) and intersection (32) are added: 16388 becomes
    // 4 and then 37.
    int forced = osmode >= 16384 ? osmode - 16384 : osmode;
    forced |= 1 | 32;
    const double height = _tstof(g_Optbook.textHeight);
    bool haveBase = false;
    ads_point base = {0, 0, 0};
    for (;;) {
        const ZbbzSettings& s = Zbbz();
        // Made anew in each pass, so the user's own OSMODE is back after every label, keyword or
        // return.
        OsmodeGuard guard(forced);
        // Keywords set by acedInitGet hold for the next input call only, hence the call in every
        // pass.
        acedInitGet(0, L"A S");
        ads_point picked = {0, 0, 0};
        const int rc = acedGetPoint(haveBase ? base : nullptr, L"\n指定桩点标注位置[所有(A)设置(S)]:", picked);
        if (rc == RTNORM) {
            // Snaps are off while the jig runs, so placing the label is not pulled to nearby
            // geometry; the guard still restores the value it saved, not this 0.
            CAD_SetvarInt(L"OSMODE", 0);
            ads_point world = {0, 0, 0};
            acdbUcs2Wcs(picked, world, false);
            const AcGePoint3d point(world[0], world[1], world[2]);
            CoordLabelJig jig(s.separator, point, point, height, s.letters, s.decimals, s.cross,
                              g_Optbook.unitConversion, s.autoUpdate, s.fixedAngleOn,
                              _tstof(s.fixedAngle) * AcGe::kPi / 180.0, s.coordSystem, rotation);
            if (!jig.makeCoord()) return;
            // The base stays in user coordinates, as acedGetPoint expects, although the jig gets
            // the world point.
            for (int i = 0; i < 3; ++i) base[i] = picked[i];
            haveBase = true;
            continue;
        }
        if (rc != RTKWORD) return;
        ACHAR keyword[32] = {0};
        acedGetInput(keyword, 32);
        if (CString(keyword) == L"A") {
            acedInitGet(0, L"Y N");
            ACHAR answer[32] = {0};
            const int answered = acedGetKword(L"\n是否在节点处进行标注(Y?N)<Y>:", answer, 32);
            if (answered == RTNORM || answered == RTNONE) {
                // Enter returns RTNONE and means yes, like Y; an explicit N gives 0. A cancel
                // skips the labelling altogether.
                const int vertices = (answered == RTNORM && CString(answer) == L"N") ? 0 : 1;
                LabelCoordinatesAlongRoad(s.separator, height, s.letters, s.decimals, s.cross, g_Optbook.unitConversion,
                                          s.autoUpdate, s.coordSystem, rotation, vertices);
            }
            return;
        }
        if (CString(keyword) == L"S") EditSettings();
    }
}

bool SelectCoordLabels(AcDbObjectIdArray& ids)
{
    resbuf* filter = acutBuildList(RTDXF0, L"VX_COORD", 0);
    const ACHAR* prompts[2] = {L"\n选择坐标标注[回车所有]:", L"选择错误,请重新选择!"};
    ads_name ss;
    int rc = acedSSGet(L":$", prompts, nullptr, filter, ss);
    // Cancel is told apart from Enter here: it ends the selection, while other results without a
    // selection go on to the whole drawing.
    if (rc == RTCAN) {
        acutRelRb(filter);
        acutPrintf(L"\n选择实体错误!");
        return false;
    }
    // "X" searches the whole drawing without a prompt and uses the same filter, so the filter may
    // be released only after this second call.
    if (rc != RTNORM) rc = acedSSGet(L"X", nullptr, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) return false;
    SSToIds(ss, ids);
    acedSSFree(ss);
    return !ids.isEmpty();
}

namespace {

// An integer answer with its default (Enter keeps it); false on cancel or outside [low, high].
bool AskInt(const CString& prompt, int defaultValue, int low, int high, int& value)
{
    int answer = defaultValue;
    const int rc = acedGetInt(prompt, &answer);
    if (rc == RTNONE)
        answer = defaultValue;
    else if (rc != RTNORM)
        return false;
    if (answer < low || answer > high) return false;
    value = answer;
    return true;
}

CString CurrentTextStyleName()
{
    AcDbTextStyleTableRecord* pStyle = nullptr;
    CString name;
    if (acdbOpenObject(pStyle, acdbHostApplicationServices()->workingDatabase()->textstyle(), AcDb::kForRead) ==
        Acad::eOk) {
        const ACHAR* text = nullptr;
        pStyle->getName(text);
        // Copied while the record is open, because the pointer belongs to the record. If the style
        // cannot be opened, the name stays empty.
        name = text ? text : L"";
        pStyle->close();
    }
    return name;
}

}  // namespace

void cmdEditCoordLabels()
{
    XgzbDefaults& d = Xgzb();
    int decimals = 0;
    GetBzWs(decimals);
    // With no positive precision from the settings, 3 decimals are offered.
    if (decimals <= 0) decimals = 3;
    const double scale = _tstof(g_Optbook.drawScale);
    if (!d.heightRead) {
        d.height = _tstof(g_Optbook.textHeight);
        d.heightRead = true;
    }
    int item = d.item;
    if (!AskInt(
            hostsys::crtFormat(L"\n修改[0-字高 1-字型  2-精度 3-建筑坐标 4-符号 5-刷新 6-十字]<%d>:", d.item).c_str(),
            d.item, 0, 6, item))
        return;
    d.item = item;
    int value = 0;
    CString style;
    switch (item) {
        case 0: {
            double height = d.height;
            const int rc =
                acedGetDist(nullptr, hostsys::crtFormat(L"\n输入字体高度<%0.2f>:", d.height).c_str(), &height);
            if (rc == RTNONE)
                height = d.height;
            else if (rc != RTNORM)
                return;
            d.height = height;
            break;
        }
        case 1:
            style = CurrentTextStyleName();
            acutPrintf(L"\n当前字体:%s", (const ACHAR*)style);
            break;
        case 2:
            if (!AskInt(hostsys::crtFormat(L"\n输入精度<%d>:", decimals).c_str(), decimals, INT_MIN, INT_MAX, value))
                return;
            break;
        case 3:
            if (!AskInt(hostsys::crtFormat(L"\n选择[0-测量坐标 1-建筑坐标 ]<%d>:", d.letters).c_str(), d.letters, 0, 1,
                        d.letters))
                return;
            break;
        case 4:
            if (!AskInt(hostsys::crtFormat(L"\n选择[0-无 1-空格 2-等于号 3-冒号]<%d>:", d.separator).c_str(),
                        d.separator, 0, 3, d.separator))
                return;
            break;
        case 5:
            if (!AskInt(
                    hostsys::crtFormat(L"\n选择[0-坐标值固定 1-坐标值自动刷新 2-固定值刷新]<%d>:", d.update).c_str(),
                    d.update, 0, 2, d.update))
                return;
            break;
        // Item 6: the range test above lets only 0 to 6 through, and 0 to 5 have their own cases.
        default:
            if (!AskInt(hostsys::crtFormat(L"\n选择[0-隐藏十字 1-显示十字]<%d>:", d.cross).c_str(), d.cross, 0, 1,
                        d.cross))
                return;
            break;
    }
    AcDbObjectIdArray labels;
    // The selection comes after the questions, so a refused value leaves every label untouched.
    if (!SelectCoordLabels(labels)) return;
    for (const AcDbObjectId& id : labels) {
        VOZph_Coord* pLabel = nullptr;
        if (acdbOpenObject(pLabel, id, AcDb::kForWrite) != Acad::eOk) continue;
        switch (item) {
            // The remembered height is the unscaled one; with height 3 and a drawing scale of 2
            // the label gets 6, and the next prompt still offers 3.
            case 0: pLabel->setDTextHeight(d.height * scale); break;
            case 1: pLabel->setTextStyle(style); break;
            case 2: pLabel->setNDimJd(Adesk::UInt16(value)); break;
            case 3: pLabel->setNDimType(Adesk::UInt16(d.letters)); break;
            case 4: pLabel->setNFhType(Adesk::UInt16(d.separator)); break;
            case 5: {
                // Choice 2 is a single refresh: the label's stored old position is set to its
                // present point, and automatic updating is then switched off as for choice 0.
                // Choice 1 alone leaves it on.
                if (d.update == 2) {
                    AcGePoint3d point;
                    pLabel->ptDim(point);
                    pLabel->setOldPos(point);
                }
                pLabel->setAutoRegen(d.update == 1 ? 1 : 0);
                break;
            }
            default: pLabel->setCross(d.cross); break;
        }
        pLabel->close();
    }
}
