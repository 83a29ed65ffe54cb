#include "tool/commands/MapSymbolCommands.h"

#include "base/block/BlockFiles.h"
#include "base/block/BlockRefs.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "ed/acedDisplay.h"
#include "ed/acedads.h"
#include "sys/Crt.h"
#include "sys/FileApi.h"
#include "tool/entities/NorthArrowJig.h"

#include <cmath>

namespace {

// The block file's full path, or empty (with the message) when it is missing.
CString SymbolFile(const ACHAR* name)
{
    CString root;
    GetSoftPath(root);
    const CString path = root + L"Sys\\customer\\图框\\" + name + L".dwg";
    if (PathFileExists(path)) return path;
    acutPrintf(L"\n无法找到%s.dwg文件", name);
    return CString();
}

// The block from the file when the drawing lacks it; null when it cannot be defined.
AcDbObjectId DefineSymbol(const CString& path, const ACHAR* name)
{
    AcDbObjectId blockId;
    dist_blk_insertFromdwg(path, name, blockId);
    return blockId;
}

// The symbol's file checked, the path after its message (when there is one) printed, its block defined.
AcDbObjectId SymbolBlock(const ACHAR* name, const ACHAR* pathMessage)
{
    const CString path = SymbolFile(name);
    if (path.IsEmpty()) return AcDbObjectId::kNull;
    if (pathMessage) acutPrintf(L"%s%s", pathMessage, path.GetString());
    return DefineSymbol(path, name);
}

double Scale() { return _ttof(g_Optbook.drawScale); }

// Inserts the symbol with its attributes and lets the user drag it from the base point; anything but a
// picked point erases it again.
void InsertAndDrag(AcDbObjectId blockId, const AcGePoint3d& at, const CStringArray& tags, const CStringArray& values)
{
    AcDbObjectId refId;
    InsertBlkRefByRcd(blockId, refId, at, Scale(), 0.0, tags, values);
    if (refId.isNull()) return;
    AcDbObjectIdArray ids;
    ids.append(refId);
    AcGePoint3d base(0, 0, 0);
    if (Draggen(L"\n指定插入位置:", ids, base) != RTNORM) DeleteEnt(refId);
}

void Add(CStringArray& tags, CStringArray& values, const ACHAR* tag, const CString& value)
{
    tags.Add(tag);
    values.Add(value);
}

// A text with blanks; an empty answer gives the default; false on cancel.
bool AskValue(const ACHAR* prompt, const ACHAR* fallback, CString& value)
{
    ACHAR answer[256] = {0};
    if (acedGetString(1, prompt, answer, 256) != RTNORM) return false;
    value = answer[0] ? CString(answer) : CString(fallback);
    return true;
}

}  // namespace

void cmdNorthArrow()
{
    CLayer layer(L"标注", L"符号标注", 1);
    const AcDbObjectId blockId = SymbolBlock(L"zbz", L"\n指北针图块路径:");
    if (blockId.isNull()) return;
    AsdkNorthArrowJig jig(blockId, Scale());
    jig.doIt();
}

void cmdWindRose()
{
    CLayer layer(L"图库中心", L"风玫瑰", 1);
    const AcDbObjectId blockId = SymbolBlock(L"fmg", L"\n风玫瑰图块路径:");
    if (blockId.isNull()) return;
    const double s = Scale();
    const double denominator = std::trunc(g_Optbook.unitConversion != 0 ? s : s * 1000);
    CStringArray tags, values;
    Add(tags, values, L"比例", hostsys::crtFormat(L"1:%.0f", denominator).c_str());
    InsertAndDrag(blockId, AcGePoint3d(0, 0, 0), tags, values);
}

void cmdIndexSymbol()
{
    const CString path = SymbolFile(L"syt");
    if (path.IsEmpty()) return;
    CString sheet, number;
    if (!AskValue(L"\n输入被索引的图号(-表示在本图内)<2>:", L"2", sheet)) return;
    if (!AskValue(L"\n输入索引编号<1>:", L"1", number)) return;
    CLayer layer(L"标注", L"索引图名", 1);
    const AcDbObjectId blockId = DefineSymbol(path, L"syt");
    if (blockId.isNull()) return;
    CStringArray tags, values;
    Add(tags, values, L"图号", sheet);
    Add(tags, values, L"编号", number);
    const ads_point origin = {0, 0, 0};
    ads_point world;
    acdbUcs2Wcs(origin, world, false);
    InsertAndDrag(blockId, AcGePoint3d(world[0], world[1], world[2]), tags, values);
}

void cmdScaleBar()
{
    CLayer layer(L"设置", L"比例尺", 1);
    const AcDbObjectId blockId = SymbolBlock(L"blc", nullptr);
    if (blockId.isNull()) return;
    const double s = Scale(), v = g_Optbook.unitConversion != 0 ? s * 0.001 : s;
    CStringArray tags, values;
    Add(tags, values, L"刻度1", hostsys::crtFormat(L"%.0f", std::trunc(v * 25 + 0.5)).c_str());
    Add(tags, values, L"刻度2", hostsys::crtFormat(L"%.0f", std::trunc(v * 50 + 0.5)).c_str());
    Add(tags, values, L"刻度3", hostsys::crtFormat(L"%.0fm", std::trunc(v * 100 + 0.5)).c_str());
    InsertAndDrag(blockId, AcGePoint3d(0, 0, 0), tags, values);
}
