/*
 * Lets the user choose legend blocks from a library drawing and draws them as a table of frames,
 * symbols and names. Opening the dialog lists the blocks and sets up a preview; selection changes
 * update the preview and the count. Drawing collects the chosen names, asks for an insertion
 * point, lays the cells out unscaled and finally scales everything about that point. The library
 * path set on opening is shared by the list, the preview and the block import, so they refer to
 * the same drawing.
 */
#include "building/ui/TlZbDlg.h"

#include "base/block/BlockFiles.h"
#include "base/block/BlockRefs.h"
#include "base/entity/EntityOps.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "building/core/TableText.h"
#include "building/module/BuildingModule.h"
#include "building/ui/DialogIds.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"
#include "symbolchooser/library/LibraryBlocks.h"
#include "symbolchooser/preview/GsPreviewCtrl.h"
#include "sys/Crt.h"
#include "win/Resources.h"

// Appends to names without clearing it. Blocks without a preview icon are left out.
void ListLegendBlocks(const CString& drawingPath, std::vector<CString>& names)
{
    for (const LibraryBlock& block : ReadLibraryBlocks(drawingPath))
        if (!block.icon.isEmpty()) names.push_back(block.name);
}

void CTlZbDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_TLZB, L"建筑图例制表", 177, 213);
    t.controls = {
        win::GroupBox(IDC_STATIC, L"图例选择", 6, 4, 165, 170),
        win::ListBoxControl(IDC_TLZB_LIST, 12, 16, 90, 130,
                            LBS_NOTIFY | LBS_SORT | LBS_MULTIPLESEL | WS_BORDER | WS_VSCROLL | WS_TABSTOP),
        win::LText(IDC_STATIC, L"图例内容：", 108, 16, 52, 10),
        win::Control(IDC_TLZB_FRAME, L"Static", L"", SS_BLACKFRAME, 108, 28, 52, 57),
        win::PushButton(IDC_TLZB_ALL, L"", 108, 90, 14, 14, BS_ICON | WS_TABSTOP),
        win::LText(IDC_STATIC, L"全选(&A)", 126, 93, 40, 10),
        win::PushButton(IDC_TLZB_CLEAR, L"", 108, 108, 14, 14, BS_ICON | WS_TABSTOP),
        win::LText(IDC_STATIC, L"清空(&C)", 126, 111, 40, 10),
        win::PushButton(IDC_TLZB_INVERT, L"", 108, 126, 14, 14, BS_ICON | WS_TABSTOP),
        win::LText(IDC_STATIC, L"反选(&I)", 126, 129, 40, 10),
        win::LText(IDC_TLZB_COUNT, L"当前有(0)项图例被选中。", 12, 154, 150, 10),
        win::LText(IDC_STATIC, L"表格列数：", 8, 184, 45, 10),
        win::EditText(IDC_TLZB_COLUMNS, 55, 182, 30, 12),
        win::DefPushButton(IDC_TLZB_DRAW, L"绘制(&A)", 92, 181, 38, 14),
        win::PushButton(IDCANCEL, L"退出(&C)", 133, 181, 38, 14),
    };
    win::RegisterDialog(module, t);
}

CTlZbDlg::CTlZbDlg() : CAcUiDialog(IDD_TLZB) {}

// The buttons do not own the icons set on them, so the dialog destroys them here. An entry is null
// where an image could not be loaded.
CTlZbDlg::~CTlZbDlg()
{
    for (HICON icon : m_icons)
        if (icon) DestroyIcon(icon);
}

CListBox* CTlZbDlg::List() { return static_cast<CListBox*>(GetDlgItem(IDC_TLZB_LIST)); }

void CTlZbDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TLZB_COLUMNS, m_columns);
}

