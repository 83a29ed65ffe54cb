// The commands that make spot heights by hand or from other entities: typed elevations at picked points
// or by angle and distance, texts and attribute definitions holding numbers, block references, and
// POINT entities moved to the spot layer.
#include <cmath>

#include "base/block/BlockAttributes.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbTexts.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "landform/module/LandformModule.h"
#include "landform/commands/Commands.h"
#include "landform/spots/SpotHeights.h"
#include "landform/spots/SpotSelection.h"
#include "landform/core/PointFileFormat.h"
#include "landform/core/SpotValues.h"
#include "landform/ui/SmallDialogs.h"

namespace {

// CDimLsdSet over the module's two label switches.
void EditLabelSwitches()
{
    // Declared before the dialog so that it outlasts it.
    landformmodule::ResourceScope resources;
    CDimLsdSet dialog;
    dialog.m_text = g_labelText;
    dialog.m_circle = g_labelCircle;
    if (dialog.DoModal() != IDOK) return;
    g_labelText = dialog.m_text;
    g_labelCircle = dialog.m_circle;
}

// The elevation prompt with the drawing's decimals; false on cancel.
bool AskElevation(const CString& format, double& elevation)
{
    CString prompt;
    // The format is spliced into the prompt before the elevation is filled in, so it must hold
    // exactly one conversion for a double. With %0.2f and 12.5 the prompt shows 12.50 in its
    // brackets.
    prompt.Format(CString(_T("\n输入标高值(")) + format + _T("):"), elevation);
    double answer = elevation;
    const int rc = acedGetReal(prompt, &answer);
    if (rc == RTNONE) return true;
    if (rc != RTNORM) return false;
    elevation = answer;
    return true;
}

// Places spots around one reference point until a prompt is cancelled. Angle and distance keep
// their last answers as the next defaults, and elevation is the caller's variable, so it too
// carries over from spot to spot.
void PolarInput(int natural, double& elevation)
{
    ads_point reference;
    if (acedGetPoint(nullptr, _T("\n指定参照点:"), reference) != RTNORM) return;
    double angle = 0.0, distance = 10.0;
    for (;;) {
        CString prompt;
        prompt.Format(_T("\n指定角度<%0.2f>:"), angle);
        double answer = angle;
        // The angle comes back in radians, which is what cos and sin below take. Enter keeps the
        // former angle; any other result ends the command.
        int rc = acedGetAngle(reference, prompt, &answer);
        if (rc == RTNORM)
            angle = answer;
        else if (rc != RTNONE)
            return;
        prompt.Format(_T("\n指定距离<%0.2f>:"), distance);
        answer = distance;
        rc = acedGetDist(reference, prompt, &answer);
        if (rc == RTNORM)
            distance = answer;
        else if (rc != RTNONE)
            return;
        const SpotLabels labels = PrepareSpotLabels(natural, g_labelText, g_labelCircle);
        if (!AskElevation(labels.format, elevation)) return;
        // The distance is laid off in plan from the reference, and the height is the typed
        // elevation, not the reference's z. From (100, 50), a quarter turn and distance 10 give
        // (100, 60).
        AddSpotHeight(AcGePoint3d(reference[X] + std::cos(angle) * distance, reference[Y] + std::sin(angle) * distance,
                                  elevation),
                      labels);
    }
}

// One entity picked at the prompt; the keyword S opens the label switches and asks again. False for
// anything but a pick.
bool PickWithSettings(const ACHAR* prompt, AcDbObjectId& id)
{
    for (;;) {
        // The keyword list is used up by one input call, so it is set again after the switches
        // have been edited.
        acedInitGet(0, _T("S"));
        ads_name ename;
        ads_point at;
        const int rc = acedEntSel(prompt, ename, at);
        if (rc == RTKWORD) {
            EditLabelSwitches();
            continue;
        }
        // A pick that hits nothing also returns false, so the calling command ends instead of
        // asking again.
        return rc == RTNORM && acdbGetObjectId(id, ename) == Acad::eOk;
    }
}

// Collects entities of one DXF type from the whole drawing, whatever is visible on screen. A null
// layer leaves out the layer condition.
void SelectAll(const ACHAR* type, const CString* layer, AcDbObjectIdArray& ids)
{
    // The escaped copy is a temporary that lives to the end of this statement, long enough for
    // acutBuildList to take the string over into the list.
    resbuf* filter = layer ? acutBuildList(RTDXF0, type, 8, static_cast<const ACHAR*>(EscapeWildcards(*layer)), 0)
                           : acutBuildList(RTDXF0, type, 0);
    ads_name ss;
    if (acedSSGet(_T("X"), nullptr, nullptr, filter, ss) == RTNORM) {
        SSToIds(ss, ids);
        acedSSFree(ss);
    }
    acutRelRb(filter);
}

// Says nothing when every entity could be read.
void ReportSkipped(int skipped)
{
    if (skipped > 0) acutPrintf(_T("\n%d个对象的内容不是数字,未转成离散点"), skipped);
}

// The kinds are kept apart because a text or an attribute definition stays on as the label of its
// spot, while an MText is replaced by a new single-line text.
enum class TextKind { kAttributeDefinition, kText, kMText };

// Converts one entity of the kind; false when it opened but holds no number (it is left as it was).
bool ConvertText(AcDbObjectId id, TextKind kind, const CString& textLayer, const CString& circleLayer)
{
    const int circle = g_labelCircle;
    AcGePoint3d at;
    double elevation = 0;
    // The entity itself is the label unless the MText branch below puts another in its place.
    AcDbObjectId labelId = id;
    if (kind == TextKind::kMText) {
        AcDbMText* pMText = nullptr;
        // An entity that cannot be opened returns true, so it is not counted among those without a
        // number.
        if (acdbOpenObject(pMText, id, AcDb::kForWrite) != Acad::eOk) return true;
        ACHAR* contents = pMText->contents();
        const CString text = contents;
        acutDelString(contents);
        // The finite test keeps an infinity or a NaN out of the point's z coordinate. Nothing has
        // been altered yet at this point, so closing is enough to leave the entity as it was.
        if (!ReadLeadingNumber(text, elevation) || !std::isfinite(elevation)) {
            pMText->close();
            return false;
        }
        // Position, height, rotation and colour are read before the erase and close, as pMText may
        // not be used afterwards.
        at = pMText->location();
        const double height = pMText->textHeight(), rotation = pMText->rotation();
        const Adesk::UInt16 color = pMText->colorIndex();
        pMText->setLayer(textLayer);
        pMText->erase();
        pMText->close();
        // The new text stands 2 units right of and above the old location, at z 0: an MText at
        // (50, 30) gives a text at (52, 32).
        AcDbText* pText = new AcDbText(AcGePoint3d(at.x + 2, at.y + 2, 0), text, AcDbObjectId::kNull, height, rotation);
        pText->setDatabaseDefaults();
        pText->setColorIndex(color);
        pText->setLayer(textLayer);
        // Once added, the text belongs to the database. If adding fails it is still ours to
        // delete, and the null id goes to LinkLabel while the spot point is made all the same.
        if (!AddEntToDb(pText, labelId)) {
            delete pText;
            labelId = AcDbObjectId::kNull;
        }
    } else {
        AcDbText* pText = nullptr;
        if (acdbOpenObject(pText, id, AcDb::kForWrite) != Acad::eOk) return true;
        // AcDbAttributeDefinition derives from AcDbText, so the open above accepts both. This test
        // keeps an entity of the other kind from being converted.
        const bool isAttDef = AcDbAttributeDefinition::cast(pText) != nullptr;
        if (isAttDef != (kind == TextKind::kAttributeDefinition)) {
            pText->close();
            return true;
        }
        if (!ReadLeadingNumber(pText->textStringConst(), elevation) || !std::isfinite(elevation)) {
            pText->close();
            return false;
        }
        // The position is taken before the text is moved, so the circle and the spot point stay at
        // the original place.
        at = pText->position();
        // The text makes way only when a circle is drawn: from (50, 30) it goes to (52, 32). With
        // the circle off it keeps its place.
        if (circle) pText->setPosition(AcGePoint3d(at.x + 2, at.y + 2, 0));
        pText->setLayer(textLayer);
        pText->close();
    }
    if (circle) AddLabelCircle(at, 2.0, circleLayer);
    // The elevation comes from the text, not from the entity's own z: "12.35" at (50, 30) makes a
    // point at (50, 30, 12.35).
    LinkLabel(AddSpotPoint(AcGePoint3d(at.x, at.y, elevation)), labelId);
    return true;
}

// Reports the kind and the layer of an entity. The layer is filled in even for an unknown kind,
// while kind then keeps the caller's value.
bool ClassifyText(AcDbObjectId id, TextKind& kind, CString& layer)
{
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenAcDbEntity(pEnt, id, AcDb::kForRead) != Acad::eOk) return false;
    bool known = true;
    // The attribute definition must be tested before AcDbText, its base class, or it would be
    // taken for a plain text.
    if (AcDbAttributeDefinition::cast(pEnt))
        kind = TextKind::kAttributeDefinition;
    else if (AcDbText::cast(pEnt))
        kind = TextKind::kText;
    else if (AcDbMText::cast(pEnt))
        kind = TextKind::kMText;
    else
        known = false;
    ACHAR* name = pEnt->layer();
    layer = name;
    acutDelString(name);
    pEnt->close();
    return known;
}

