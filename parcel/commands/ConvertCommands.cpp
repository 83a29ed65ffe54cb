/*
 * Turns foreign attribute blocks, or plain texts, into parcel labels of the current indicator
 * style. cmdConvertLabels makes sure the style can be brought in, then asks for a sample block or
 * the keyword S. A sample leads to ConvertBlocks, which converts the references of the same block
 * by a tag mapping the user sets; S leads to ConvertTexts, which converts a selection of texts.
 * Both insert the new label first and delete the source afterwards.
 */
#include "parcel/commands/ConvertCommands.h"

#include "base/block/BlockAttributes.h"
#include "base/block/BlockInfo.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbExtents.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "ed/AcEdWinMsg.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "parcel/commands/CommandScopes.h"
#include "parcel/core/ParcelLayers.h"
#include "parcel/graph/ParcelLabels.h"
#include "parcel/graph/ParcelSelect.h"
#include "parcel/module/ParcelModule.h"
#include "parcel/ui/CvtSxgDlg.h"
#include "sys/FileApi.h"

namespace {

// Also serves as a type test: opening anything but a block reference fails and gives a null id.
// The position is written only when the open succeeds.
AcDbObjectId BlockOfReference(AcDbObjectId refId, AcGePoint3d* position = nullptr)
{
    AcDbBlockReference* pRef = nullptr;
    if (acdbOpenObject(pRef, refId, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
    const AcDbObjectId block = pRef->blockTableRecord();
    if (position) *position = pRef->position();
    pRef->close();
    return block;
}

void ConvertBlocks(AcDbObjectId sample, AcDbObjectId style)
{
    CStringArray sources, prompts, defaults;
    GetAttdefByBlockId(BlockOfReference(sample), sources, prompts, defaults);
    CCvtSxgDlg dialog(sources, CWnd::FromHandle(adsw_acadMainWnd()));
    {
        // The scope covers the dialog alone, and cancelling returns before anything in the drawing
        // has changed.
        parcelmodule::ResourceScope resources;
        if (dialog.DoModal() != IDOK) return;
    }
    CLayer layer(parcellayer::kSection, parcellayer::kLabel, 1);
    AcDbObjectIdArray samples, references;
    samples.append(sample);
    dist_blk_getBySameName(samples, references);
    CStringArray sourceTags, targets;
    // The mapping is split into two parallel arrays, so entry k of sourceTags, targets and values
    // belongs to the same pair. A tag that is not in the mapping is not carried over.
    for (const auto& [source, target] : dialog.m_mapping) {
        sourceTags.Add(source);
        targets.Add(target);
    }
    for (int i = 0; i < references.length(); ++i) {
        AcGePoint3d position;
        // Skips a reference that cannot be opened, and fetches the insertion point where the new
        // label goes.
        if (BlockOfReference(references[i], &position).isNull()) continue;
        CStringArray values;
        GetAttValuesByTags(references[i], sourceTags, values);
        for (int k = 0; k < values.GetSize(); ++k) values[k] = NormaliseConvertedValue(targets[k], values[k]);
        const AcDbObjectId label = InsertParcelLabel(style, position, g_Optbook.parcelTextHeight, 0.0, targets, values);
        // A reference that was a parcel's label hands its records on, so the parcel keeps a label.
        if (!label.isNull()) HandOverLabelRecords(references[i], label);
        DeleteEnt(references[i]);
    }
}

void ConvertTexts(AcDbObjectId style)
{
    CLayer layer(parcellayer::kSection, parcellayer::kLabel, 1);
    PaletteHidden hidden;
    AcDbObjectIdArray texts;
    if (SelectParcelObjects(_T("\n选择单行或多行文字:"), _T("TEXT,MTEXT"), CString(), false, texts) != Picked::kSome)
        return;
    for (int i = 0; i < texts.length(); ++i) {
        AcDbEntity* pEnt = nullptr;
        if (acdbOpenObject(pEnt, texts[i], AcDb::kForRead) != Acad::eOk) continue;
        CString text;
        bool isText = true;
        if (AcDbText* pText = AcDbText::cast(pEnt)) {
            text = pText->textStringConst();
        } else if (AcDbMText* pMText = AcDbMText::cast(pEnt)) {
            // contents returns a buffer that the caller owns, so it is copied and then freed.
            ACHAR* contents = pMText->contents();
            text = contents;
            acutDelString(contents);
        } else {
            isText = false;
        }
        AcDbExtents extents;
        pEnt->getGeomExtents(extents);
        // The entity is closed before the type check, so that skipping leaves nothing open and
        // DeleteEnt can open it later.
        pEnt->close();
        if (!isText) continue;
        CStringArray tags, values;
        GetDefaultIndicators(text, tags, values);
        // The label goes to the middle of the text's extents: corners (10, 20) and (30, 24) give
        // (20, 22).
        const AcGePoint3d centre = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2;
        InsertParcelLabel(style, centre, g_Optbook.parcelTextHeight, 0.0, tags, values);
        DeleteEnt(texts[i]);
    }
}

}  // namespace

// Adapts a value to the field it is going into; values for other fields pass unchanged. For the
// mixed-use field "A;B" becomes "A,B". For the area-ratio field "A≦30%;B≧20%" becomes "A=30,B=20",
// so the direction of the comparison is not kept.
CString NormaliseConvertedValue(const CString& target, const CString& value)
{
    CString v = value;
    if (target == g_Optbook.mixedUseField) v.Replace(_T(";"), _T(","));
    if (target == g_Optbook.areaRatioField) {
        v.Replace(_T(";"), _T(","));
        v.Replace(_T("≦"), _T("="));
        v.Replace(_T("≧"), _T("="));
        v.Replace(_T("%"), _T(""));
    }
    return v;
}

void cmdConvertLabels()
{
    const CString path = IndicatorStylePath(g_Optbook.indicatorStyle);
    // Checked before any prompt, so a missing style file is reported by its path and the user is
    // not asked for a pick in vain.
    if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) {
        acutPrintf(_T("\n没有找到%s"), static_cast<LPCTSTR>(path));
        return;
    }
    const AcDbObjectId style = BringInIndicatorStyle(g_Optbook.indicatorStyle);
    if (style.isNull()) return;
    // The keyword holds for the next input call only, so this has to stay directly before
    // acedEntSel.
    acedInitGet(0, _T("S"));
    ads_name ent;
    ads_point pt;
    const int rc = acedEntSel(_T("\n选择需要转换的属性块样例[选文字(S)]:"), ent, pt);
    if (rc == RTKWORD) {
        ConvertTexts(style);
        return;
    }
    // An empty pick or a cancel ends the command without a change.
    if (rc != RTNORM) return;
    AcDbObjectId sample;
    acdbGetObjectId(sample, ent);
    if (BlockOfReference(sample).isNull()) {
        acutPrintf(_T("\n请选择属性块"));
        return;
    }
    ConvertBlocks(sample, style);
}
