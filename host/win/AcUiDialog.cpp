// The host's dialog classes and controls.
#include "win/AcUiDialog.h"

#include <map>

#include "sys/Crt.h"

namespace {

// Keeps dialog values for the session and lets a dialog step aside while the editor takes input.
// Stored values live in one function-local map of maps, dialog name first and then key, so they
// outlast the dialog objects; numbers are stored as text and parsed on reading. An editor command
// runs from Begin to either Complete or Cancel, with one flag guarding the pair and the hooks
// called in between. The colour combo box and the pick button at the end stand apart from this
// state.
std::map<std::wstring, std::map<std::wstring, std::wstring>>& dialogData()
{
    static std::map<std::wstring, std::map<std::wstring, std::wstring>> d;
    return d;
}

win::EditorCommandHooks& hooks()
{
    static win::EditorCommandHooks h;
    return h;
}

}  // namespace

namespace win {
void SetEditorCommandHooks(EditorCommandHooks h) { hooks() = std::move(h); }
void ClearDialogData() { dialogData().clear(); }
}  // namespace win

BEGIN_MESSAGE_MAP(CAdUiBaseDialog, CDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
END_MESSAGE_MAP()

CAdUiBaseDialog::CAdUiBaseDialog(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CDialog(templateId, parent), m_hResources(resources)
{}

LRESULT CAdUiBaseDialog::OnAcadKeepFocus(WPARAM, LPARAM) { return FALSE; }

CAdUiDialog::CAdUiDialog(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CAdUiBaseDialog(templateId, parent, resources)
{}

CString CAdUiDialog::GetDialogName() const
{
    // Unnamed dialogs made from the same template share one set of values, because the decimal
    // template id serves as their name.
    return m_dialogName.IsEmpty() ? CString(std::to_wstring(GetTemplateId())) : m_dialogName;
}

BOOL CAdUiDialog::SetDialogData(LPCTSTR key, LPCTSTR value)
{
    if (!key) return FALSE;
    // A null value is stored as empty text, so the key exists afterwards and a later read
    // succeeds. A second store under the same key replaces the first.
    dialogData()[GetDialogName().str()][key] = value ? value : L"";
    return TRUE;
}

BOOL CAdUiDialog::SetDialogData(LPCTSTR key, int value) { return SetDialogData(key, std::to_wstring(value).c_str()); }

BOOL CAdUiDialog::SetDialogData(LPCTSTR key, double value)
{
    // Fifteen significant digits keep ordinary decimals readable: 0.1 is stored as "0.1" and 2.0
    // as "2".
    return SetDialogData(key, hostsys::crtFormat(L"%.15g", value).c_str());
}

BOOL CAdUiDialog::GetDialogData(LPCTSTR key, CString& value) const
{
    // Looks up with find, not operator[], so that asking for an unknown dialog or key adds no
    // empty entry to the store.
    auto d = dialogData().find(GetDialogName().str());
    if (!key || d == dialogData().end()) return FALSE;
    auto it = d->second.find(key);
    if (it == d->second.end()) return FALSE;
    value = CString(it->second);
    return TRUE;
}

BOOL CAdUiDialog::GetDialogData(LPCTSTR key, int& value) const
{
    CString s;
    if (!GetDialogData(key, s)) return FALSE;
    value = hostsys::crtAtoi(s);
    return TRUE;
}

BOOL CAdUiDialog::GetDialogData(LPCTSTR key, double& value) const
{
    CString s;
    if (!GetDialogData(key, s)) return FALSE;
    value = hostsys::crtAtof(s);
    return TRUE;
}

CAcUiDialog::CAcUiDialog(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CAdUiDialog(templateId, parent, resources)
{}

void CAcUiDialog::BeginEditorCommand()
{
    // A second Begin does nothing while a command runs; otherwise it would find the owner already
    // enabled and lose the fact that it has to be disabled again.
    if (m_inEditorCommand || !m_hWnd) return;
    m_inEditorCommand = true;
    ShowWindow(SW_HIDE);
    // The drawing takes input while the dialog is away: its owner is enabled for the interaction.
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    // Remembered for Complete and Cancel, which disable the owner again only if it was disabled
    // here. A modeless dialog's enabled owner thus stays enabled.
    m_ownerWasDisabled = owner && !::IsWindowEnabled(owner);
    if (m_ownerWasDisabled) ::EnableWindow(owner, TRUE);
    if (hooks().begin) hooks().begin(this);
}

void CAcUiDialog::CompleteEditorCommand(BOOL restoreDialogs)
{
    if (!m_inEditorCommand) return;
    // Cleared before the hook runs, so a hook that calls Complete or Cancel again returns at once
    // instead of recursing.
    m_inEditorCommand = false;
    if (hooks().complete) hooks().complete(this);
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (m_ownerWasDisabled && owner) ::EnableWindow(owner, FALSE);
    // With restoreDialogs FALSE the command is over and the owner's state is put back, but the
    // dialog stays hidden until somebody else shows it.
    if (restoreDialogs && m_hWnd) {
        ShowWindow(SW_SHOW);
        SetFocus();
    }
}

void CAcUiDialog::CancelEditorCommand()
{
    if (!m_inEditorCommand) return;
    m_inEditorCommand = false;
    if (hooks().cancel) hooks().cancel(this);
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (m_ownerWasDisabled && owner) ::EnableWindow(owner, FALSE);
    if (m_hWnd) ShowWindow(SW_SHOW);
}

CString CAcUiColorComboBox::ColorName(int index)
{
    static const wchar_t* names[] = {L"", L"红", L"黄", L"绿", L"青", L"蓝", L"洋红", L"白"};
    if (index >= 1 && index <= 7) return names[index];
    if (index == 0) return L"ByBlock";
    if (index == 256) return L"ByLayer";
    return CString(L"颜色 " + std::to_wstring(index));
}

void CAcUiColorComboBox::PreSubclassWindow()
{
    // A list that already has items is left as it is, so attaching again doesn't double the
    // standard colours.
    if (GetCount() > 0) return;
    // The data goes to the index AddString returns, which in a sorted combo box need not be the
    // end of the list.
    for (int i = 1; i <= 7; ++i) SetItemData(AddString(ColorName(i)), (DWORD_PTR)i);
}

int CAcUiColorComboBox::FindItemByColorIndex(int colorIndex) const
{
    for (int i = 0; i < GetCount(); ++i)
        if ((int)GetItemData(i) == colorIndex) return i;
    return CB_ERR;
}

int CAcUiColorComboBox::AddColorToMRU(int colorIndex)
{
    // Accepts 0 (ByBlock) and 256 (ByLayer) as well as the numbered colours; anything else answers
    // CB_ERR and leaves the list unchanged.
    if (colorIndex < 0 || colorIndex > 256) return CB_ERR;
    int found = FindItemByColorIndex(colorIndex);
    // A colour already listed keeps its position. Only new ones are inserted at 7: adding 30 and
    // then 40 leaves 40 at item 7 and 30 at item 8.
    if (found != CB_ERR) return found;
    // Recent colours follow the seven standard ones, newest first.
    int at = InsertString(std::min(7, GetCount()), ColorName(colorIndex));
    SetItemData(at, (DWORD_PTR)colorIndex);
    return at;
}

int CAcUiColorComboBox::SetCurrentColorIndex(int colorIndex)
{
    int i = AddColorToMRU(colorIndex);
    if (i != CB_ERR) SetCurSel(i);
    return i;
}

int CAcUiColorComboBox::GetCurrentColorIndex() const
{
    int i = GetCurSel();
    return i == CB_ERR ? -1 : (int)GetItemData(i);
}

BOOL CAcUiPickButton::AutoLoad()
{
    if (!m_hWnd) return FALSE;
    if (!m_bitmap) {
        // The host's 16 x 16 button pictures: an arrow (pick) or a dashed box (select) on the button face.
        std::vector<COLORREF> px(16 * 16, GetSysColor(COLOR_BTNFACE));
        // Each pass sets a few black pixels in a row * 16 + column grid. For the arrow, i = 4 sets
        // row 6, column 4 and row 4, column 6, two strokes spreading from (2, 2). The box uses
        // even i only, which leaves the gaps in its edges.
        for (int i = 0; i < 12; ++i) {
            if (BitmapKind() == 0) {
                px[(2 + i) * 16 + 2 + i / 2] = 0;
                px[(2 + i / 2) * 16 + 2 + i] = 0;
            } else if (i % 2 == 0) {
                px[2 * 16 + 2 + i] = px[13 * 16 + 2 + i] = 0;
                px[(2 + i) * 16 + 2] = px[(2 + i) * 16 + 13] = 0;
            }
        }
        std::vector<BYTE> bits(16 * 16 * 4);
        // A COLORREF holds red in its lowest byte, while a 32-bit bitmap wants blue first, hence
        // the reordering. The fourth byte stays 0.
        for (size_t k = 0; k < px.size(); ++k) {
            bits[k * 4] = GetBValue(px[k]);
            bits[k * 4 + 1] = GetGValue(px[k]);
            bits[k * 4 + 2] = GetRValue(px[k]);
        }
        m_bitmap = ::CreateBitmap(16, 16, 1, 32, bits.data());
    }
    ModifyStyle(0, BS_BITMAP);
    SetBitmap(m_bitmap);
    return TRUE;
}

CAcUiPickButton::~CAcUiPickButton()
{
    // The button is made to let go of the bitmap before it is deleted, since the control doesn't
    // own the handle it was given.
    if (m_hWnd && ::IsWindow(m_hWnd)) SetBitmap(nullptr);
    if (m_bitmap) ::DeleteObject(m_bitmap);
}
