/*
 * Edits a road cross-section on four tabbed pages and moves it between the page texts, the
 * dialog's own parameter record, road entities and the dialog store. nBoardType picks the page in
 * use. Reading goes from the selected tab through the page texts and a finite check into the
 * record; showing goes the other way. Extracting fills the record from a picked road, applying
 * writes it to selected roads while the dialog stays open, and OK also writes the template lists
 * to RoadBoard.xml.
 */
#include "streetnet/ui/RoadDrawDlg.h"

#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbAds.h"
#include "db/AcDbOpen.h"
#include "ed/AcTransactionManager.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "streetnet/entities/RoadBoardSection.h"
#include "streetnet/entities/Zph_Road.h"
#include "sys/Crt.h"
#include "streetnet/ui/FiniteFields.h"
#include "streetnet/ui/RoadBoardFile.h"
#include "win/Resources.h"

namespace {

const wchar_t* const kBoardTypeKey = L"板块类型";
const wchar_t* const kTabs[kBoardTypes] = {L"一块板道路", L"二块板道路", L"三块板道路", L"四块板道路"};

win::DialogTemplate RoadDrawTemplate()
{
    return win::MakeDialog(IDD_ROADDRAW, L"道路绘制", 276, 224,
                           {
                               win::Control(IDC_ROADDRAW_TABS, L"SysTabControl32", L"", WS_TABSTOP, 5, 5, 266, 196),
                               win::PushButton(IDC_ROADDRAW_EXTRACT, L"参数提取", 5, 206, 50, 14),
                               win::PushButton(IDC_ROADDRAW_APPLY, L"修改道路", 60, 206, 50, 14),
                               win::DefPushButton(IDOK, L"选线", 166, 206, 50, 14),
                               win::PushButton(IDCANCEL, L"退出", 221, 206, 50, 14),
                           });
}

}  // namespace

CRoadDrawDlg::CRoadDrawDlg(CWnd* parent)
    : CAcUiDialog(IDD_ROADDRAW, parent), m_page1(this), m_page2(this), m_page3(this), m_page4(this)
{}

CRoadDrawDlg::~CRoadDrawDlg() = default;

CTabCtrl* CRoadDrawDlg::Tabs() { return static_cast<CTabCtrl*>(GetDlgItem(IDC_ROADDRAW_TABS)); }

CBoardPage& CRoadDrawDlg::Page(int boardType)
{
    // A board type outside 0 to 3 answers the first page, so the array is not indexed out of
    // range.
    CBoardPage* pages[kBoardTypes] = {&m_page1, &m_page2, &m_page3, &m_page4};
    return *pages[boardType < 0 || boardType >= kBoardTypes ? 0 : boardType];
}

BOOL CRoadDrawDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    for (int i = 0; i < kBoardTypes; ++i) {
        Page(i).CreatePage(this);
        Tabs()->InsertItem(i, kTabs[i]);
    }
    // The tab control's client area passes through screen coordinates into those of the dialog, in
    // which the pages are placed. An area of (10,10)-(400,320) gives pages at (12,30)-(396,316),
    // with the larger inset at the top for the tab labels.
    CRect area;
    Tabs()->GetClientRect(&area);
    Tabs()->ClientToScreen(&area);
    ScreenToClient(&area);
    const CRect place(area.left + 2, area.top + 20, area.right - 4, area.bottom - 4);
    for (int i = 0; i < kBoardTypes; ++i)
        if (Page(i).m_hWnd) Page(i).MoveWindow(&place);
    // With bRemember the board type and texts are loaded from the store. Without it the caller's
    // presets stand, the roads cannot be modified from here, and bAllowExtract decides whether the
    // extract button shows.
    if (bRemember) {
        LoadBoardType();
        for (int i = 0; i < kBoardTypes; ++i)
            if (Page(i).m_hWnd) Page(i).LoadFromStore();
    } else {
        if (!bAllowExtract) GetDlgItem(IDC_ROADDRAW_EXTRACT)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_ROADDRAW_APPLY)->ShowWindow(SW_HIDE);
        GetDlgItem(IDOK)->SetWindowText(L"确定");
    }
    // The type may come from the store, a caller or a road, so it is brought into range before it
    // selects a tab.
    if (nBoardType < 0 || nBoardType >= kBoardTypes) nBoardType = 0;
    UpdateData(FALSE);
    Tabs()->SetCurSel(nBoardType);
    ShowBoardPage();
    return TRUE;
}

void CRoadDrawDlg::FillPageFromParam()
{
    CBoardPage& page = Page(nBoardType);
    BandTextsFromParam(*this, page.BoardType(), page.m_texts);
    // The texts are filled even while the page has no window; then just the transfer to the
    // controls is left out.
    if (page.m_hWnd) page.UpdateData(FALSE);
}

