/*
 * Builds and runs the four road cross-section pages from one class, with the board type (0 to 3)
 * choosing the control ids, band table and template list. RegisterBoardPageResources has to run
 * first, since CreatePage looks its dialog template up among the registered ones and returns FALSE
 * when it isn't there. After that, m_texts is the hub: DoDataExchange moves it to and from the
 * edits, the store methods save and load it, and the drop-down's entries are composed from it and
 * split back into it. Edits to the drop-down reach the shared g_Optbook lists only through
 * CopyTemplatesToOptbook.
 */
#include "streetnet/ui/BoardPage.h"

#include <algorithm>

#include "base/settings/DistOptbook.h"
#include "base/string/StringUtils.h"
#include "sys/Crt.h"
#include "win/Resources.h"

namespace {

struct PageIds {
    UINT templateId;
    const wchar_t* caption;
    UINT bitmap;
    int combo;
    int add;
    int remove;
};

// Rows are indexed by board type, so their order matters. The combo and button ids appear again as
// literals in the message map; changing one here without the other leaves the control without a
// handler.
const PageIds kPages[kBoardTypes] = {
    {2401, L"一块板道路", 203, 239, 247, 248},
    {2402, L"二块板道路", 204, 240, 249, 250},
    {2593, L"三块板道路", 205, 241, 251, 252},
    {2404, L"四块板道路", 202, 238, 253, 254},
};

// A band's label carries the id of its edit plus this, so that its colour can be told.
constexpr int kLabelOffset = 100;
constexpr int kPictureId = 300;

win::DialogTemplate PageTemplate(int boardType)
{
    const PageIds& ids = kPages[boardType];
    const std::vector<BoardBand>& bands = BoardBands(boardType);
    win::DialogTemplate page = win::MakeDialog(ids.templateId, ids.caption, 258, 168, {}, WS_CHILD | DS_CONTROL);
    // Two bands share a row, rounded up: 5 bands give 3 rows, a group height of 61 and the
    // template row at y = 109. The fixed page height of 168 has room for six rows, where that last
    // row ends at 167.
    const int rows = int(bands.size() + 1) / 2;
    const int groupHeight = 16 + rows * 15;
    // The "#" before the number is the Windows notation for an integer resource id, which ties the
    // picture to the bitmap registered for the same page.
    page.controls = {
        win::Control(kPictureId, L"Static", L"#" + std::to_wstring(ids.bitmap), SS_BITMAP, 4, 2, 250, 40),
        win::GroupBox(IDC_STATIC, L"参数设置", 4, 44, 250, groupHeight),
    };
    for (size_t i = 0; i < bands.size(); ++i) {
        // Even indexes go to the left column and odd ones to the right, so band 3 sits at x = 132,
        // y = 73.
        const int x = i % 2 ? 132 : 10, y = 58 + int(i / 2) * 15;
        page.controls.push_back(win::LText(bands[i].editId + kLabelOffset, bands[i].label, x, y + 2, 52, 8));
        page.controls.push_back(win::EditText(bands[i].editId, x + 54, y, 56, 12));
    }
    const int y = 48 + groupHeight;
    page.controls.push_back(win::LText(IDC_STATIC, L"选择形式：", 6, y + 2, 40, 8));
    page.controls.push_back(
        win::ComboBoxControl(ids.combo, 48, y, 120, 80, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP));
    page.controls.push_back(win::PushButton(ids.add, L"入库", 172, y, 38, 13));
    page.controls.push_back(win::PushButton(ids.remove, L"删除", 214, y, 38, 13));
    return page;
}

// Bands are told apart by the parameter member they fill, not by label or position; a field not
// listed here gets the dark grey.
COLORREF BandColour(const BoardBand& band)
{
    using P = CRoadBoardParam;
    if (band.field == &P::dLeftRxdWidth || band.field == &P::dRightRxdWidth) return RGB(205, 205, 205);
    if (band.field == &P::dLeftHxWidth || band.field == &P::dRightHxWidth) return RGB(255, 225, 225);
    if (band.field == &P::dMidGreenWidth || band.field == &P::dLeftGreenWidth || band.field == &P::dRightGreenWidth)
        return RGB(60, 170, 60);
    return RGB(90, 90, 90);
}

// The section from red line to red line, each band as wide as its default: margins, sidewalks, lanes, belts.
std::vector<COLORREF> Sketch(int boardType, int width, int height)
{
    const std::vector<BoardBand>& bands = BoardBands(boardType);
    // Template order puts the red lines last; the picture has them at the outer edges.
    std::vector<const BoardBand*> across = {&bands[bands.size() - 2]};
    // Writing i + 2 < size() avoids unsigned wrap-around from a subtraction. The table must hold
    // at least the two red lines, as they are taken from its end.
    for (size_t i = 0; i + 2 < bands.size(); ++i) across.push_back(&bands[i]);
    across.push_back(&bands.back());
    double total = 0.0;
    // Counting each band as at least 1 keeps a zero-width default visible and the total above zero
    // for the division below.
    for (const BoardBand* band : across) total += std::max(_ttof(band->defaultText), 1.0);
    std::vector<COLORREF> pixels(size_t(width) * height, RGB(255, 255, 255));
    double at = 0.0;
    for (const BoardBand* band : across) {
        const double w = std::max(_ttof(band->defaultText), 1.0) * width / total;
        // The running position stays fractional and is truncated only here, so each band starts at
        // the pixel where the previous one ended. With a total of 40 on 240 pixels, a 3.5 band
        // takes 21. The min stops rounding from running past the row.
        for (int x = int(at); x < std::min(width, int(at + w)); ++x)
            for (int y = 4; y < height - 4; ++y) pixels[size_t(y) * width + x] = BandColour(*band);
        at += w;
    }
    for (int y = 0; y < height; ++y) pixels[size_t(y) * width] = pixels[size_t(y) * width + width - 1] = RGB(255, 0, 0);
    return pixels;
}

}  // namespace