BOOL CTlZbDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    if (CWnd* parent = GetParent()) {
        SetIcon(parent->GetIcon(TRUE), TRUE);
        SetIcon(parent->GetIcon(FALSE), FALSE);
    }
    CenterWindow();
    // The three button images as icons, opaque throughout.
    const UINT images[] = {IDB_TLZB_ALL, IDB_TLZB_CLEAR, IDB_TLZB_INVERT};
    const int buttons[] = {IDC_TLZB_ALL, IDC_TLZB_CLEAR, IDC_TLZB_INVERT};
    for (int i = 0; i < 3; ++i) {
        CBitmap colour, mask;
        // A monochrome mask of 16 rows at 2 bytes each takes 32 bytes, and zero bits make every
        // pixel opaque. CreateIconIndirect copies both bitmaps, so they may be freed at the end of
        // each pass.
        const std::vector<unsigned char> opaque(32, 0);
        if (!colour.LoadBitmap(images[i]) || !mask.CreateBitmap(16, 16, 1, 1, opaque.data())) continue;
        ICONINFO info;
        info.hbmColor = colour;
        info.hbmMask = mask;
        m_icons[i] = CreateIconIndirect(&info);
        if (CButton* button = static_cast<CButton*>(GetDlgItem(buttons[i]))) button->SetIcon(m_icons[i]);
    }
    CString root;
    GetSoftPath(root);
    m_legendPath = root + _T("Sys\\Customer\\图库中心\\图块库\\《城市规划制图标准》图库\\建筑图例.dwg");
    std::vector<CString> names;
    ListLegendBlocks(m_legendPath, names);
    // The list box sorts its entries, so an index in it is not a position in names; later steps
    // read the text back instead.
    for (const CString& name : names) List()->AddString(name);
    if (CWnd* frame = GetDlgItem(IDC_TLZB_FRAME)) {
        CRect r;
        frame->GetWindowRect(&r);
        ScreenToClient(&r);
        // The preview takes the rectangle of the black frame, converted to client coordinates.
        // Without that frame control m_preview stays null, which OnSelectionChange allows for.
        m_preview = std::make_unique<CGsPreviewCtrl>();
        m_preview->Create(_T("预览"), WS_CHILD | WS_VISIBLE, r, this, IDC_TLZB_PREVIEW);
        m_preview->InitGraphics(buildingmodule::Instance(), 1);
        m_preview->ShowWindow(SW_SHOW);
    }
    return TRUE;
}

void CTlZbDlg::ShowCount()
{
    CString text;
    text.Format(_T("当前有(%d)项图例被选中。"), List()->GetSelCount());
    SetDlgItemText(IDC_TLZB_COUNT, text);
}

void CTlZbDlg::OnSelectionChange()
{
    // The caret marks the item last clicked, whether that click selected or deselected it, so the
    // preview follows the click and not the selection.
    const int caret = List()->GetCaretIndex();
    if (caret >= 0 && m_preview) {
        CString name;
        List()->GetText(caret, name);
        if (!name.IsEmpty()) m_preview->ShowLibraryBlock(m_legendPath, name);
    }
    ShowCount();
}

void CTlZbDlg::OnSelectAll()
{
    // SetSel sends no selection-change notification, so the count has to be refreshed by hand here
    // and in the two methods below. The preview stays as it was.
    for (int i = 0; i < List()->GetCount(); ++i) List()->SetSel(i, TRUE);
    ShowCount();
}

void CTlZbDlg::OnClear()
{
    for (int i = 0; i < List()->GetCount(); ++i) List()->SetSel(i, FALSE);
    ShowCount();
}

void CTlZbDlg::OnInvert()
{
    for (int i = 0; i < List()->GetCount(); ++i) List()->SetSel(i, !List()->GetSel(i));
    ShowCount();
}

