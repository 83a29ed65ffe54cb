/*
 * Four commands that rebuild or move host texts. Splitting and merging clone an existing text, so
 * that layer and other properties carry over, and erase the originals. Writing along a curve turns
 * two picked points into distances along it, spaces the characters evenly between them and turns
 * each to the curve's direction. Swapping reads the places of both texts before it writes either.
 * The position and direction helpers come from TextPlace, and new entities go through AddEntToDb.
 */
#include "tool/commands/TextCommands.h"

#include <algorithm>
#include <vector>

#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/guard/Guards.h"
#include "base/select/Selection.h"
#include "db/AcDbCurve.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "ed/AcApDocManager.h"
#include "ed/acedDisplay.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "ge/AcGeConstants.h"
#include "sys/Crt.h"
#include "tool/commands/TextPlace.h"
#include "tool/core/TextMeasure.h"
#include "tool/module/ToolModule.h"
#include "tool/ui/YxwzDlg.h"

namespace {

// The filter takes a comma-separated list of entity types, such as "TEXT,MTEXT". False means that
// the selection was cancelled or came out empty.
bool SelectTexts(const ACHAR* prompt, const ACHAR* types, AcDbObjectIdArray& ids)
{
    resbuf* filter = acutBuildList(RTDXF0, types, 0);
    const ACHAR* prompts[2] = {prompt, L"选择错误,请重新选择!"};
    ads_name ss;
    // The :$ mode replaces the host's own prompts with the two given: one for adding objects and
    // one for removing them.
    const int rc = acedSSGet(L":$", prompts, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) return false;
    SSToIds(ss, ids);
    // Selection sets are a limited host resource, so the set is released once its ids are copied.
    acedSSFree(ss);
    return !ids.isEmpty();
}

CString StringOf(const AcDbText* pText)
{
    ACHAR* raw = pText->textString();
    CString text = raw;
    std::free(raw);
    return text;
}

// Replaces one text by a clone for each character, set side by side along its rotation. The caller
// opens the text for write and closes it, even after the erase here.
void SplitOne(AcDbText* pText)
{
    const AcDbObjectId style = pText->textStyle();
    const double height = pText->height(), rotation = pText->rotation(), factor = pText->widthFactor();
    const CString text = StringOf(pText);
    acutPrintf(L"\n模型中文高:%0.2f 英文字高:%0.2f", GetStyleTextWidth(style, height, L"黄"),
               GetStyleTextWidth(style, height, L"b"));
    // A text without characters is kept: the erase at the end is not reached.
    if (CountTextChars(text) == 0) return;
    const AcGeVector3d d(std::cos(rotation), std::sin(rotation), 0.0);
    const double angle = std::atan2(d.y, d.x);
    CStringArray chars;
    AcGeDoubleArray widths;
    double total = 0.0;
    MeasureTextChars(text, style, height, factor, chars, widths, total);
    const AcDbTextHorzMode mode = pText->horizontalMode();
    AcGePoint3d align = pText->alignmentPoint(), position = pText->position();
    // The alignment point moves back to the left end of the whole text, so that the loop can work
    // from left to right in every mode.
    if (mode == AcDb::kTextRight)
        align -= d * total;
    else if (mode == AcDb::kTextCenter)
        align -= d * (total / 2);
    // Each piece keeps the justification of the original, so its alignment point falls at its own
    // left, middle or right. With widths 2 and 3 and the original aligned at 10, right-aligned
    // pieces get 7 and 10, and centred ones 8.5 and 11.
    for (int i = 0; i < chars.GetSize(); ++i) {
        const double w = widths[i];
        if (mode == AcDb::kTextCenter) align += d * (w / 2);
        if (mode == AcDb::kTextRight) align += d * w;
        AcDbText* pPiece = AcDbText::cast(pText->clone());
        pPiece->setWidthFactor(factor);
        pPiece->setRotation(angle);
        pPiece->setPosition(position);
        pPiece->setAlignmentPoint(align);
        pPiece->setTextString(chars[i]);
        AcDbObjectId id;
        AddEntToDb(pPiece, id);
        if (mode == AcDb::kTextCenter)
            align += d * (w / 2);
        else if (mode != AcDb::kTextRight)
            align += d * w;
        position += d * w;
    }
    pText->erase();
}

// A text with its insertion point, which is the sort key when merging.
struct Placed {
    AcDbObjectId id;
    AcGePoint3d at;
};

}  // namespace

