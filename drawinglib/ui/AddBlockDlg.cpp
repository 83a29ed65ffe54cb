/*
 * Merges blocks from one drawing file into another through a two-list dialog. Opening it reads the
 * target drawing into m_libraryDb and fills both lists; the add buttons only record choices in
 * m_chosen and mirror them in the right-hand list. Nothing reaches the disk until OnOK, which
 * reads the source file again, copies the recorded blocks by name and saves the target. Both paths
 * must be set before the dialog runs.
 */
#include "drawinglib/ui/AddBlockDlg.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTables.h"
#include "drawinglib/ui/DialogIds.h"
#include "drawinglib/ui/DocumentLock.h"
#include "drawinglib/ui/LibraryListing.h"
#include "ed/acedads.h"
#include "symbolchooser/library/LibraryBlocks.h"
#include "win/Resources.h"
#include "win/CommCtrl.h"

namespace drawinglib {

namespace {

// The positions here are only a start: Layout moves the controls to fit the client area and keeps
// just the size of the first button.
win::DialogTemplate AddBlockTemplate()
{
    const DWORD list = LVS_ICON | LVS_AUTOARRANGE | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
    return win::MakeDialog(IDD_ADD_BLOCK, L"块插入", 320, 200,
                           {
                               win::Control(IDC_SOURCE_BLOCKS, L"SysListView32", L"", list, 7, 7, 130, 160),
                               win::Control(IDC_LIBRARY_BLOCKS, L"SysListView32", L"", list, 183, 7, 130, 160),
                               win::PushButton(IDC_ADD_SELECTED, L"插入>>", 141, 40, 38, 14),
                               win::PushButton(IDC_REMOVE_CHOSEN, L"<<删除", 141, 60, 38, 14),
                               win::PushButton(IDC_ADD_ALL, L"全部插入>>", 141, 80, 38, 14),
                               win::PushButton(IDC_RENAME_CHOSEN, L"<<修改名称", 141, 100, 38, 14),
                               win::DefPushButton(IDOK, L"确定", 87, 179, 50, 14),
                               win::PushButton(IDCANCEL, L"取消", 183, 179, 50, 14),
                           },
                           WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
}

}  // namespace

void CAddBlockDlg::RegisterTemplate(HINSTANCE module) { win::RegisterDialog(module, AddBlockTemplate()); }

CAddBlockDlg::CAddBlockDlg(CWnd* parent) : CAcUiDialog(IDD_ADD_BLOCK, parent) {}

// CListItem has no destructor and its copies share one handle, so the icons are destroyed here,
// once, for the entries in m_chosen.
CAddBlockDlg::~CAddBlockDlg()
{
    for (CListItem& item : m_chosen)
        if (item.icon) DestroyIcon(item.icon);
}

BEGIN_MESSAGE_MAP(CAddBlockDlg, CAcUiDialog)
ON_WM_SIZE()
ON_BN_CLICKED(IDC_ADD_SELECTED, OnAddSelected)
ON_BN_CLICKED(IDC_ADD_ALL, OnAddAll)
END_MESSAGE_MAP()

BOOL CAddBlockDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    m_sourceList.SubclassDlgItem(IDC_SOURCE_BLOCKS, this);
    m_libraryList.SubclassDlgItem(IDC_LIBRARY_BLOCKS, this);
    GetDlgItem(IDC_REMOVE_CHOSEN)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_RENAME_CHOSEN)->ShowWindow(SW_HIDE);
    {
        DocumentLock lock;
        // The flags ask for a database without default contents, which readDwgFile needs, and
        // without a document. m_libraryDb stays null if the read fails, and OnOK then reports a
        // failed save.
        auto library = std::make_unique<AcDbDatabase>(false, true);
        if (library->readDwgFile(m_libraryPath, 0x20, false) == Acad::eOk) m_libraryDb = std::move(library);
    }
    FillBlockList(m_libraryList, m_libraryImages, ReadLibraryBlocks(m_libraryPath));
    FillBlockList(m_sourceList, m_sourceImages, ReadLibraryBlocks(m_sourcePath));
    CRect button;
    GetDlgItem(IDC_ADD_SELECTED)->GetWindowRect(&button);
    m_buttonSize = button.Size();
    Layout();
    return TRUE;
}

