/*
 * Finds the tree under a point, measures label text, and drags and creates the label. The jig owns
 * one preview entity: the sampler moves its end point, the update refreshes its height, and the
 * preview draws itself from these values. When the drag is accepted, the same preview writes a
 * leader and a multi-line text into the drawing, both texts coming from one helper so that the
 * result looks like the preview.
 */
#include "green/commands/TreeLabels.h"

#include <utility>

#include "base/block/BlockInfo.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDimensions.h"
#include "db/AcDbGiTextStyle.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "gi/AcGiTextStyle.h"
#include "gi/AcGiWorldDraw.h"

namespace {

const double kStill = 0.2;  // cursor moves up to this are not followed (drawing units)

double PlainWidth(const AcGiTextStyle& style, const CString& run)
{
    if (run.IsEmpty()) return 0.0;
    return style.extents(run.GetString(), Adesk::kFalse, run.GetLength(), Adesk::kFalse).x;
}

// The label text as multi-line text at the label point, attached by the side of the tree.
AcDbMText* MakeText(const TreeLabelPreview& p)
{
    auto* text = new AcDbMText();
    text->setDatabaseDefaults();
    text->setTextStyle(p.textStyle);
    text->setTextHeight(p.height);
    text->setContents(p.text.GetString());
    // A label point straight above or below the tree counts as left of it, here and for the line
    // under the text. The text is raised by half its height above that line, 150 for a height of
    // 300.
    text->setAttachment(p.end.x > p.start.x ? AcDbMText::kBottomLeft : AcDbMText::kBottomRight);
    text->setLocation(AcGePoint3d(p.end.x, p.end.y + p.height / 2, p.end.z));
    return text;
}

}  // namespace

double LabelTextWidth(AcDbObjectId textStyle, double height, const CString& text)
{
    AcGiTextStyle style;
    if (!textStyle.isNull()) fromAcDbTextStyle(style, textStyle);
    // Set after the style is loaded, since loading brings the style's own text size with it.
    style.setTextSize(height);
    double width = 0.0;
    CString plain;
    const int n = text.GetLength();
    int i = 0;
    // Ordinary characters collect in plain and are measured as one run when a code or the end is
    // reached. At height 100 and x-scale 1, A^2B gives the width of A, plus 100, plus the width of
    // B.
    while (i < n) {
        // A caret in the last place has no code after it; the 0 makes it fall through to plain
        // text.
        const TCHAR code = i + 1 < n && text[i] == _T('^') ? text[i + 1] : 0;
        if (code >= _T('1') && code <= _T('4')) {
            width += PlainWidth(style, plain) + style.xScale() * height;
            plain.Empty();
            i += 2;
            continue;
        }
        if (code == _T('L') || code == _T('U') || code == _T('C')) {
            const TCHAR pair[3] = {_T('^'), code, 0};
            const int close = text.Find(pair, i + 2);
            // Without a partner only the caret is taken as plain here; the letter after it follows
            // in the next turn.
            if (close >= 0) {
                const CString inner = text.Mid(i + 2, close - i - 2);
                width += PlainWidth(style, plain) + (code == _T('C') ? height : PlainWidth(style, inner) / 2);
                plain.Empty();
                i = close + 2;
                continue;
            }
        }
        plain += text[i];
        ++i;
    }
    return width + PlainWidth(style, plain);
}

// Writes to its arguments only on success, so after a 0 the caller still has its old point, name
// and id.
int TreeAtPoint(AcGePoint3d& point, CString& blockName, AcDbObjectId& id)
{
    resbuf* filter = acutBuildList(RTDXF0, _T("INSERT"), 0);
    ads_point pt = {point.x, point.y, point.z};
    ads_name ss;
    const int rc = acedSSGet(nullptr, pt, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) return 0;
    ads_name first;
    Adesk::Int32 length = 0;
    AcDbObjectId found;
    if (acedSSLength(ss, &length) == RTNORM && length > 0 && acedSSName(ss, 0, first) == RTNORM)
        acdbGetObjectId(found, first);
    acedSSFree(ss);
    AcDbObjectPointer<AcDbBlockReference> reference(found, AcDb::kForRead);
    // Also covers an empty selection: the id is then still null and the open fails.
    if (reference.openStatus() != Acad::eOk) return 0;
    blockName = dist_rcd_getName(reference->blockTableRecord());
    point = reference->position();
    id = found;
    return 1;
}

