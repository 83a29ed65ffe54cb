/*
 * Makes parcel labels as block references, works out the tags and values that fill them, and keeps
 * their areas and records in step. Tags and values travel as two parallel arrays, from the
 * indicator functions for a new label and from UpdateParcelArea for an existing one. A label's
 * ties to its outlines and its sheet copy are records on both sides, so putting a new label in
 * place of an old one means rewriting both.
 */
#include "parcel/graph/ParcelLabels.h"

#include "base/block/BlockAttributes.h"
#include "base/block/BlockFiles.h"
#include "base/block/BlockRefs.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "parcel/core/HatchRules.h"
#include "parcel/core/ParcelLayers.h"
#include "parcel/graph/ParcelGraph.h"

namespace {

// The match is exact, with case. The entry's flag is not looked at here, unlike in
// OrderByAttributeList.
bool IsListed(const CString& name)
{
    for (int i = 0; i < g_Optbook.parcelAttributes.GetSize(); ++i)
        if (g_Optbook.parcelAttributes[i].name == name) return true;
    return false;
}

void Put(CStringArray& tags, CStringArray& values, const CString& tag, const CString& value)
{
    tags.Add(tag);
    values.Add(value);
}

}  // namespace

CString IndicatorStylePath(const CString& style)
{
    CString root;
    GetSoftPath(root);
    // The root is joined without a separator, so it has to end in a backslash.
    return root + _T("Sys\\customer\\地块\\指标样式\\") + style + _T(".dwg");
}

void IndicatorStyleNames(CStringArray& names)
{
    CString root;
    GetSoftPath(root);
    dist_file_getNameByDir(root + _T("Sys\\customer\\地块\\指标样式"), _T(".DWG"), names);
}

AcDbObjectId BringInIndicatorStyle(const CString& style)
{
    AcDbObjectId blockId;
    dist_blk_insertFromdwg(IndicatorStylePath(style), style, blockId);
    return blockId;
}

void CreationIndicators(const CString& code, CStringArray& tags, CStringArray& values)
{
    Put(tags, values, g_Optbook.parcelCodeField, code);
    if (IsListed(g_Optbook.landUseField)) Put(tags, values, g_Optbook.landUseField, code);
    ParCelDefaultAtt defaults;
    // A code without defaults stops here: its indicator tags are left out, not paired with empty
    // values.
    if (!FindParcelDefaults(code, defaults)) return;
    const struct {
        const wchar_t* tag;
        const CString& value;
    } indicators[] = {{L"容积率", defaults.ljl},    {L"绿地率", defaults.ldl},       {L"建筑密度", defaults.jzmd},
                      {L"建筑限高", defaults.jzxg}, {L"自行车位参数", defaults.zxc}, {L"机动车位参数", defaults.jdc},
                      {L"总户数", defaults.hs},     {L"户均人数", defaults.hjrs}};
    for (const auto& indicator : indicators)
        if (IsListed(indicator.tag)) Put(tags, values, indicator.tag, indicator.value);
}

void GetDefaultIndicators(const CString& code, CStringArray& tags, CStringArray& values)
{
    ParCelDefaultAtt defaults;
    const bool found = FindParcelDefaults(code, defaults) != 0;
    // "户均参数" takes the persons per household as the households' default, as the styles always had it.
    const struct {
        const wchar_t* tag;
        // Refers into defaults, which therefore has to outlive the table.
        const CString& value;
    } indicators[] = {{L"容积率", defaults.ljl},       {L"绿地率", defaults.ldl},    {L"户均参数", defaults.hjrs},
                      {L"建筑密度", defaults.jzmd},    {L"建筑限高", defaults.jzxg}, {L"自行车位参数", defaults.zxc},
                      {L"机动车位参数", defaults.jdc}, {L"户均人数", defaults.hjrs}};
    // Unlike CreationIndicators, this does not ask the attribute list, and a code without defaults
    // still gets ten pairs in the end, eight of them with empty values.
    for (const auto& indicator : indicators) Put(tags, values, indicator.tag, found ? indicator.value : CString());
    Put(tags, values, g_Optbook.parcelCodeField, code);
    Put(tags, values, g_Optbook.landUseField, code);
}

AcDbObjectId InsertParcelLabel(AcDbObjectId blockId, const AcGePoint3d& point, double scale, double rotation,
                               const CStringArray& tags, const CStringArray& values)
{
    AcDbObjectId labelId;
    InsertBlkRefByRcd(blockId, labelId, point, scale, rotation, tags, values);
    if (labelId.isNull()) return labelId;
    // The layer is created first, so that the label has a layer to move to.
    CreateLayer(parcellayer::kSection, parcellayer::kLabel);
    ChangeEntLayer(labelId, ParcelLayerName(parcellayer::kLabel));
    return labelId;
}

CString HectareText(double area)
{
    CString text;
    // 12345.6 square metres make 1.23456 hectares, shown as "1.23".
    text.Format(_T("%0.2f"), area / 10000.0);
    return text;
}

void UpdateParcelArea(AcDbObjectId labelId)
{
    CDistParcelDimDict graph;
    if (!graph.GetFrom(labelId)) return;
    double area = 0.0;
    // A boundary of 12000 with islands of 1500 and 500 leaves 10000, shown as "1.00".
    GetParcelArea(graph.ids, area);
    CStringArray tags, values;
    Put(tags, values, g_Optbook.landAreaField, HectareText(area));
    MendAttDef(labelId, tags, values);
    CDistParcelDimtjbDict table;
    if (table.GetFrom(labelId) && !table.id1.isNull()) MendAttDef(table.id1, tags, values);
    CDistParcelDimFtDict sheetCopy;
    if (sheetCopy.GetFrom(labelId) && !sheetCopy.id1.isNull()) MendAttDef(sheetCopy.id1, tags, values);
}

// Writes to the new label and to the objects tied to it; the old label's own records are not
// touched. The area attribute is not refreshed here, but UpdateParcelArea can do so once the new
// label has its record.
void HandOverLabelRecords(AcDbObjectId oldLabel, AcDbObjectId newLabel)
{
    CDistParcelDimDict graph;
    if (graph.GetFrom(oldLabel)) {
        graph.SetTo(newLabel);
        for (int i = 0; i < graph.ids.length(); ++i) {
            CDistParcelLineDict link;
            link.GetFrom(graph.ids[i]);
            // Only the old label is taken out, so other ids in the link survive. The change is
            // made in memory and reaches the outline with SetTo.
            link.ids.remove(oldLabel);
            link.ids.append(newLabel);
            link.SetTo(graph.ids[i]);
        }
    }
    CDistParcelDimFtDict sheetCopy;
    if (sheetCopy.GetFrom(oldLabel)) {
        sheetCopy.SetTo(newLabel);
        // The sheet copy names its label in a record of its own, which has to follow to the new
        // label.
        CDistParcelDimZtDict master;
        master.id1 = newLabel;
        master.SetTo(sheetCopy.id1);
    }
    CDistParcelDimtjbDict table;
    if (table.GetFrom(oldLabel)) table.SetTo(newLabel);
}
