/*
 * Edits picked dimensions: text height, precision, prefix and suffix, arrows, text, scale and
 * extension origins. Apart from cmdDimensionTrim, the commands collect their values and a
 * selection, then give EditEach a function to run on each dimension. Values kept in static
 * variables are offered as defaults on the next run. A cancel at a prompt comes before EditEach
 * and so leaves the dimensions untouched.
 */
#include "tool/commands/DimensionEditCommands.h"

#include "base/curve/PointGeometry.h"
#include "db/AcDbAds.h"
#include "db/AcDbDimensions.h"
#include "db/AcDbOpen.h"
#include "ed/acedDisplay.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "ge/AcGeConstants.h"
#include "optbook/OptbookExport.h"
#include "sys/Crt.h"
#include "tool/commands/DimensionOps.h"

#include <functional>

namespace {

using DimensionEdit = std::function<void(AcDbDimension*)>;

// Each dimension opened for write in turn; one that cannot be opened is skipped.
void EditEach(const AcDbObjectIdArray& ids, const DimensionEdit& edit)
{
    for (AcDbObjectId id : ids) {
        AcDbDimension* pDim = nullptr;
        if (acdbOpenObject(pDim, id, AcDb::kForWrite) != Acad::eOk) continue;
        edit(pDim);
        // CloseEdited ends the write access, so the pointer must not be used after it.
        CloseEdited(pDim);
    }
}

// Enter keeps the value; false on cancel.
bool AskDistance(const CString& prompt, double& value)
{
    // The host writes into a copy, so the caller's remembered value changes only when a number was
    // really entered.
    double answer = value;
    const int rc = acedGetDist(nullptr, prompt, &answer);
    if (rc == RTNONE) return true;
    if (rc != RTNORM) return false;
    value = answer;
    return true;
}

// Follows the same rule as AskDistance, for whole numbers: Enter counts as consent to the shown
// value, and only a cancel or failure gives false.
bool AskInteger(const CString& prompt, int& value)
{
    int answer = value;
    const int rc = acedGetInt(prompt, &answer);
    if (rc == RTNONE) return true;
    if (rc != RTNORM) return false;
    value = answer;
    return true;
}

// A text with blanks; Enter without input (or cancel) gives false; an empty answer keeps the value.
bool AskText(const CString& prompt, CString& value)
{
    ACHAR answer[512] = {0};
    if (acedGetString(1, prompt, answer, 512) != RTNORM) return false;
    if (answer[0] != 0) value = answer;
    return true;
}

// The host allocates the string and leaves it to the caller, so it is copied into the CString
// before being freed.
CString Post(AcDbDimension* pDim)
{
    ACHAR* post = pDim->dimpost();
    CString text = post;
    std::free(post);
    return text;
}

void FixText(AcDbDimension* pDim, int choice)
{
    // Zero empties the override, and the dimension shows its measurement again. Any other choice
    // writes the present measurement as text, formatted by the dimension's own dimdec; such a text
    // no longer follows when the dimension is stretched.
    if (choice == 0) {
        pDim->setDimensionText(L"");
        return;
    }
    double value = 0.0;
    pDim->measurement(value);
    pDim->setDimensionText(hostsys::crtFormat(DecimalsFormat(pDim->dimdec()), value).c_str());
}

// Adds half a turn in radians to the present rotation, so a second flip adds up to a full turn.
void Flip(AcDbDimension* pDim) { pDim->setHorizontalRotation(pDim->horizontalRotation() + AcGe::kPi); }
void ResetText(AcDbDimension* pDim) { pDim->useDefaultTextPosition(); }

// The answers of cmdDimensionEdit, kept from one run to the next.
struct EditMemory {
    bool started = false;
    int choice = 0;
    double height = 0.0;
    int precision = 2;
    CString prefix, suffix;
    double arrowFactor = 1.0;
    int fixedText = 0;
};

EditMemory& Memory()
{
    static EditMemory memory;
    // The settings are read at the first use and not at load. Later changes to them do not reach
    // this memory, which from then on holds the user's own answers.
    if (!memory.started) {
        memory.started = true;
        memory.height = TextHeightNumber();
        GetBzWs(memory.precision);
    }
    return memory;
}

}  // namespace

