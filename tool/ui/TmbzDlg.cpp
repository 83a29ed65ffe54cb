/*
 * Runs the dialog for a drawing title with its optional scale text. m_remember selects where the
 * start values come from: 1 reads the dialog data store, and 0 finds the styles by the names
 * already in the members. The click handlers fetch the fields first and then refresh which scale
 * controls are enabled. OK checks the input, turns the style positions back into names, and stores
 * the values only when m_remember is 1.
 */
#include "tool/ui/TmbzDlg.h"

#include "base/string/FiniteNumber.h"
#include "tool/ui/TemplateParts.h"
#include "win/Resources.h"
#include "win/WinControls.h"

#include "base/settings/DistOptbook.h"
#include "sys/Crt.h"
#include "tool/module/ToolModule.h"
#include "tool/ui/SpecialToolbar.h"
#include "tool/ui/TextHistory.h"
#include "win/AfxCore.h"

#include <cmath>

namespace {
// The load in OnInitDialog and the save in OnOK match these keys by position, so a change here
// needs the same change in their arrays.
const wchar_t* const kKeys[7] = {L"图名样式", L"图名字高", L"图名内容", L"比例样式",
                                 L"比例字高", L"图名类型", L"显示比例"};

// Gives the position of an exactly equal name, or `otherwise` when the name is not in the list.
int IndexOf(const CStringArray& names, const CString& name, int otherwise)
{
    for (int i = 0; i < names.GetSize(); ++i)
        if (names[i] == name) return i;
    return otherwise;
}
}  // namespace

// A factor below 1 has no "1:n" form (it would read "1:0"): it is shown as "n:1".
CString ScaleTextOf(double drawScale)
{
    // A scale of 0.5 gives "2:1"; 0.3 has the reciprocal 3.33, which rounds to "3:1".
    if (drawScale > 0 && drawScale < 1) return hostsys::crtFormat(L"%.0f:1", std::round(1 / drawScale)).c_str();
    // Truncating first keeps the format from rounding up: 2.7 gives "1:2", not "1:3".
    return hostsys::crtFormat(L"1:%.0f", std::trunc(drawScale)).c_str();
}

CTmbzDlg::CTmbzDlg(CWnd* parent) : CAcUiDialog(IDD, parent, toolmodule::Instance()) {}

BEGIN_MESSAGE_MAP(CTmbzDlg, CAcUiDialog)
ON_BN_CLICKED(204, OnTraditional)
ON_BN_CLICKED(205, OnInternational)
ON_BN_CLICKED(367, OnShowScale)
ON_BN_CLICKED(312, OnPickTitleHeight)
ON_BN_CLICKED(313, OnPickScaleHeight)
ON_COMMAND_RANGE(32778, 32788, OnSpecial)
ON_COMMAND(32793, OnPickText)
END_MESSAGE_MAP()

void CTmbzDlg::DoDataExchange(CDataExchange* dx)
{
    // The two radio buttons are not transferred here: the click handlers set m_titleType, and
    // EnableScaleControls shows it.
    CAcUiDialog::DoDataExchange(dx);
    DDX_CBIndex(dx, 368, m_titleStyleIndex);
    DDX_CBIndex(dx, 222, m_scaleStyleIndex);
    DDX_CBString(dx, 219, m_title);
    DDX_CBString(dx, 220, m_scaleText);
    DDX_Check(dx, 367, m_showScale);
    DDX_CBString(dx, 326, m_titleHeight);
    DDX_CBString(dx, 327, m_scaleHeight);
}

