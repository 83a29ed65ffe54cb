// DKBZ, K37_GKXS, K37_TKSF, xgxz, K37_MJGX, zbgx and WZZBZ: labels placed, restyled, scaled, given another
// land use, their areas and indicator tables updated, and land-use code texts turned into indicator blocks.
#include "parcel/commands/Commands.h"

#include "base/block/BlockAttributes.h"
#include "base/block/BlockFiles.h"
#include "base/block/BlockRefs.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "ed/acedads.h"
#include "parcel/commands/CommandScopes.h"
#include "parcel/core/HatchRules.h"
#include "parcel/core/ParcelLayers.h"
#include "parcel/graph/ParcelFill.h"
#include "parcel/graph/ParcelLabels.h"
#include "parcel/graph/ParcelSelect.h"
#include "parcel/module/ParcelModule.h"
#include "parcel/ui/SltZbkDlg.h"
#include "sys/Crt.h"
#include "sys/FileApi.h"

namespace {

// The style the user chooses in the chooser, or false when cancelled.
bool ChooseStyle(CString& style)
{
    // The scope is declared first, so it is destroyed last and still holds while the dialog is
    // torn down.
    parcelmodule::ResourceScope resources;
    CSltZbkDlg dialog(style);
    if (dialog.DoModal() != IDOK) return false;
    // The caller's string is written on OK alone; after a cancel it keeps the style it came in
    // with.
    style = dialog.m_style;
    return true;
}

// The origin of the user's current coordinate system in world coordinates, where a new label sits
// until the drag moves it.
AcGePoint3d UcsOrigin()
{
    const double origin[3] = {0, 0, 0};
    return UserToWorld(origin);
}

// A label of the block in the old one's place, with its values, records and links; the old one erased.
void ReplaceLabel(AcDbObjectId oldLabel, AcDbObjectId blockId)
{
    // What the new label needs is copied out and the reference closed before anything else
    // happens, because an object still open for read cannot be opened for write, which erasing it
    // requires.
    CStringArray tags, values;
    AcGePoint3d position;
    double scale = 1.0, rotation = 0.0;
    {
        AcDbBlockReference* pRef = nullptr;
        if (acdbOpenObject(pRef, oldLabel, AcDb::kForRead) != Acad::eOk) return;
        GetAttdefByBlkRef(pRef, tags, values);
        position = pRef->position();
        // InsertParcelLabel takes a single scale, so the x factor stands for all three axes.
        scale = pRef->scaleFactors().sx;
        rotation = pRef->rotation();
        pRef->close();
    }
    const AcDbObjectId newLabel = InsertParcelLabel(blockId, position, scale, rotation, tags, values);
    // When the insertion fails the old label stays as it was. Otherwise its records are handed
    // over first and it is erased last, since the handover needs both labels.
    if (newLabel.isNull()) return;
    HandOverLabelRecords(oldLabel, newLabel);
    DeleteEnt(oldLabel);
}

}  // namespace

// Places labels one after another. Each pass inserts a real label at the UCS origin and drags it:
// a picked point leaves it there and starts the next, S erases it and asks for another text
// height, and other answers erase it and end the command.
void cmdPlaceLabels()
{
    CString style = g_Optbook.indicatorStyle;
    // The remembered style is used without asking while its file exists. The chooser opens when
    // the file is missing, and its answer becomes the remembered style.
    if (!PathFileExists(IndicatorStylePath(style))) {
        if (!ChooseStyle(style)) return;
        g_Optbook.indicatorStyle = style;
    }
    CLayer layer(parcellayer::kSection, parcellayer::kLabel, 1);
    const AcDbObjectId blockId = BringInIndicatorStyle(style);
    if (blockId.isNull()) {
        acutPrintf(_T("\n没有找到'%s' 文件"), IndicatorStylePath(style).GetString());
        return;
    }
    PaletteHidden hidden;
    CStringArray tags, values;
    // Read once before the loop, so the labels of one run start with the same default values.
    GetDefaultIndicators(g_Optbook.landUseCode, tags, values);
    while (true) {
        AcGePoint3d base = UcsOrigin();
        // Worked out anew in each pass, so a height entered through S applies to the next label. A
        // drawScale of "2" and a parcelTextHeight of 3 give a scale of 6.
        const double scale = _tstof(g_Optbook.drawScale) * g_Optbook.parcelTextHeight;
        const AcDbObjectId labelId = InsertParcelLabel(blockId, base, scale, 0.0, tags, values);
        if (labelId.isNull()) return;
        CAD_FlushAcadGraphicsQueue();
        AcDbObjectIdArray dragged;
        dragged.append(labelId);
        // Keywords set by acedInitGet hold for the next input call alone, so they are set again in
        // each pass, right before the drag.
        acedInitGet(0, _T("S"));
        const int rc = Draggen(_T("\n指定插入位置[字高(S)]:"), dragged, base);
        if (rc == RTNORM) continue;
        // The label still being dragged goes for S as well; the next pass inserts a fresh one at
        // the new scale.
        DeleteEnt(labelId);
        if (rc != RTKWORD) break;
        CString prompt;
        prompt.Format(_T("\n输入缩放比例<%0.2f>:"), g_Optbook.parcelTextHeight);
        // Preset with the current height. Enter returns RTNONE, which leaves the setting as it is
        // and goes on placing; RTCAN ends the command.
        ads_real height = g_Optbook.parcelTextHeight;
        const int answer = acedGetReal(prompt, &height);
        if (answer == RTCAN) break;
        if (answer == RTNORM) g_Optbook.parcelTextHeight = height;
        RefreshPaletteFields();
    }
}