// These names go into the selection filter, so the search for similar texts finds the same class
// of entity as the one picked.
const ACHAR* DxfNameOf(TextKind kind)
{
    switch (kind) {
        case TextKind::kAttributeDefinition: return _T("ATTDEF");
        case TextKind::kText: return _T("TEXT");
        default: return _T("MTEXT");
    }
}

// Gives the block definition behind a reference. The typed open fails for any other entity, so
// null also means that the pick was not a block.
AcDbObjectId BlockOf(AcDbObjectId refId)
{
    AcDbBlockReference* pRef = nullptr;
    if (acdbOpenObject(pRef, refId, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
    const AcDbObjectId block = pRef->blockTableRecord();
    pRef->close();
    return block;
}

// The block references to convert: a selection of INSERTs, Enter for all of them; those of the block
// only, in selection order. False on cancel.
bool SelectSameBlocks(AcDbObjectId block, AcDbObjectIdArray& refs)
{
    resbuf* filter = acutBuildList(RTDXF0, _T("INSERT"), 0);
    // The $ in the selection mode makes acedSSGet take two prompts, one for adding and one for
    // removing objects.
    const ACHAR* prompts[2] = {_T("\n选择同名块对象[回车所有]:"), _T("选择错误,请重新选择!")};
    ads_name ss;
    const int rc = acedSSGet(_T(":$"), prompts, nullptr, filter, ss);
    acutRelRb(filter);
    // Only a cancel stops here. Other results without a selection, such as Enter, lead to all
    // references in the drawing.
    if (rc == RTCAN) return false;
    AcDbObjectIdArray ids;
    if (rc == RTNORM) {
        SSToIds(ss, ids);
        acedSSFree(ss);
    } else {
        SelectAll(_T("INSERT"), nullptr, ids);
    }
    for (int i = 0; i < ids.length(); ++i)
        if (BlockOf(ids[i]) == block) refs.append(ids[i]);
    return true;
}

}  // namespace

// Each pass picks a position, asks for its elevation and adds one spot. The elevation lives
// outside the loop, so the last one typed is the next default.
void TypeSpotHeights(int natural)
{
    const LandformLayers& layers = LayersOf(natural);
    CLayer current(layers.group, layers.spot, 1);
    double elevation = 0.0;
    for (;;) {
        acedInitGet(0, _T("S L"));
        ads_point at;
        const int rc = acedGetPoint(nullptr, _T("\n输入标注位置[设置(S)/偏角距离法(L)]:"), at);
        if (rc == RTKWORD) {
            ACHAR keyword[32] = {0};
            // With two keywords RTKWORD alone does not tell which was typed, so it is fetched
            // here.
            acedGetInput(keyword, 32);
            if (CString(keyword) == _T("L")) {
                // L hands the rest of the command to PolarInput, which starts from the current
                // elevation; there is no way back to picking positions.
                PolarInput(natural, elevation);
                return;
            }
            EditLabelSwitches();
            continue;
        }
        if (rc != RTNORM) return;
        // The labels are prepared anew for each spot, so switches changed through S apply from the
        // next one on.
        const SpotLabels labels = PrepareSpotLabels(natural, g_labelText, g_labelCircle);
        if (!AskElevation(labels.format, elevation)) return;
        // The z of the picked point is dropped in favour of the typed elevation.
        AddSpotHeight(AcGePoint3d(at[X], at[Y], elevation), labels);
    }
}

void TextsToSpotHeights(int natural)
{
    const LandformLayers& layers = LayersOf(natural);
    CLayer current(layers.group, layers.spot, 1);
    CreateLayer(layers.group, layers.spotText);
    CreateLayer(layers.group, layers.spotCircle);
    const CString textLayer = LayerNameOf(layers.group, layers.spotText);
    const CString circleLayer = LayerNameOf(layers.group, layers.spotCircle);

    AcDbObjectId picked;
    if (!PickWithSettings(_T("\n选择文本样式[设置(S)]:"), picked)) return;
    TextKind kind = TextKind::kText;
    CString sourceLayer;
    // Kind and layer must be read before the conversion below, which moves a text to the label
    // layer and erases an MText.
    if (!ClassifyText(picked, kind, sourceLayer)) {
        acutPrintf(_T("\n选择文字或者属性实体"));
        return;
    }
    int skipped = ConvertText(picked, kind, textLayer, circleLayer) ? 0 : 1;

    acedInitGet(0, _T("Y N"));
    ACHAR answer[32] = {0};
    acedGetKword(_T("\n是否转化同类文字(Y):"), answer, 32);
    // An empty answer, as after Enter, counts as yes.
    if (CString(answer).CompareNoCase(_T("N")) != 0) {
        AcDbObjectIdArray ids;
        // The ids are gathered before the loop converts anything, so texts created during it are
        // not converted in their turn.
        SelectAll(DxfNameOf(kind), &sourceLayer, ids);
        acedSetStatusBarProgressMeter(_T("\n正在将文字转成离散点..."), 0, ids.length());
        for (int i = 0; i < ids.length(); ++i) {
            acedSetStatusBarProgressMeterPos(i);
            // The picked text has been converted already. It can still be found when its former
            // layer is the label layer itself, and a second pass would give it a second spot
            // point.
            if (ids[i] != picked && !ConvertText(ids[i], kind, textLayer, circleLayer)) ++skipped;
        }
        acedRestoreStatusBar();
    }
    ReportSkipped(skipped);
}

void BlocksToSpotHeights(int natural)
{
    const LandformLayers& layers = LayersOf(natural);
    const double size = UpdateLabelSize();
    CreateLayer(layers.group, layers.spotText);
    CreateLayer(layers.group, layers.spotCircle);
    const CString textLayer = LayerNameOf(layers.group, layers.spotText);
    const CString circleLayer = LayerNameOf(layers.group, layers.spotCircle);
    CLayer current(layers.group, layers.spot, 1);

    AcDbObjectId picked;
    if (!PickWithSettings(_T("\n选择要转换的块或属性块[设置(S)]:"), picked)) return;
    // A pick that is not a block reference gives a null id and ends the command before anything is
    // converted.
    const AcDbObjectId block = BlockOf(picked);
    if (block.isNull()) return;
    AcGePoint3d position;
    CStringArray tags, values;
    GetBlfValues(picked, position, tags, values);
    BlockElevationMode mode;
    // The dialog needs tags to choose from. For a block without attributes it is not shown, and
    // mode goes on as default-constructed.
    if (tags.GetSize() > 0) {
        landformmodule::ResourceScope resources;
        CBlfToLsdDlg dialog;
        dialog.m_tags.Copy(tags);
        if (dialog.DoModal() != IDOK) return;
        mode = dialog.Mode();
    }
    AcDbObjectIdArray refs;
    // Cancelling the selection ends the command before any spot has been made.
    if (!SelectSameBlocks(block, refs)) return;

    // The scale sizes the label parts below: with 3, the circle has radius 6 and the text stands 6
    // units right of and above the insertion point.
    const double s = LeadingNumber(g_Optbook.drawScale);
    int skipped = 0;
    for (int i = 0; i < refs.length(); ++i) {
        AcGePoint3d p;
        CStringArray refTags, refValues;
        GetBlfValues(refs[i], p, refTags, refValues);
        CStringArray wanted, found;
        for (const CString& tag : mode.tags) wanted.Add(tag);
        // Only the values of the tags chosen in the dialog are fetched, separately for each
        // reference, since references of one block can hold different values.
        GetAttValuesByTags(refs[i], wanted, found);
        double elevation = 0;
        CString label;
        // The elevation is settled before anything is drawn, so a skipped reference leaves no lone
        // circle or point behind.
        if (!BlockElevation(mode, p.z, found, elevation, label)) {
            ++skipped;
            continue;
        }
        const AcDbObjectId pointId = AddSpotPoint(AcGePoint3d(p.x, p.y, elevation));
        if (g_labelCircle) AddLabelCircle(p, 2 * s, circleLayer);
        // The spot point is linked to a label only when the text switch is on; the circle is never
        // linked.
        if (g_labelText)
            LinkLabel(pointId, AddLabelText(AcGePoint3d(p.x + 2 * s, p.y + 2 * s, elevation), label, size,
                                            AcDbObjectId::kNull, textLayer));
    }
    ReportSkipped(skipped);
}

// Only the layer of each POINT changes, so the position and z it already has become those of the
// spot.
void PointsToSpotHeights(int natural)
{
    const LandformLayers& layers = LayersOf(natural);
    CreateLayer(layers.group, layers.spot);
    const CString spotLayer = LayerNameOf(layers.group, layers.spot);
    AcDbObjectIdArray ids;
    if (!SelectWithPrompt(_T("\n选择要转换的点:"), _T("POINT"), CString(), ids)) {
        acutPrintf(_T("\n选择实体错误!"));
        return;
    }
    int count = 0;
    for (int i = 0; i < ids.length(); ++i) {
        AcDbPoint* pPoint = nullptr;
        // A point that cannot be opened is passed over and is missing from the count reported at
        // the end.
        if (acdbOpenObject(pPoint, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        pPoint->setLayer(spotLayer);
        pPoint->close();
        ++count;
    }
    acutPrintf(_T("\n成功转化了%d个离散点"), count);
}