BOOL CTmbzDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    if (m_remember == 1) {
        CString value;
        int* numbers[] = {&m_titleStyleIndex, nullptr,     nullptr, &m_scaleStyleIndex, nullptr,
                          &m_titleType,       &m_showScale};
        CString* texts[] = {nullptr, &m_titleHeight, &m_title, nullptr, &m_scaleHeight, nullptr, nullptr};
        for (int i = 0; i < 7; ++i) {
            if (!GetDialogData(kKeys[i], value)) continue;
            // A key that is missing was skipped above, so its member keeps the value it had.
            if (numbers[i]) *numbers[i] = _ttoi(value);
            if (texts[i]) *texts[i] = value;
        }
    }
    ListTextStyles(m_styleNames);
    if (m_remember == 0) {
        // Positions differ between drawings, so the name decides; a style that is gone leaves the
        // old position, which the bound check below then covers.
        m_titleStyleIndex = IndexOf(m_styleNames, m_titleStyleName, m_titleStyleIndex);
        m_scaleStyleIndex = IndexOf(m_styleNames, m_scaleStyleName, m_scaleStyleIndex);
    }
    // Covers both sources. With no styles at all the index stays 0, and OnOK refuses it.
    if (m_titleStyleIndex >= m_styleNames.GetSize()) m_titleStyleIndex = 0;
    if (m_scaleStyleIndex >= m_styleNames.GetSize()) m_scaleStyleIndex = 0;
    for (int id : {368, 222}) {
        CComboBox* pBox = static_cast<CComboBox*>(GetDlgItem(id));
        // Both combos get the names in list order, because OnOK uses their positions as indexes
        // into m_styleNames.
        for (int i = 0; i < m_styleNames.GetSize(); ++i) pBox->AddString(m_styleNames[i]);
    }
    CStringArray history;
    LoadTextHistory(L"tmtext", L"value", history);
    CComboBox* pTitles = static_cast<CComboBox*>(GetDlgItem(219));
    for (int i = 0; i < history.GetSize(); ++i) {
        CString entry = history[i];
        entry.Trim();
        pTitles->AddString(entry);
    }
    // Works from the members, not the controls, so it can run before the fields are filled.
    EnableScaleControls();
    CreateSpecialToolbar(this, m_toolbar, m_images, false);
    // The scale text is not among the stored values, so it is derived from the drawing scale at
    // each opening. It must be set before the transfer below to be shown.
    m_scaleText = ScaleTextOf(_ttof(g_Optbook.drawScale));
    UpdateData(FALSE);
    return TRUE;
}

void CTmbzDlg::EnableScaleControls()
{
    // These are the scale's text, style, height pick and height; the check box itself stays
    // enabled so the scale can be switched on again.
    for (int id : {220, 222, 313, 327}) GetDlgItem(id)->EnableWindow(m_showScale ? TRUE : FALSE);
    CheckRadioButton(204, 205, m_titleType == 0 ? 204 : 205);
}

void CTmbzDlg::OnTraditional()
{
    // Brings the check box state into m_showScale, which EnableScaleControls reads.
    UpdateData(TRUE);
    m_titleType = 0;
    EnableScaleControls();
}

void CTmbzDlg::OnInternational()
{
    UpdateData(TRUE);
    m_titleType = 1;
    EnableScaleControls();
}

void CTmbzDlg::OnShowScale()
{
    // The check box has already toggled itself, so this transfer fetches its new state.
    UpdateData(TRUE);
    EnableScaleControls();
}

void CTmbzDlg::OnPickTitleHeight()
{
    // Fetches the other fields before the pick, since the transfer afterwards writes all members
    // back to the controls.
    UpdateData(TRUE);
    PickHeight(this, m_titleHeight);
    UpdateData(FALSE);
}

void CTmbzDlg::OnPickScaleHeight()
{
    UpdateData(TRUE);
    PickHeight(this, m_scaleHeight);
    UpdateData(FALSE);
}

void CTmbzDlg::OnSpecial(UINT id) { ApplySpecialToCombo(static_cast<CComboBox*>(GetDlgItem(219)), id); }

// Passing true also accepts a picked drawing title and takes its content, besides plain texts.
void CTmbzDlg::OnPickText() { PickTextInto(this, static_cast<CComboBox*>(GetDlgItem(219)), true); }