void cmdSplitText()
{
    AcDbObjectIdArray ids;
    if (!SelectTexts(L"\n选择单行文字:", L"TEXT", ids)) return;
    for (AcDbObjectId id : ids) {
        AcDbText* pText = nullptr;
        if (acdbOpenObject(pText, id, AcDb::kForWrite) != Acad::eOk) continue;
        SplitOne(pText);
        pText->close();
    }
}

void cmdMergeText()
{
    AcDbObjectIdArray ids;
    if (!SelectTexts(L"\n选择单行或多行文字:", L"TEXT,MTEXT", ids)) return;
    std::vector<Placed> order;
    for (AcDbObjectId id : ids) {
        AcGePoint3d at, alignment;
        if (GetTextPlace(id, at, alignment) != 1) continue;
        order.push_back({id, at});
    }
    // Sorted by X and, for an equal X, by Y upwards: (3, 0), (0, 5), (0, 2) become (0, 2), (0, 5),
    // (3, 0). Texts at the same point keep their selection order.
    std::stable_sort(order.begin(), order.end(), [](const Placed& a, const Placed& b) {
        return a.at.x < b.at.x || (a.at.x == b.at.x && a.at.y < b.at.y);
    });
    AcDbEntity* pTemplate = nullptr;
    AcGePoint3d first;
    CString joined;
    for (const Placed& item : order) {
        AcDbEntity* pEnt = nullptr;
        if (acdbOpenObject(pEnt, item.id, AcDb::kForWrite) != Acad::eOk) continue;
        if (AcDbText* pText = AcDbText::cast(pEnt)) {
            joined += StringOf(pText);
            if (!pTemplate) first = pText->position();
        } else if (AcDbMText* pMText = AcDbMText::cast(pEnt)) {
            ACHAR* raw = pMText->contents();
            joined += raw;
            std::free(raw);
            if (!pTemplate) first = pMText->location();
        }
        // The first text that opens supplies the clone. This must follow the branches above, which
        // take the first position only while there is no clone yet, and precede the erase.
        if (!pTemplate) pTemplate = AcDbEntity::cast(pEnt->clone());
        pEnt->erase();
        pEnt->close();
    }
    if (!pTemplate) return;
    if (AcDbText* pText = AcDbText::cast(pTemplate)) {
        // With left and baseline justification the host places the text by its position, and the
        // old alignment point no longer counts.
        pText->setHorizontalMode(AcDb::kTextLeft);
        pText->setVerticalMode(AcDb::kTextBase);
        pText->setPosition(first);
        pText->setTextString(joined);
    } else if (AcDbMText* pMText = AcDbMText::cast(pTemplate)) {
        pMText->setLocation(first);
        pMText->setAttachment(AcDbMText::kBottomLeft);
        pMText->setContents(joined);
    }
    AcDbObjectId id;
    AddEntToDb(pTemplate, id);
}