// Swaps the block of existing labels for that of another style. The chosen style is remembered
// before the block is loaded and the labels are picked, so it stays in force for later placing
// even if the selection is cancelled.
void cmdChangeLabelStyle()
{
    CString style = g_Optbook.indicatorStyle;
    if (!ChooseStyle(style)) return;
    g_Optbook.indicatorStyle = style;
    CLayer layer(parcellayer::kSection, parcellayer::kLabel, 1);
    CString root;
    GetSoftPath(root);
    AcDbObjectId blockId;
    dist_blk_insertFromdwg(root + _T("Sys\\customer\\地块\\指标样式\\") + style + _T(".DWG"), style, blockId);
    if (blockId.isNull()) {
        acutPrintf(_T("\n没有找%s文件"), style.GetString());
        return;
    }
    AcDbObjectIdArray labels;
    if (SelectParcelObjects(_T("\n选择地块标注[回车所有]:"), _T("INSERT"), ParcelLayerName(parcellayer::kLabel), true,
                            labels) != Picked::kSome)
        return;
    // Declared after the selection, so it covers the replacing and not the user's picking.
    ReactorsPaused paused;
    for (int i = 0; i < labels.length(); ++i) ReplaceLabel(labels[i], blockId);
}

// Scales each label about its own insertion point, so a factor of 2 doubles the symbols while they
// stay where they are.
void cmdScaleLabels()
{
    AcDbObjectIdArray labels;
    if (SelectParcelObjects(_T("\n选择地块标注符号[回车全选]:"), _T("INSERT"), ParcelLayerName(parcellayer::kLabel),
                            true, labels) != Picked::kSome)
        return;
    ads_real factor = 1.0;
    // A bare Enter returns RTNONE and ends the command here, which comes to the same as scaling by
    // the 1.0 shown in the prompt.
    if (acedGetReal(_T("\n指定放大倍数<1.0>:"), &factor) != RTNORM) return;
    for (int i = 0; i < labels.length(); ++i) {
        AcDbBlockReference* pRef = nullptr;
        if (acdbOpenObject(pRef, labels[i], AcDb::kForRead) != Acad::eOk) continue;
        const AcGePoint3d position = pRef->position();
        // Closed before the scaling, which has to open the same label for write through its id.
        pRef->close();
        dist_ent_scale(position, labels[i], factor);
    }
}