bool CRoadDrawDlg::ReadCurrentPage()
{
    // GetCurSel answers -1 when no tab is selected, which becomes type 0. nBoardType follows the
    // tab even if the texts are refused below.
    nBoardType = Tabs()->GetCurSel();
    if (nBoardType < 0 || nBoardType >= kBoardTypes) nBoardType = 0;
    CBoardPage& page = Page(nBoardType);
    page.UpdateData(TRUE);
    const std::vector<BoardBand>& bands = BoardBands(nBoardType);
    for (size_t i = 0; i < bands.size() && INT_PTR(i) < page.m_texts.GetSize(); ++i)
        if (!FieldsAreFinite({{bands[i].label, page.m_texts[INT_PTR(i)]}})) return false;
    // Storing waits until the band texts have passed the check, so a refused text reaches neither
    // the store nor the record.
    if (bRemember) page.SaveToStore();
    ParamFromBandTexts(page.m_texts, nBoardType, *this);
    return true;
}

void CRoadDrawDlg::ShowBoardPage()
{
    const int selected = Tabs()->GetCurSel();
    for (int i = 0; i < kBoardTypes; ++i)
        if (Page(i).m_hWnd) Page(i).ShowWindow(i == selected ? SW_SHOW : SW_HIDE);
}

void CRoadDrawDlg::LoadBoardType()
{
    CString text;
    if (GetDialogData(kBoardTypeKey, text)) nBoardType = _ttoi(text);
}

void CRoadDrawDlg::SaveBoardType()
{
    CString text;
    text.Format(L"%d", nBoardType);
    SetDialogData(kBoardTypeKey, text);
}

void CRoadDrawDlg::ExtractFromRoad()
{
    BeginEditorCommand();
    AcDbObjectId id;
    if (SelectEnt(id, L"\n选择道路:", L"VX_ROAD", L"") == RTNORM) {
        Zph_Road* pRoad = nullptr;
        if (acdbOpenObject(pRoad, id, AcDb::kForRead) == Acad::eOk) {
            ReadRoadBoardParam(*pRoad, *this);
            pRoad->close();
            // The type read from the road is clamped first, because FillPageFromParam and the tab
            // selection both depend on it.
            if (nBoardType < 0 || nBoardType >= kBoardTypes) nBoardType = 0;
            FillPageFromParam();
            // SetCurSel sends no TCN_SELCHANGE, so the page has to be switched explicitly.
            Tabs()->SetCurSel(nBoardType);
            ShowBoardPage();
        }
    }
    CompleteEditorCommand();
}

void CRoadDrawDlg::ApplyToRoads()
{
    UpdateData(TRUE);
    // Leaving before BeginEditorCommand keeps the begin and complete calls paired.
    if (!ReadCurrentPage()) return;
    BeginEditorCommand();
    resbuf* filter = acutBuildList(RTDXF0, L"VX_ROAD", 0);
    const ACHAR* prompts[2] = {L"\n选择道路:", L"选择错误,请重新选择!"};
    ads_name ss;
    // The ":$" mode makes the selection use the two prompts, for adding and for removing objects.
    const int rc = acedSSGet(L":$", prompts, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc == RTNORM) {
        AcDbObjectIdArray ids;
        SSToIds(ss, ids);
        acedSSFree(ss);
        for (int i = 0; i < ids.length(); ++i) {
            Zph_Road* pRoad = nullptr;
            // A road that cannot be opened for writing is passed over and the others are still
            // changed.
            if (acdbOpenObject(pRoad, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
            WriteRoadBoardParam(*pRoad, *this);
            pRoad->close();
        }
        // The dialog stays open, so the changed roads are drawn now.
        actrTransactionManager->flushGraphics();
    }
    CompleteEditorCommand();
}

void CRoadDrawDlg::OnOK()
{
    if (!UpdateData(TRUE) || !ReadCurrentPage()) return;
    SaveBoardType();
    // The order matters: the pages' templates go into g_Optbook, legible ones from a damaged file
    // join them, and the write then replaces the file with the combined lists.
    for (int i = 0; i < kBoardTypes; ++i) Page(i).CopyTemplatesToOptbook();
    CString root;
    GetSoftPath(root);
    KeepDamagedRoadBoard(root + L"Sys\\Customer\\道路\\RoadBoard.xml");
    g_Optbook.writeRoadBoardXml(L"Sys\\Customer\\道路\\RoadBoard.xml");
    EndDialog(IDOK);
}

BOOL CRoadDrawDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr && hdr->idFrom == IDC_ROADDRAW_TABS && hdr->code == TCN_SELCHANGE) {
        ShowBoardPage();
        *result = 0;
        return TRUE;
    }
    return CAcUiDialog::OnNotify(wParam, lParam, result);
}

void CRoadDrawDlg::OnExtract() { ExtractFromRoad(); }
void CRoadDrawDlg::OnApply() { ApplyToRoads(); }

BEGIN_MESSAGE_MAP(CRoadDrawDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_ROADDRAW_EXTRACT, OnExtract)
ON_BN_CLICKED(IDC_ROADDRAW_APPLY, OnApply)
END_MESSAGE_MAP()

void RegisterRoadDrawResources(HINSTANCE module)
{
    win::RegisterDialog(module, RoadDrawTemplate());
    RegisterBoardPageResources(module);
}
