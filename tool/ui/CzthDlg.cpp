/*
 * Finds and replaces text in the drawing's text entities from a dialog. The buttons work on a
 * target list, which is either a picked set or all texts collected when the dialog opens. Stepwise
 * searching keeps a cursor made of the target index and a character position; OnFindNext leaves
 * the position one past the start of the framed match, and OnReplace steps back by one to find it
 * again. Replacing everything ignores this cursor.
 */
#include "tool/ui/CzthDlg.h"

#include "tool/ui/TemplateParts.h"
#include "win/Resources.h"
#include "win/WinControls.h"

#include "base/select/Selection.h"
#include "db/AcDbExtents.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "ed/AcTransactionManager.h"
#include "ed/acedDisplay.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "tool/module/ToolModule.h"
#include "win/AfxCore.h"

const ACHAR* const kFindTextTypes = L"TEXT,MTEXT,VX_TEXT";

namespace {

const wchar_t* const kFindKey = L"查找内容";
const wchar_t* const kReplaceKey = L"替换内容";

// Mode "X" scans the whole drawing without asking, while ":$" lets the user pick with the given
// prompts. On failure ids is left untouched. The filter list and the selection set are both
// released here, the set only after its ids have been copied.
bool SelectTexts(const ACHAR* mode, const ACHAR* prompt, AcDbObjectIdArray& ids)
{
    resbuf* filter = acutBuildList(RTDXF0, kFindTextTypes, 0);
    const ACHAR* prompts[2] = {prompt, L"选择错误,请重新选择!"};
    ads_name ss;
    const int rc = acedSSGet(mode, prompt ? prompts : nullptr, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) return false;
    SSToIds(ss, ids);
    acedSSFree(ss);
    return true;
}

// textString hands over a copy, which is freed once the CString holds its own.
CString StringOf(const AcDbText* pText)
{
    ACHAR* raw = pText->textString();
    CString text = raw;
    std::free(raw);
    return text;
}

double Width(const AcDbExtents& box) { return box.maxPoint().x - box.minPoint().x; }

void FlushGraphics() { actrTransactionManager->flushGraphics(); }

}  // namespace

CCzthDlg::CCzthDlg(CWnd* parent) : CAcUiDialog(IDD, parent, toolmodule::Instance()) {}

BEGIN_MESSAGE_MAP(CCzthDlg, CAcUiDialog)
ON_CBN_SELCHANGE(336, OnScopeChange)
ON_BN_CLICKED(352, OnPick)
ON_BN_CLICKED(349, OnFindNext)
ON_BN_CLICKED(350, OnReplace)
ON_BN_CLICKED(314, OnReplaceAll)
END_MESSAGE_MAP()

void CCzthDlg::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, 352, m_pick);
    DDX_CBIndex(dx, 336, m_scope);
    DDX_CBString(dx, 351, m_find);
    DDX_CBString(dx, 1312, m_replace);
}

BOOL CCzthDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    m_pick.AutoLoad();
    // Targets already set before the dialog opens count as the current selection, index 0 in the
    // scope list. Otherwise all texts found below become the targets.
    if (!m_targets.isEmpty()) m_scope = 0;
    CString value;
    if (GetDialogData(kFindKey, value)) m_find = value;
    if (GetDialogData(kReplaceKey, value)) m_replace = value;
    SelectTexts(L"X", nullptr, m_allTexts);
    if (m_targets.isEmpty()) m_targets = m_allTexts;
    UpdateData(FALSE);
    return TRUE;
}

void CCzthDlg::OnCancel()
{
    // Wipes the frame drawn around the last match, which is only temporary graphics and not part
    // of the drawing.
    acedRedraw(nullptr, 1);
    CAcUiDialog::OnCancel();
}

void CCzthDlg::OnScopeChange()
{
    UpdateData(TRUE);
    // Index 1 is the whole drawing; choosing the other entry starts a pick at once.
    if (m_scope == 1)
        m_targets = m_allTexts;
    else
        OnPick();
}