void cmdDimensionEdit()
{
    // A reference, so the prompts below write straight into the remembered values.
    EditMemory& m = Memory();
    const double s = DrawScaleNumber();
    if (!AskInteger(hostsys::crtFormat(
                        L"\n选择修改[0-字高 1-精度 2-前缀 3-后缀 4-箭头块缩放 5-文字替代 6-翻转 7-复位]<%d>:", m.choice)
                        .c_str(),
                    m.choice))
        return;
    // The functions assigned below capture m and s by reference. That holds because EditEach runs
    // them before this command returns.
    DimensionEdit edit;
    switch (m.choice) {
        case 0:
            if (!AskDistance(hostsys::crtFormat(L"\n输入字体高度<%0.2f>:", m.height).c_str(), m.height)) return;
            edit = [&](AcDbDimension* p) { SetDimensionTextHeight(p, m.height, s); };
            break;
        case 1:
            if (!AskInteger(hostsys::crtFormat(L"\n输入精度<%d>:", m.precision).c_str(), m.precision)) return;
            edit = [&](AcDbDimension* p) {
                // The decimals of the main value and of the tolerance value are set together so
                // that they agree.
                p->setDimdec(m.precision);
                p->setDimtdec(m.precision);
            };
            break;
        case 2:
            if (!AskText(hostsys::crtFormat(L"\n输入前缀<%s>:", m.prefix.GetString()).c_str(), m.prefix)) return;
            edit = [&](AcDbDimension* p) {
                // Keeps what follows the placeholder and replaces what precedes it: "A<>mm" with
                // prefix B leaves "mm" and becomes "B<>mm". An empty string becomes "B<>".
                CString post = Post(p);
                const int at = post.Find(L'>');
                if (at >= 0) post = post.Mid(at + 1);
                p->setDimpost(m.prefix + L"<>" + post);
            };
            break;
        case 3:
            if (!AskText(hostsys::crtFormat(L"\n输入后缀<%s>:", m.suffix.GetString()).c_str(), m.suffix)) return;
            edit = [&](AcDbDimension* p) {
                // The mirror of the prefix case: "A<>mm" with suffix cm is cut to "A<>" and
                // becomes "A<>cm". With an empty string the suffix stands alone, which the host
                // places after the value.
                CString post = Post(p);
                const int at = post.Find(L'>');
                if (at >= 0) post = post.Left(at + 1);
                p->setDimpost(post + m.suffix);
            };
            break;
        case 4:
            if (!AskDistance(hostsys::crtFormat(L"\n输入箭头放大倍数<%0.2f>:", m.arrowFactor).c_str(), m.arrowFactor))
                return;
            // Multiplies the present arrow size: 2.5 with factor 2 becomes 5, and a second run
            // makes it 10.
            edit = [&](AcDbDimension* p) { p->setDimasz(p->dimasz() * m.arrowFactor); };
            break;
        case 5:
            if (!AskInteger(hostsys::crtFormat(L"\n0-取消文字替代 1-使用文字替代<%d>:", m.fixedText).c_str(),
                            m.fixedText))
                return;
            edit = [&](AcDbDimension* p) { FixText(p, m.fixedText); };
            break;
        case 6: edit = Flip; break;
        case 7: edit = ResetText; break;
        // A number outside 0 to 7 ends the command before anything is selected.
        default: return;
    }
    AcDbObjectIdArray ids;
    if (!SelectDimensions(ids)) return;
    EditEach(ids, edit);
}

void cmdDimensionTextHeight()
{
    // Set from the settings at the first run only. It is separate from the heights remembered by
    // cmdDimensionEdit and cmdDimensionScale.
    static double height = TextHeightNumber();
    AcDbObjectIdArray ids;
    if (!SelectDimensionsPrompted(L"\n选择标注:", ids, true)) return;
    if (!AskDistance(hostsys::crtFormat(L"\n输入字体高度<%0.2f>:", height).c_str(), height)) return;
    const double s = DrawScaleNumber();
    EditEach(ids, [&](AcDbDimension* p) { SetDimensionTextHeight(p, height, s); });
}