CBoardPage::CBoardPage(int boardType, CWnd* parent)
    : CAcUiDialog(kPages[boardType].templateId, parent), m_boardType(boardType)
{
    // Filled before any window exists, because OnInitDialog's UpdateData(FALSE) copies these texts
    // into the edits.
    DefaultBandTexts(boardType, m_texts);
}

UINT CBoardPage::TemplateId(int boardType) { return kPages[boardType].templateId; }

BOOL CBoardPage::CreatePage(CWnd* parent)
{
    const win::DialogTemplate* found = win::FindDialog(TemplateId(m_boardType));
    if (!found) return FALSE;
    // Works on a copy, so clearing the caption leaves the registered template as it was.
    win::DialogTemplate t = *found;
    t.caption.clear();
    if (!CreateIndirect(t, parent)) return FALSE;
    SetDlgCtrlID(int(TemplateId(m_boardType)));
    return TRUE;
}

CComboBox* CBoardPage::Templates() { return static_cast<CComboBox*>(GetDlgItem(kPages[m_boardType].combo)); }

CStringArray& CBoardPage::OptbookList() const
{
    // The order must match the board types. The reference returned is to the global list itself,
    // so changes through it are seen by every user of the settings.
    CStringArray* lists[kBoardTypes] = {&g_Optbook.boardOneSections, &g_Optbook.boardTwoSections,
                                        &g_Optbook.boardThreeSections, &g_Optbook.boardFourSections};
    return *lists[m_boardType];
}

void CBoardPage::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    const std::vector<BoardBand>& bands = BoardBands(m_boardType);
    for (size_t i = 0; i < bands.size(); ++i) DDX_Text(dx, bands[i].editId, m_texts[INT_PTR(i)]);
    CWnd* combo = GetDlgItem(kPages[m_boardType].combo);
    if (!combo) return;
    if (dx->m_bSaveAndValidate) {
        combo->GetWindowText(m_strTemplate);
    } else {
        combo->SetWindowText(m_strTemplate);
    }
}

BOOL CBoardPage::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    const CStringArray& list = OptbookList();
    for (INT_PTR i = 0; i < list.GetSize(); ++i) Templates()->AddString(list[i]);
    UpdateData(FALSE);
    return TRUE;
}

// Writes m_texts as it stands without reading the edits; anything typed since the last
// UpdateData(TRUE) is not included.
void CBoardPage::SaveToStore()
{
    const std::vector<BoardBand>& bands = BoardBands(m_boardType);
    for (size_t i = 0; i < bands.size(); ++i) SetDialogData(bands[i].storeKey, m_texts[INT_PTR(i)]);
}

void CBoardPage::LoadFromStore()
{
    const std::vector<BoardBand>& bands = BoardBands(m_boardType);
    for (size_t i = 0; i < bands.size(); ++i) GetDialogData(bands[i].storeKey, m_texts[INT_PTR(i)]);
    // Needs the page's window, as the loaded texts are pushed straight into its controls.
    UpdateData(FALSE);
}