TreeLabelPreview::TreeLabelPreview(const AcGePoint3d& from, const CString& label, AcDbObjectId style,
                                   AcDbObjectId dimensionStyle)
    : start(from), end(from), text(label), textStyle(style), dimStyle(dimensionStyle)
{}

Adesk::Boolean TreeLabelPreview::subWorldDraw(AcGiWorldDraw* mode)
{
    const AcGePoint3d leader[2] = {start, end};
    mode->geometry().polyline(2, leader);
    // Exists only for this one drawing call and never enters the database, so it is deleted right
    // after use.
    AcDbMText* label = MakeText(*this);
    mode->geometry().draw(label);
    delete label;
    const double w = LabelTextWidth(textStyle, height, text);
    // With the label point at x 500 and a width of 120, the line runs from 500 to 620 on the right
    // of the tree and from 380 to 500 on its left.
    const double left = end.x > start.x ? end.x : end.x - w;
    const AcGePoint3d under[2] = {AcGePoint3d(left, end.y, end.z), AcGePoint3d(left + w, end.y, end.z)};
    mode->geometry().polyline(2, under);
    return Adesk::kTrue;
}

int TreeLabelPreview::MakeLeader(double dimScale, AcDbObjectId& leaderId, AcDbObjectId& textId) const
{
    auto* leader = new AcDbLeader();
    leader->setDatabaseDefaults();
    leader->appendVertex(start);
    leader->appendVertex(end);
    if (!AddEntToDb(leader, leaderId)) {
        delete leader;
        return 0;
    }
    AcDbMText* label = MakeText(*this);
    if (!AddEntToDb(label, textId)) {
        delete label;
        return 0;
    }
    // The annotation is attached by its id, so the text must be in the database first; the leader
    // is then opened again for writing, and evaluated last, when style, scale and text are set.
    AcDbObjectPointer<AcDbLeader> added(leaderId, AcDb::kForWrite);
    if (added.openStatus() != Acad::eOk) return 0;
    // Without the label style the leader keeps the drawing's current one.
    if (!dimStyle.isNull()) added->setDimensionStyle(dimStyle);
    added->setDimscale(dimScale);
    added->attachAnnotation(textId);
    added->evaluateLeader();
    return 1;
}

TreeLabelJig::TreeLabelJig(const AcGePoint3d& from, const CString& text, AcDbObjectId textStyle, AcDbObjectId dimStyle,
                           std::function<double()> height)
    : m_preview(from, text, textStyle, dimStyle), m_height(std::move(height))
{}

void TreeLabelJig::start(double dimScale)
{
    // Sets the height for the first picture, before an update has run.
    m_preview.height = m_height();
    setDispPrompt(_T("\n指定标注位置:"));
    // Enter, accepted by the sampler as an empty answer, and a cancel both end here with done
    // still 0.
    if (drag() != kNormal) return;
    done = m_preview.MakeLeader(dimScale, leader, label);
}

AcEdJig::DragStatus TreeLabelJig::sampler()
{
    setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kNullResponseAccepted));
    AcGePoint3d at;
    const DragStatus status = acquirePoint(at, m_preview.start);
    if (status != kNormal) return status;
    // Measured from the last point followed, not from the last sample, so slow movement adds up:
    // at 0.15 the label stays, at 0.25 it follows.
    if (at.distanceTo(m_preview.end) < kStill) return kNoChange;
    m_preview.end = at;
    return kNormal;
}

Adesk::Boolean TreeLabelJig::update()
{
    m_preview.height = m_height();
    return Adesk::kTrue;
}