void CAddBlockDlg::Choose(int sourceItem)
{
    CListItem item;
    item.name = m_sourceList.GetItemText(sourceItem, 0);
    LVITEMW lv{};
    lv.mask = LVIF_IMAGE;
    lv.iItem = sourceItem;
    m_sourceList.GetItem(&lv);
    item.icon = m_sourceImages.ExtractIcon(lv.iImage);
    // The image list stores its own copy of the picture, so the icon handle stays with m_chosen.
    // Without an icon the row gets image -1.
    const int image = item.icon ? m_libraryImages.Add(item.icon) : -1;
    m_libraryList.InsertItem(m_libraryList.GetItemCount(), item.name, image);
    m_chosen.push_back(item);
}

void CAddBlockDlg::OnAddSelected()
{
    for (int i = 0; i < m_sourceList.GetItemCount(); ++i)
        if (m_sourceList.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) Choose(i);
}

void CAddBlockDlg::OnAddAll()
{
    for (int i = 0; i < m_sourceList.GetItemCount(); ++i) Choose(i);
}

void CAddBlockDlg::OnOK()
{
    {
        DocumentLock lock;
        AcDbDatabase source(false, true);
        AcDbBlockTable* table = nullptr;
        if (source.readDwgFile(m_sourcePath, 0x20, false) == Acad::eOk &&
            source.getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
            // A chosen block the source no longer holds is dropped.
            std::vector<std::pair<CString, AcDbObjectId>> kept;
            for (const CListItem& item : m_chosen) {
                AcDbObjectId id;
                if (table->getAt(item.name, id) == Acad::eOk) kept.push_back({item.name, id});
            }
            // The table is closed before wblock works on the same database; the ids gathered in
            // kept stay valid without it.
            table->close();
            for (const auto& [name, id] : kept) {
                AcDbDatabase* written = nullptr;
                if (source.wblock(written, id) != Acad::eOk || !written) continue;
                AcDbObjectId inserted;
                // The last argument preserves the written database, so it still belongs to this
                // loop and is deleted below.
                if (m_libraryDb) m_libraryDb->insert(inserted, name, written, true);
                delete written;
            }
        }
    }
    if (!m_libraryDb || m_libraryDb->saveAs(m_libraryPath) != Acad::eOk) acutPrintf(_T("\n保存失败"));
    EndDialog(IDOK);
}

void CAddBlockDlg::OnSize(UINT type, int cx, int cy)
{
    CAcUiDialog::OnSize(type, cx, cy);
    Layout();
}

void CAddBlockDlg::Layout()
{
    // WM_SIZE can arrive before OnInitDialog has attached the lists and measured the button.
    if (!m_sourceList.GetSafeHwnd() || m_buttonSize.cx == 0) return;
    CRect inner;
    GetClientRect(&inner);
    inner.DeflateRect(8, 8);
    const int w = m_buttonSize.cx, h = m_buttonSize.cy;
    const int bottom = inner.bottom - h - 5;
    // Leaves a centred button column with 5 pixels on either side. With inner running from 8 to
    // 608 and w = 76, listRight is 8 + 300 - 38 - 5 = 265, the buttons span 270 to 346 and the
    // right list starts at 608 - 257 = 351.
    const int listRight = inner.left + inner.Width() / 2 - w / 2 - 5;
    const int width = listRight - inner.left;
    m_sourceList.MoveWindow(inner.left, inner.top, width, bottom - inner.top);
    m_libraryList.MoveWindow(inner.right - width, inner.top, width, bottom - inner.top);
    const int x = listRight + 5;
    const UINT buttons[] = {IDC_ADD_SELECTED, IDC_REMOVE_CHOSEN, IDC_ADD_ALL, IDC_RENAME_CHOSEN};
    // The tops fall at fifths of the height: 80, 160, 240 and 320 for a height of 400. The two
    // hidden buttons keep their slots.
    for (int i = 0; i < 4; ++i)
        if (CWnd* button = GetDlgItem(buttons[i])) button->MoveWindow(x, inner.Height() * (i + 1) / 5, w, h);
    if (CWnd* ok = GetDlgItem(IDOK)) ok->MoveWindow(listRight - w, inner.bottom - h, w, h);
    if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->MoveWindow(inner.right - width, inner.bottom - h, w, h);
}

}  // namespace drawinglib