void CTmbzDlg::OnOK()
{
    // A failed transfer leaves the dialog open with nothing stored.
    if (!UpdateData(TRUE)) return;
    const CString refusal = NonFiniteRefusal({{L"图名字高", m_titleHeight}, {L"比例字高", m_scaleHeight}});
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        return;
    }
    // An empty title is not refused here, so the caller must be ready for one.
    m_title.Trim();
    m_scaleText.Trim();
    const int count = int(m_styleNames.GetSize());
    // Both styles are checked even when the scale is not shown, because both names are looked up
    // below. An index of -1 means nothing is selected.
    if (m_titleStyleIndex < 0 || m_titleStyleIndex >= count || m_scaleStyleIndex < 0 || m_scaleStyleIndex >= count) {
        AfxMessageBox(L"请选文字样式");
        return;
    }
    m_titleStyleName = m_styleNames[m_titleStyleIndex];
    m_scaleStyleName = m_styleNames[m_scaleStyleIndex];
    if (m_remember == 1) {
        // The scale text is left out on purpose of the list: only the seven values named in kKeys
        // are kept, in that order.
        const CString values[] = {hostsys::crtFormat(L"%d", m_titleStyleIndex).c_str(),
                                  m_titleHeight,
                                  m_title,
                                  hostsys::crtFormat(L"%d", m_scaleStyleIndex).c_str(),
                                  m_scaleHeight,
                                  hostsys::crtFormat(L"%d", m_titleType).c_str(),
                                  hostsys::crtFormat(L"%d", m_showScale).c_str()};
        for (int i = 0; i < 7; ++i) SetDialogData(kKeys[i], values[i]);
    }
    // Ends without another field transfer, so the trimmed title and scale text remain in the
    // members.
    EndDialog(IDOK);
}

void CTmbzDlg::RegisterTemplate(HINSTANCE module)
{
    using namespace tooltemplates;
    // The ids must match DoDataExchange and the message map. WS_GROUP on 204 starts the radio
    // group that 205 belongs to, so choosing one clears the other. The listed scales are only
    // suggestions, as that combo has an edit field.
    win::RegisterDialog(
        module, win::MakeDialog(
                    5250, L"图名标注", 250, 132,
                    {
                        win::LText(IDC_STATIC, L"图名：", 7, 9, 40, 10),
                        win::ComboBoxControl(219, 50, 7, 193, 120, kEdit),
                        win::LText(IDC_STATIC, L"文字样式：", 7, 29, 40, 10),
                        win::ComboBoxControl(368, 50, 27, 75, 120, kList),
                        win::PushButton(312, L"字高<", 135, 27, 40, 13),
                        win::ComboBoxControl(326, 178, 27, 65, 120, kEdit, kHeights),
                        win::LText(IDC_STATIC, L"比例：", 7, 49, 40, 10),
                        win::ComboBoxControl(220, 50, 47, 75, 120, kEdit,
                                             {L"1:1", L"1:2", L"1:5", L"1:10", L"1:20", L"1:25", L"1:30", L"1:50",
                                              L"1:100", L"1:150", L"1:200", L"1:250", L"1:300", L"1:500", L"1:1000"}),
                        win::AutoCheckBox(367, L"显示", 135, 49, 40, 10),
                        win::LText(IDC_STATIC, L"文字样式：", 7, 69, 40, 10),
                        win::ComboBoxControl(222, 50, 67, 75, 120, kList),
                        win::PushButton(313, L"字高<", 135, 67, 40, 13),
                        win::ComboBoxControl(327, 178, 67, 65, 120, kEdit, kHeights),
                        win::AutoRadioButton(204, L"传统", 7, 90, 40, 10, WS_GROUP | WS_TABSTOP),
                        win::AutoRadioButton(205, L"国际", 55, 90, 40, 10),
                        win::DefPushButton(IDOK, L"确定", 130, 110, 50, 14),
                        win::PushButton(IDCANCEL, L"取消", 193, 110, 50, 14),
                    }));
}
