/*
 * Runs the dialogs of the parcel configuration and carries their outcome into the drawing, with
 * g_Optbook as the shared state. The settings dialog ends in one of two ways: OK refills the
 * labels, stores the configuration in the drawing and in config.xml and refreshes the palette,
 * while any other answer reloads the stored state. The batch editor gathers labels, sorts them,
 * collects the tags of their block definitions and hands both to its dialog. The other two
 * commands just run their dialogs and do not look at the answer.
 */
#include "parcel/commands/SettingsCommands.h"

#include "base/block/BlockAttributes.h"
#include "base/block/BlockFiles.h"
#include "base/curve/CurveCompare.h"
#include "base/dict/DrawingDict.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "ed/AcEdWinMsg.h"
#include "ed/acedads.h"
#include "parcel/core/ConfigFiles.h"
#include "parcel/core/IndicatorTags.h"
#include "parcel/core/ParcelLayers.h"
#include "parcel/graph/ParcelFill.h"
#include "parcel/graph/ParcelSelect.h"
#include "parcel/module/DocData.h"
#include "parcel/module/ParcelModule.h"
#include "parcel/ui/ComponentInsertDlg.h"
#include "parcel/ui/ParcelHatchDlg.h"
#include "parcel/ui/SetAttributeDlg.h"
#include "parcel/ui/SxMendDlg.h"
#include "parcel/ui/ZbConfigDlg.h"
#include "sys/FileApi.h"

namespace {

// Applies the fill rules again to the labels of the whole drawing, so that changed settings show
// at once.
void RefillEveryLabel()
{
    AcDbObjectIdArray labels;
    AllOnLayer(_T("INSERT"), ParcelLayerName(parcellayer::kLabel), labels);
    for (int i = 0; i < labels.length(); ++i) ApplyParcelFill(labels[i]);
}

// A config.xml that does not read as a configuration is kept beside the one written over it.
void KeepDamagedConfiguration(const CString& path)
{
    // There is nothing to keep when the file does not exist or still reads as a configuration.
    if (!PathFileExists(path) || IsParcelConfiguration(path, true)) return;
    const CString kept = path + _T(".bak");
    // FALSE lets CopyFile replace an earlier .bak, so the latest damaged file is the one kept. The
    // message appears only after the copy succeeded.
    if (CopyFile(path, kept, FALSE))
        acutPrintf(_T("\n%s 无法读取, 原文件已保存为 %s"), path.GetString(), kept.GetString());
}

// What OK leaves: the drawing's copy of the configuration and its workbook link, and config.xml.
void StoreConfiguration()
{
    dist_dwg_WriteDiction(g_Optbook.indicatorExcelPath, _T("地块"), _T("关联Excel"));
    dist_dwg_WriteDiction(g_Optbook.writeXml(CString()), _T("参数"), _T("参数值"));
    // Must come before the write below, which replaces the file and would lose the damaged
    // content.
    KeepDamagedConfiguration(ParcelConfigPath());
    g_Optbook.writeXml(ParcelConfigPath());
}

// The block definition behind a reference, or a null id when the reference cannot be opened.
AcDbObjectId BlockOf(AcDbObjectId refId)
{
    AcDbBlockReference* pRef = nullptr;
    if (acdbOpenObject(pRef, refId, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
    const AcDbObjectId block = pRef->blockTableRecord();
    pRef->close();
    return block;
}

}  // namespace

void cmdParcelSettings()
{
    INT_PTR answer;
    {
        // The inner block ends the dialog and its resource scope before the drawing is changed or
        // the state reloaded.
        parcelmodule::ResourceScope resources;
        CParcelHatchDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
        answer = dialog.DoModal();
    }
    if (answer != IDOK) {
        // Whatever the pages, "默认配置" or "导入配置" changed goes back to the drawing's or config.xml's.
        SetUpCurrentDocument();
        return;
    }
    RefillEveryLabel();
    StoreConfiguration();
    // The palette may not have been opened yet, or its window may be gone; then there is no list
    // to refill.
    if (g_pComponentInsertDlg && g_pComponentInsertDlg->GetSafeHwnd())
        static_cast<CComponentInsertDlg*>(g_pComponentInsertDlg)->RefillKinds();
}

void cmdAttributeSettings()
{
    parcelmodule::ResourceScope resources;
    CSetAttributeDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
    dialog.DoModal();
}

void cmdIndicatorDefaults()
{
    parcelmodule::ResourceScope resources;
    CZbConfigDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()), false);
    dialog.DoModal();
}

// Adds to the tags already in the array. Definitions already read are remembered, so 200 labels of
// one style cost one reading of attributes, and tags found in definitions of several styles are
// merged by AppendNewTags.
void CollectLabelTags(const AcDbObjectIdArray& labels, CStringArray& tags)
{
    AcDbObjectIdArray blocks;
    for (int i = 0; i < labels.length(); ++i) {
        const AcDbObjectId block = BlockOf(labels[i]);
        if (block.isNull() || blocks.contains(block)) continue;
        blocks.append(block);
        CStringArray blockTags, prompts, defaults;
        GetAttdefByBlockId(block, blockTags, prompts, defaults);
        AppendNewTags(tags, blockTags);
    }
    // Ordering comes last, when the tags of the various blocks are together, so the key tags lead
    // the whole list and not one block's part.
    OrderIndicatorTags(tags, g_Optbook.parcelCodeField, g_Optbook.landUseField, g_Optbook.landAreaField);
}

void cmdBatchAttributeEdit()
{
    CString root;
    GetSoftPath(root);
    const CString style = root + _T("Sys\\customer\\地块\\指标样式\\") + g_Optbook.indicatorStyle + _T(".dwg");
    // Checked before the import, so a missing style file ends the command with a message before
    // labels are asked for.
    if (GetFileAttributes(style) == INVALID_FILE_ATTRIBUTES) {
        acutPrintf(_T("\n没有找到%s"), static_cast<LPCTSTR>(style));
        return;
    }
    AcDbObjectId blockId;
    dist_blk_insertFromdwg(style, g_Optbook.indicatorStyle, blockId);
    AcDbObjectIdArray labels;
    if (SelectParcelObjects(_T("\n选择地块标注符号<回车全选>:"), _T("INSERT"), ParcelLayerName(parcellayer::kLabel),
                            true, labels) == Picked::kCancelled) {
        acutPrintf(_T("\n选择实体错误!"));
        return;
    }
    // The test above catches a cancel alone; a selection that found no labels ends here, without a
    // message.
    if (labels.isEmpty()) return;
    // Sorted before the tags are collected, since the first-met order of the tags follows the
    // order of the labels. The dialog receives the same sorted list.
    PaiXuDkCode(labels);
    CStringArray tags;
    CollectLabelTags(labels, tags);
    parcelmodule::ResourceScope resources;
    CSxMendDlg dialog(labels, tags, CWnd::FromHandle(adsw_acadMainWnd()));
    dialog.DoModal();
}
