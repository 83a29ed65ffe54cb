/*
 * Edits the elevation attribute of one block and, for an outdoor label, the slope texts linked to
 * it. OnInitDialog keeps the attribute text as found in m_old, which OnOK needs twice: to see
 * whether the elevation really changed, and to choose the decimals of the new text. The slopes are
 * recomputed first, from the typed number, and the block's own attribute is written last. The
 * block pointer is used from OnInitDialog to the end of OnOK, so the caller must keep it open all
 * that time.
 */
#include "parcel/ui/BgMendDlg.h"

#include <cmath>

#include "base/block/BlockAttributes.h"
#include "base/record/XDictRecords.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "parcel/core/NumberText.h"
#include "parcel/core/SlopeText.h"
#include "parcel/ui/TemplateParts.h"
#include "sys/Crt.h"
#include "win/Resources.h"

namespace {

// Answers an empty string when the object does not open as a text. textString hands over a buffer
// the caller owns, so it is copied into the CString and then freed with acutDelString.
CString TextOf(AcDbObjectId id)
{
    AcDbText* pText = nullptr;
    if (acdbOpenObject(pText, id, AcDb::kForRead) != Acad::eOk) return CString();
    ACHAR* copy = pText->textString();
    CString text(copy);
    acutDelString(copy);
    pText->close();
    return text;
}

void SetTextOf(AcDbObjectId id, const CString& text)
{
    AcDbText* pText = nullptr;
    if (acdbOpenObject(pText, id, AcDb::kForWrite) != Acad::eOk) return;
    pText->setTextString(text);
    pText->close();
}

}  // namespace

void CBgMendDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_BGMEND, L"标高修改", 150, 70);
    t.controls.push_back(win::LText(IDC_STATIC, L"标高值：", 8, 10, 34, 10));
    t.controls.push_back(win::EditText(IDC_BG_VALUE, 44, 8, 96, 12));
    t.controls.push_back(win::AutoCheckBox(IDC_BG_SLOPES, L"自动修改关联坡度", 8, 26, 100, 10));
    parceltemplates::AddOkCancel(t, 48);
    win::RegisterDialog(module, t);
}

CBgMendDlg::CBgMendDlg(AcDbBlockReference* pLabel, bool outdoor, CWnd* parent)
    : CAcUiDialog(IDD_BGMEND, parent), m_pLabel(pLabel), m_outdoor(outdoor)
{}

BOOL CBgMendDlg::OnInitDialog()
{
    // The check box state is restored even on a label that is not outdoor, where the box is only
    // hidden; OnOK then saves that same state back.
    CAcUiDialog::OnInitDialog();
    int slopes = 0;
    GetDialogData(_T("修改坡度"), slopes);
    CheckDlgButton(IDC_BG_SLOPES, slopes ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_BG_SLOPES)->ShowWindow(m_outdoor ? SW_SHOW : SW_HIDE);
    GetAttValueByTag(m_pLabel, _T("标高"), m_old);
    SetDlgItemText(IDC_BG_VALUE, m_old);
    return TRUE;
}

void CBgMendDlg::UpdateSlopes(double newValue)
{
    CDistDpbgDict slopes;
    slopes.GetFrom(m_pLabel);
    for (int i = 0; i < slopes.ids.length(); ++i) {
        CDistDppdTextDict links;
        if (!links.GetFrom(slopes.ids[i])) continue;
        // The link names both elevation labels in no assumed order; the one that is not this block
        // is the far end.
        const AcDbObjectId other = links.id1 == m_pLabel->objectId() ? links.id2 : links.id1;
        CString otherText;
        GetAttValueByTag(other, _T("标高"), otherText);
        const bool separateLength = !links.id3.isNull();
        const CString slopeText = TextOf(slopes.ids[i]);
        // RecomputeSlope gets length and slope as one text. When the length is a text of its own
        // (id3), the two are joined with a space first.
        const CString whole = separateLength ? TextOf(links.id3) + _T(" ") + slopeText : slopeText;
        CString slope;
        // The difference is positive when this label is the higher one: 5.30 typed against 4.80 at
        // the far end passes 0.50. A false result leaves the slope text as it is.
        if (!RecomputeSlope(whole, newValue - _tstof(otherText), slope)) continue;
        if (separateLength) {
            SetTextOf(slopes.ids[i], slope);
        } else {
            // Length and slope share one text here, so the part before the first space is kept and
            // only the rest replaced. Trimming comes first because a leading space would make that
            // part empty.
            CString first = whole;
            first.Trim();
            first = first.Left(first.Find(_T(' ')));
            SetTextOf(slopes.ids[i], first + _T(" ") + slope);
        }
    }
}

void CBgMendDlg::OnOK()
{
    CString typed;
    GetDlgItemText(IDC_BG_VALUE, typed);
    // Tested before anything is stored, so a refusal leaves the setting and the drawing alone and
    // the dialog open.
    const CString refusal = NonFiniteRefusal(_T("标高"), typed);
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        return;
    }
    const bool slopes = m_outdoor && IsDlgButtonChecked(IDC_BG_SLOPES) == BST_CHECKED;
    SetDialogData(_T("修改坡度"), IsDlgButtonChecked(IDC_BG_SLOPES) == BST_CHECKED ? 1 : 0);
    const double oldValue = _tstof(m_old), newValue = _tstof(typed);
    if (slopes) {
        // The same elevation: nothing changes.
        if (std::fabs(oldValue - newValue) < 0.001) {
            CAcUiDialog::OnOK();
            return;
        }
        UpdateSlopes(newValue);
    }
    CStringArray tags, values;
    tags.Add(_T("标高"));
    values.Add(FormatElevation(newValue, ElevationDecimals(m_old)));
    MendAttDef(m_pLabel, tags, values);
    CAcUiDialog::OnOK();
}