// Gives the picked labels the land use set in g_Optbook. One list of tags and values is built for
// the whole selection, then copied and, where needed, extended for each label.
void cmdChangeLandUse()
{
    PaletteHidden hidden;
    AcDbObjectIdArray labels;
    if (SelectParcelObjects(_T("\n选择地块标注:"), _T("INSERT"), ParcelLayerName(parcellayer::kLabel), false, labels) !=
        Picked::kSome)
        return;
    const CString code = g_Optbook.landUseCode;
    CStringArray tags, values;
    tags.Add(g_Optbook.landUseField);
    values.Add(code);
    ParCelDefaultAtt defaults;
    // When the code has no defaults, the list holds the land use alone and the labels keep their
    // other values.
    if (FindParcelDefaults(code, defaults)) {
        CStringArray defaultTags, defaultValues;
        GetDefaultIndicators(code, defaultTags, defaultValues);
        // Takes the first eight pairs by index, so GetDefaultIndicators must fill both arrays with
        // at least eight entries.
        for (int i = 0; i < 8; ++i) {
            tags.Add(defaultTags[i]);
            values.Add(defaultValues[i]);
        }
    }
    for (int i = 0; i < labels.length(); ++i) {
        // Each label works on its own copy; a parcel code added to the shared list would carry
        // over to the labels after it.
        CStringArray labelTags, labelValues;
        labelTags.Copy(tags);
        labelValues.Copy(values);
        CString parcelCode, landUse;
        // Both values are read before MendAttDef changes them, since the test compares the old
        // ones. With a new code B1, a label holding R2 in both fields gets B1 in both, while one
        // with parcel code A-01 and land use R2 keeps A-01.
        GetAttValueByTag(labels[i], g_Optbook.parcelCodeField, parcelCode);
        GetAttValueByTag(labels[i], g_Optbook.landUseField, landUse);
        // A code never renumbered follows the land use.
        if (!parcelCode.IsEmpty() && parcelCode == landUse) {
            labelTags.Add(g_Optbook.parcelCodeField);
            labelValues.Add(code);
        }
        MendAttDef(labels[i], labelTags, labelValues);
        // The fill comes after the attributes because it is given the label alone, not the new
        // code.
        ApplyParcelFill(labels[i]);
    }
}

// Asks for no selection: the block references on the label layer are collected and updated in
// turn.
void cmdUpdateAreas()
{
    AcDbObjectIdArray labels;
    AllOnLayer(_T("INSERT"), ParcelLayerName(parcellayer::kLabel), labels);
    for (int i = 0; i < labels.length(); ++i) UpdateParcelArea(labels[i]);
}

// Copies the labels' current attributes into the table rows that cmdStatisticsTable linked to
// them. The copying runs from label to row, so a value edited in the row gives way to the label's
// value for the same tag.
void cmdUpdateIndicatorTables()
{
    AcDbObjectIdArray labels;
    AllOnLayer(_T("INSERT"), ParcelLayerName(parcellayer::kLabel), labels);
    for (int i = 0; i < labels.length(); ++i) {
        CDistParcelDimtjbDict table;
        // A label with no link record, or with a null row id, has no row to update and is passed
        // over.
        if (!table.GetFrom(labels[i]) || table.id1.isNull()) continue;
        CStringArray tags, values;
        GetAttdefByBlkRef(labels[i], tags, values);
        MendAttDef(table.id1, tags, values);
    }
}

// Turns texts on the code layer into indicator blocks at the texts' positions, at scale 1.0 and
// without rotation. The text supplies the land-use value, and no other attribute is passed.
void cmdCodeTextsToLabels()
{
    CLayer layer(parcellayer::kSection, parcellayer::kLabel, 1);
    CString root;
    GetSoftPath(root);
    AcDbObjectId blockId;
    InSertBlockFromDwgToCurDb(root + _T("\\User\\地块指标.dwg"), _T("zb1"), blockId);
    if (blockId.isNull()) {
        acutPrintf(_T("\n没有找\"地块指标.dwg\"文件"));
        return;
    }
    AcDbObjectIdArray texts;
    if (SelectParcelObjects(_T("\n选择用地代码文字:"), _T("TEXT"), ParcelLayerName(parcellayer::kCode), false, texts) !=
        Picked::kSome)
        return;
    for (int i = 0; i < texts.length(); ++i) {
        AcDbText* pText = nullptr;
        if (acdbOpenObject(pText, texts[i], AcDb::kForRead) != Acad::eOk) continue;
        const AcGePoint3d position = pText->position();
        // textString returns a buffer the caller must free, so it is copied into a CString and
        // released with acutDelString.
        ACHAR* copy = pText->textString();
        CString code(copy);
        acutDelString(copy);
        pText->close();
        // Codes are stored in capitals, so a text "r2" gives the value "R2".
        code.MakeUpper();
        CStringArray tags, values;
        tags.Add(g_Optbook.landUseField);
        values.Add(code);
        InsertParcelLabel(blockId, position, 1.0, 0.0, tags, values);
        DeleteEnt(texts[i]);
    }
}