void CCzthDlg::OnPick()
{
    BeginEditorCommand();
    // Emptied first, so a cancelled pick leaves no targets instead of the previous ones.
    m_targets.setLogicalLength(0);
    SelectTexts(L":$", L"\n选择Quillmere文字或ACAD文字:", m_targets);
    m_scope = 0;
    CompleteEditorCommand();
    UpdateData(FALSE);
}

void CCzthDlg::EnableReplace(bool on) { GetDlgItem(350)->EnableWindow(on ? TRUE : FALSE); }

// Looks for the find text in one target from m_position on. On a hit it moves m_position to the
// start of the match and fills box with the corners of a frame, running along the baseline and
// back. On a miss the position is unchanged.
bool CCzthDlg::FindIn(AcDbObjectId id, AcGePoint3d box[4])
{
    AcDbText* pText = nullptr;
    if (acdbOpenObject(pText, id, AcDb::kForRead) != Acad::eOk) return false;
    const CString text = StringOf(pText);
    // A start beyond the end of the text counts as no match, which can occur after the text has
    // become shorter.
    const int at = m_position > text.GetLength() ? -1 : text.Find(m_find, m_position);
    if (at < 0) {
        pText->close();
        return false;
    }
    m_position = at;
    AcDbText* pCopy = AcDbText::cast(pText->clone());
    const double rotation = pText->rotation();
    const AcGePoint3d origin = pText->position();
    pText->close();
    // Measuring is done on an unrotated copy, where widths can be read straight from x. If the
    // text before the match is 6 wide and the text including it is 10, the match is 4 wide and
    // starts 6 along the baseline.
    pCopy->setRotation(0.0);
    AcDbExtents prefix, whole;
    pCopy->setTextString(text.Left(at));
    const double prefixWidth = at > 0 && pCopy->getGeomExtents(prefix) == Acad::eOk ? Width(prefix) : 0.0;
    pCopy->setTextString(text.Left(at) + m_find);
    const bool measured = pCopy->getGeomExtents(whole) == Acad::eOk;
    delete pCopy;
    const double width = measured ? Width(whole) - prefixWidth : 0.0;
    const double height = measured ? whole.maxPoint().y - whole.minPoint().y : 0.0;
    // Turns the measured sizes back to the real angle: d runs along the baseline and up is d
    // turned a quarter left. At 90 degrees d is (0,1) and up is (-1,0).
    const AcGeVector3d d = AcGeVector3d(std::cos(rotation), std::sin(rotation), 0.0).normal();
    const AcGeVector3d up(-d.y, d.x, 0.0);
    box[0] = origin + d * prefixWidth;
    box[1] = box[0] + d * width;
    box[2] = box[1] + up * height;
    box[3] = box[0] + up * height;
    return true;
}

void CCzthDlg::OnFindNext()
{
    UpdateData(TRUE);
    acedRedraw(nullptr, 1);
    if (m_find.IsEmpty() || m_targets.isEmpty()) return;
    // A new search text starts again at the first target; an unchanged one continues from the
    // cursor.
    if (m_find != m_lastFind) {
        m_current = 0;
        m_position = 0;
        m_lastFind = m_find;
    }
    bool found = false;
    for (int i = m_current; i < m_targets.length() && !found; ++i) {
        // The saved position belongs only to the current target, so later ones are searched from
        // their beginning.
        if (i != m_current) m_position = 0;
        AcGePoint3d box[4];
        if (!FindIn(m_targets[i], box)) continue;
        m_current = i;
        for (int k = 0; k < 4; ++k) {
            const ads_point from = {box[k].x, box[k].y, box[k].z};
            // The remainder closes the frame: the last side runs from corner 3 back to corner 0.
            const ads_point to = {box[(k + 1) % 4].x, box[(k + 1) % 4].y, box[(k + 1) % 4].z};
            acedGrDraw(from, to, 2, 1);
        }
        FlushGraphics();
        // Moves past the start of this match so the next search doesn't find it again. Overlapping
        // matches still count: "aa" in "aaa" is found at 0 and then at 1.
        m_position += 1;
        found = true;
    }
    EnableReplace(found);
}