void CBoardPage::AddTemplate()
{
    UpdateData(TRUE);
    const CString text = BoardTemplateText(m_texts);
    CStringArray items;
    for (int i = 0; i < Templates()->GetCount(); ++i) {
        CString item;
        Templates()->GetLBText(i, item);
        items.Add(item);
    }
    // Stays at -1 when there is no match; a template already in the list is not added twice.
    int found = -1;
    FindStringInArr(items, text, found);
    if (found >= 0) return;
    // The position is worked out from the section's total width and the present items, and
    // InsertString keeps to it.
    Templates()->InsertString(BoardTemplateInsertIndex(items, BoardTemplateTotal(m_texts)), text);
}

void CBoardPage::DeleteTemplate()
{
    UpdateData(TRUE);
    const int i = Templates()->GetCurSel();
    // No selection, as when the text was typed by hand, means nothing is deleted.
    if (i < 0) return;
    Templates()->DeleteString(UINT(i));
    // Selects the entry before the deleted one, or the new first entry if the first was deleted.
    // SetCurSel sends no selection-change message, so the band edits keep their values.
    if (i > 0) {
        Templates()->SetCurSel(i - 1);
    } else if (Templates()->GetCount() > 0) {
        Templates()->SetCurSel(0);
    }
    const int selected = Templates()->GetCurSel();
    if (selected < 0) return;
    Templates()->GetLBText(selected, m_strTemplate);
    UpdateData(FALSE);
}

void CBoardPage::OnTemplateSelected()
{
    UpdateData(TRUE);
    const int selected = Templates()->GetCurSel();
    if (selected < 0) return;
    // The item is read by index because the combo's own text may still be the old one while
    // CBN_SELCHANGE is being handled.
    Templates()->GetLBText(selected, m_strTemplate);
    SplitBoardTemplate(m_strTemplate, m_boardType, m_texts);
    UpdateData(FALSE);
}

void CBoardPage::CopyTemplatesToOptbook()
{
    CStringArray& list = OptbookList();
    list.RemoveAll();
    // Templates() needs a window; for a page not yet created the list stays empty.
    if (!m_hWnd) return;
    for (int i = 0; i < Templates()->GetCount(); ++i) {
        CString item;
        Templates()->GetLBText(i, item);
        list.Add(item);
    }
}

HBRUSH CBoardPage::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    HBRUSH brush = CAcUiDialog::OnCtlColor(dc, wnd, ctlColor);
    if (!wnd) return brush;
    // Undoes the label offset to find the band. Left-side labels turn blue and right-side ones
    // magenta, while middle bands keep the default colour.
    const int id = wnd->GetDlgCtrlID() - kLabelOffset;
    for (const BoardBand& band : BoardBands(m_boardType)) {
        if (band.editId != id || band.side == BandSide::Middle) continue;
        dc->SetTextColor(band.side == BandSide::Left ? RGB(0, 0, 255) : RGB(255, 0, 255));
    }
    return brush;
}

void CBoardPage::OnAdd() { AddTemplate(); }
void CBoardPage::OnDelete() { DeleteTemplate(); }
void CBoardPage::OnSelChange() { OnTemplateSelected(); }

// One map serves the four pages: each page's ids are looked up by the command's control id.
BEGIN_MESSAGE_MAP(CBoardPage, CAcUiDialog)
ON_WM_CTLCOLOR()
ON_BN_CLICKED(247, OnAdd)
ON_BN_CLICKED(249, OnAdd)
ON_BN_CLICKED(251, OnAdd)
ON_BN_CLICKED(253, OnAdd)
ON_BN_CLICKED(248, OnDelete)
ON_BN_CLICKED(250, OnDelete)
ON_BN_CLICKED(252, OnDelete)
ON_BN_CLICKED(254, OnDelete)
ON_CBN_SELCHANGE(239, OnSelChange)
ON_CBN_SELCHANGE(240, OnSelChange)
ON_CBN_SELCHANGE(241, OnSelChange)
ON_CBN_SELCHANGE(238, OnSelChange)
END_MESSAGE_MAP()

void RegisterBoardPageResources(HINSTANCE module)
{
    for (int type = 0; type < kBoardTypes; ++type) {
        win::RegisterDialog(module, PageTemplate(type));
        // The sketch size must match the width and height passed alongside, since the pixels are
        // one flat array stored row by row.
        win::RegisterBitmapPixels(module, kPages[type].bitmap, 240, 40, Sketch(type, 240, 40));
    }
}