namespace {

// The distance along the curve of the point's nearest point on it; false when the curve cannot answer.
bool DistanceAlong(AcDbCurve* pCurve, const AcGePoint3d& point, double& dist)
{
    AcGePoint3d onCurve;
    double param = 0.0;
    // The point is first projected onto the curve, because getParamAtPoint needs a point that lies
    // on it. The false flag keeps the projection from extending the curve.
    return pCurve->getClosestPointTo(point, onCurve, Adesk::kFalse) == Acad::eOk &&
           pCurve->getParamAtPoint(onCurve, param) == Acad::eOk && pCurve->getDistAtParam(param, dist) == Acad::eOk;
}

// Reads the curve's geometry, asks for the start and end, and writes one text for each character
// between them. Nothing is created if a pick is cancelled or a point gives no distance.
void PlaceAlong(const CYxwzDlg& dlg, AcDbObjectId curveId)
{
    AcGePoint3dArray vertices;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(curveId, vertices, bulges);
    if (vertices.length() < 2) {
        acutPrintf(L"\n请选择曲线对象");
        return;
    }
    AcGeDoubleArray distances;
    GetVertexDistances(curveId, distances);
    dist_ent_highlight(curveId);
    CDistOsMode snap(16383);
    ads_point start, end;
    if (acedGetPoint(nullptr, L"\n指定起点:", start) != RTNORM || acedGetPoint(start, L"\n指定终点:", end) != RTNORM) {
        dist_ent_unhighlight(curveId);
        return;
    }
    ads_point startWcs, endWcs;
    // Picks are in the current UCS, but the curve answers in world coordinates.
    acdbUcs2Wcs(start, startWcs, false);
    acdbUcs2Wcs(end, endWcs, false);
    dist_ent_unhighlight(curveId);
    AcDbCurve* pCurve = nullptr;
    if (acdbOpenObject(pCurve, curveId, AcDb::kForRead) != Acad::eOk) return;
    double from = 0.0, to = 0.0;
    const bool on = DistanceAlong(pCurve, AcGePoint3d(startWcs[0], startWcs[1], startWcs[2]), from) &&
                    DistanceAlong(pCurve, AcGePoint3d(endWcs[0], endWcs[1], endWcs[2]), to);
    pCurve->close();
    if (!on) {
        acutPrintf(L"\n点不在线上");
        return;
    }
    CString text = dlg.m_content;
    // The loop below runs with rising distance. If "ABC" is picked from 10 back to 0, it is
    // written as "CBA" from 0 to 10, and A still stands at the first pick.
    if (from > to) {
        std::swap(from, to);
        text.MakeReverse();
    }
    const int n = CountTextChars(text);
    if (n == 0) return;
    // The first and last characters stand on the two points, so n characters share n - 1 gaps: 5
    // characters from 10 to 30 are 5 apart. A single one stands at the lower distance.
    const double step = n > 1 ? (to - from) / (n - 1) : 0.0;
    const double height = _ttof(dlg.m_height);
    const AcDbObjectId style =
        dlg.m_styleId.isNull() ? acdbHostApplicationServices()->workingDatabase()->textstyle() : dlg.m_styleId;
    double d = from;
    for (int i = 0; i < n; ++i) {
        AcGePoint3d at;
        if (getPointAtdist(curveId, d, at) != 1) {
            acutPrintf(L"\n在函数WzBzAlongCur中发现错误");
            continue;
        }
        double angle = 0.0;
        GetAngleAtDist(at, vertices, bulges, distances, d, angle);
        // Directions that point left are turned by half a circle so that no character stands
        // upside down: 200 degrees becomes 380, the same as 20.
        if (angle > AcGe::kPi / 2 && angle < 3 * AcGe::kPi / 2) angle += AcGe::kPi;
        AcDbText* pText = new AcDbText(at, text.Mid(i, 1), style, height, angle);
        pText->setDatabaseDefaults();
        pText->setTextStyle(style);
        pText->setHeight(height);
        AcDbObjectId id;
        AddEntToDb(pText, id);
        d += step;
    }
}

}  // namespace

void cmdTextAlongCurve()
{
    acDocManager->pushResourceHandle(toolmodule::Instance());
    {
        // The inner block destroys the dialog before the resource handle is popped.
        CYxwzDlg dlg;
        if (dlg.DoModal() == IDOK) {
            AcDbObjectId curve;
            if (SelectEnt(curve, L"\n选择曲线:", L"", L"") == RTNORM) PlaceAlong(dlg, curve);
        }
    }
    acDocManager->popResourceHandle();
}

void cmdSwapText()
{
    AcDbObjectId ids[2];
    const ACHAR* prompts[2] = {L"\n选择文字1:", L"\n选择文字2:"};
    for (int i = 0; i < 2; ++i) {
        if (SelectEnt(ids[i], prompts[i], L"", L"") != RTNORM) return;
        if (IsTextEntity(ids[i]) != 1) {
            acutPrintf(L"\n请选择文字或多行文字:");
            return;
        }
    }
    AcGePoint3d position[2], alignment[2];
    for (int i = 0; i < 2; ++i) {
        if (GetTextPlace(ids[i], position[i], alignment[i]) != 1) return;
        AcDbEntity* pEnt = nullptr;
        if (acdbOpenObject(pEnt, ids[i], AcDb::kForRead) != Acad::eOk) return;
        const bool multiline = AcDbMText::cast(pEnt) != nullptr;
        pEnt->close();
        // GetTextPlace gives no alignment point for a multiline text. Its location stands in, so
        // that a single-line text moved there gets a usable one.
        if (multiline) alignment[i] = position[i];
    }
    // Both places are already in memory, so the first write cannot spoil the second.
    SetTextPlace(ids[0], position[1], alignment[1]);
    SetTextPlace(ids[1], position[0], alignment[0]);
}