void cmdDimensionScale()
{
    static double height = TextHeightNumber();
    double factor = 1.0;
    acedInitGet(0, L"H");
    const int rc = acedGetReal(L"\n修改字高H/输入缩放比列<1.0>:", &factor);
    // H switches to an absolute text height, while a number is a factor. Enter, a cancel or a
    // factor within 0.0001 of 1 ends the command, since nothing would change.
    const bool byHeight = rc == RTKWORD;
    if (byHeight) {
        if (!AskDistance(hostsys::crtFormat(L"\n输入字高<%0.2f>:", height).c_str(), height)) return;
    } else if (rc != RTNORM || std::fabs(factor - 1.0) < 0.0001) {
        return;
    }
    AcDbObjectIdArray ids;
    if (!SelectDimensions(ids)) return;
    const double s = DrawScaleNumber();
    EditEach(ids, [&](AcDbDimension* p) {
        // The height is set outright, but the factor multiplies each dimension's own scale: 100
        // with 0.5 becomes 50, so differing scales keep their ratio.
        if (byHeight)
            SetDimensionTextHeight(p, height, s);
        else
            p->setDimscale(p->dimscale() * factor);
    });
}

void cmdDimensionPrecision()
{
    // Remembered apart from the precision in cmdDimensionEdit, so an answer in one command does
    // not alter the default of the other.
    static int precision = 2;
    AcDbObjectIdArray ids;
    if (!SelectDimensionsPrompted(L"\n选择尺寸标注:", ids)) return;
    if (!AskInteger(hostsys::crtFormat(L"\n输入精度<%d>:", precision).c_str(), precision)) return;
    EditEach(ids, [&](AcDbDimension* p) {
        p->setDimdec(precision);
        p->setDimtdec(precision);
    });
}

void cmdDimensionTextReset()
{
    AcDbObjectIdArray ids;
    if (SelectDimensionsPrompted(L"\n选择尺寸标注:", ids)) EditEach(ids, ResetText);
}

// Clears the override without asking, as choice 5 with answer 0 does in cmdDimensionEdit.
void cmdDimensionFixedText()
{
    AcDbObjectIdArray ids;
    if (SelectDimensionsPrompted(L"\n选择尺寸标注:", ids))
        EditEach(ids, [](AcDbDimension* p) { p->setDimensionText(L""); });
}

void cmdDimensionTrim()
{
    ads_point base;
    if (acedGetPoint(nullptr, L"\n请给出裁剪延伸的基准点:", base) != RTNORM) return;
    ads_point wcs;
    acdbUcs2Wcs(base, wcs, false);
    // The base point is converted to world coordinates and flattened to z 0, as the picked points
    // are below, so that both are handled in one plane.
    const AcGePoint3d basePoint(wcs[0], wcs[1], 0.0);
    // One base point serves up to two dimensions. The count rises only after a change; a failed
    // pick or an object without dimension points ends the command.
    for (int changed = 0; changed < 2;) {
        ads_name name;
        ads_point picked;
        if (acedEntSel(L"\n要裁剪或延伸的尺寸线:", name, picked) != RTNORM) return;
        ads_point pickedWcs;
        acdbUcs2Wcs(picked, pickedWcs, false);
        AcDbObjectId id;
        acdbGetObjectId(id, name);
        AcGePoint3d o1, o2, line;
        if (!GetDimensionPoints(id, o1, o2, line)) return;
        AcGePoint3d f, g;
        GetPerPt(o1, o2, basePoint, 0.0, f);
        GetPerPt(o1, o2, AcGePoint3d(pickedWcs[0], pickedWcs[1], 0.0), 0.0, g);
        const double length = o1.distanceTo(o2), d1 = f.distanceTo(o1), d2 = f.distanceTo(o2), e1 = g.distanceTo(o1);
        // The distances add up to the length only if f lies between the origins. With o1 at 0, o2
        // at 10 and f at 4, a pick at 2 moves o1 to 4, so the picked side is cut off. With f at 13
        // the sum is 16, and the nearer origin o2 moves out to 13.
        if (std::fabs(d1 + d2 - length) < 0.0001) {
            (e1 < d1 ? o1 : o2) = f;
        } else {
            (d1 < d2 ? o1 : o2) = f;
        }
        // Both origins are written back, though only one of them has moved.
        SetDimensionExtPoints(id, o1, o2);
        ++changed;
    }
}