// Draws the table at a user-given point. From BeginEditorCommand on, each way out has to call
// CompleteEditorCommand, or the dialog would not get control back from the editor.
void CTlZbDlg::OnDraw()
{
    const double s = _ttof(g_Optbook.drawScale);
    if (!UpdateData(TRUE)) return;
    BeginEditorCommand();
    std::vector<CString> names;
    for (int i = 0; i < List()->GetCount(); ++i)
        if (List()->GetSel(i) > 0) {
            CString name;
            List()->GetText(i, name);
            names.push_back(name);
        }
    const int n = static_cast<int>(names.size());
    // Both values must be at least 1: the row count divides by m_columns, and the cell position
    // divides by the row count.
    if (n < 1 || m_columns < 1) {
        AfxMessageBox(n < 1 ? _T("没有选中图例") : _T("表格列数不能小于0"));
        CompleteEditorCommand();
        return;
    }
    ads_point pt;
    if (acedGetPoint(nullptr, _T("\n指定插入点:"), pt) != RTNORM) {
        AfxMessageBox(_T("没有选中图例"));
        CompleteEditorCommand();
        return;
    }
    const AcGePoint3d p(pt[X], pt[Y], pt[Z]);
    const double f = _ttof(m_layoutFactor), h = _ttof(m_frameHeight), t = _ttof(m_labelHeight);
    // Rounds up: 7 legends in 3 columns give 2 full rows plus 1, so 3 rows.
    const int rows = n / m_columns + (n % m_columns ? 1 : 0);
    AcDbObjectIdArray ids;
    AcDbObjectId titleId;
    // Placed at the middle of the full width of m_columns columns, 8 units above the insertion
    // point before scaling.
    AddTableText(AcGePoint3d(p.x + m_columns * 110 * f / 2, p.y + 8, 0), _T("图例表格"), titleId, 12, 1, 1);
    ids.append(titleId);
    acedSetStatusBarProgressMeter(_T("\n正在处理..."), 0, n);
    for (int i = 0; i < n; ++i) {
        acedSetStatusBarProgressMeterPos(i);
        AcDbObjectId blockId;
        InSertBlockFromDwgToCurDb(m_legendPath, names[i], blockId);
        // Cells fill downwards first, then to the right. With 3 rows, i = 4 lands in column 1, row
        // 1: 110 * f to the right and 1.5 * h * f down. Frames are h * f high, so half a frame
        // height stays free between rows.
        const double x0 = p.x + (i / rows) * 110 * f, y0 = p.y - (i % rows) * 1.5 * h * f;
        AcGePoint3dArray corners;
        for (const AcGePoint3d& c :
             {AcGePoint3d(x0, y0, 0), AcGePoint3d(x0, y0 - h * f, 0), AcGePoint3d(x0 + 47, y0 - h * f, 0),
              AcGePoint3d(x0 + 47, y0, 0), AcGePoint3d(x0, y0, 0)})
            corners.append(c);
        AcDb2dPolyline* pFrame = new AcDb2dPolyline(AcDb::k2dSimplePoly, corners);
        pFrame->setDatabaseDefaults();
        AcDbObjectId frameId;
        // The polyline belongs to the database once it has been added; if adding fails it is still
        // owned here and must be deleted.
        if (!AddEntToDb(pFrame, frameId)) delete pFrame;
        ids.append(frameId);
        AcDbObjectId labelId;
        AddTableText(AcGePoint3d(x0 + 47 + 3.6 * f, y0 - h * f / 2, 0), names[i], labelId, t * f, 0, 2);
        // A block that could not be brought into the drawing leaves its frame and label without a
        // symbol, and the loop goes on.
        if (!blockId.isNull()) {
            AcDbObjectId refId;
            // 23.5 is half the frame width of 47, so the insertion point falls on the centre of
            // the frame.
            InsertBlockRef(blockId, refId, AcGePoint3d(x0 + 23.5, y0 - h * f / 2, 0), 1.0, 0.0);
            if (!refId.isNull()) ids.append(refId);
        }
        ids.append(labelId);
    }
    acedRestoreStatusBar();
    if (m_group) makegroup(ids);
    // The layout above ignores the drawing scale, so the collected entities are scaled together
    // here. Using p as the base keeps the table at the picked point; anything not appended to ids
    // would keep its unscaled size.
    ScaleEntities(ids, s, p);
    CompleteEditorCommand();
}

BEGIN_MESSAGE_MAP(CTlZbDlg, CAcUiDialog)
ON_LBN_SELCHANGE(IDC_TLZB_LIST, OnSelectionChange)
ON_BN_CLICKED(IDC_TLZB_ALL, OnSelectAll)
ON_BN_CLICKED(IDC_TLZB_CLEAR, OnClear)
ON_BN_CLICKED(IDC_TLZB_INVERT, OnInvert)
ON_BN_CLICKED(IDC_TLZB_DRAW, OnDraw)
END_MESSAGE_MAP()