void CCzthDlg::OnReplace()
{
    UpdateData(TRUE);
    // The framed match belongs to the earlier search text, so nothing is replaced until a new
    // search has shown one.
    if (m_find != m_lastFind) {
        EnableReplace(false);
        return;
    }
    if (m_current >= 0 && m_current < m_targets.length()) {
        AcDbText* pText = nullptr;
        if (acdbOpenObject(pText, m_targets[m_current], AcDb::kForWrite) == Acad::eOk) {
            const CString text = StringOf(pText);
            // Undoes the step made by OnFindNext. The text is then searched again from there,
            // because it may differ from what was framed.
            const int from = m_position - 1;
            const int at = from < 0 || from > text.GetLength() ? -1 : text.Find(m_find, from);
            if (at >= 0) pText->setTextString(text.Left(at) + m_replace + text.Mid(at + m_find.GetLength()));
            pText->close();
        }
    }
    FlushGraphics();
    OnFindNext();
}

void CCzthDlg::OnReplaceAll()
{
    UpdateData(TRUE);
    // Both strings are stored here so that OnInitDialog can offer them next time.
    SetDialogData(kFindKey, m_find);
    SetDialogData(kReplaceKey, m_replace);
    if (m_find.IsEmpty()) return;
    int changed = 0;
    for (AcDbObjectId id : m_targets) {
        AcDbText* pText = nullptr;
        if (acdbOpenObject(pText, id, AcDb::kForWrite) != Acad::eOk) continue;
        CString text = StringOf(pText);
        // Replace returns the number of occurrences changed, so untouched texts aren't written.
        // The counter counts texts, not occurrences.
        if (text.Replace(m_find, m_replace) > 0) {
            pText->setTextString(text);
            ++changed;
        }
        pText->close();
    }
    // Shows the changed texts before the message box holds up the dialog.
    FlushGraphics();
    if (changed > 0)
        AfxMessageBox(L"替换完毕");
    else
        AfxMessageBox(CString(L"没有找到\"") + m_find + L"\"!");
}

// The control numbers must match those in the message map and DoDataExchange. The order of the
// scope entries matters too, since m_scope is their index. The replace button starts disabled
// until a search finds something.
void CCzthDlg::RegisterTemplate(HINSTANCE module)
{
    using namespace tooltemplates;
    win::RegisterDialog(
        module, win::MakeDialog(247, L"查找替换", 240, 80,
                                {
                                    win::LText(IDC_STATIC, L"查找内容：", 7, 9, 45, 10),
                                    win::ComboBoxControl(351, 55, 7, 110, 80, kEdit),
                                    win::LText(IDC_STATIC, L"替换为：", 7, 27, 45, 10),
                                    win::ComboBoxControl(1312, 55, 25, 110, 80, kEdit),
                                    win::LText(IDC_STATIC, L"搜索范围：", 7, 45, 45, 10),
                                    win::ComboBoxControl(336, 55, 43, 90, 80, kList, {L"当前选择", L"整个图形"}),
                                    win::PushButton(352, L"", 150, 43, 15, 13, BS_OWNERDRAW | WS_TABSTOP),
                                    win::DefPushButton(349, L"查找", 180, 7, 53, 14),
                                    win::PushButton(350, L"替换", 180, 24, 53, 14, WS_DISABLED | WS_TABSTOP),
                                    win::PushButton(314, L"全部替换", 180, 41, 53, 14),
                                    win::PushButton(IDCANCEL, L"退出", 180, 59, 53, 14),
                                }));
}
