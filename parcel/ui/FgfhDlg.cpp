/*
 * Shows the blocks of a symbol drawing as icons and places the selected one repeatedly in the
 * current drawing. Opening the dialog reads the drawing into a temporary database and keeps just
 * names and pictures in the list. Inserting goes back to the drawing file by block name, brings
 * the definition into the current database and then runs a drag jig until a drag places nothing.
 * The scale text is loaded from the dialog data on opening and saved again by OnOK.
 */
#include "parcel/ui/FgfhDlg.h"

#include <memory>

#include "base/block/BlockFiles.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "ed/AcApDocManager.h"
#include "parcel/core/NumberText.h"
#include "symbolchooser/jig/AcEdBlockDrag.h"
#include "symbolchooser/library/PreviewDib.h"
#include "sys/Crt.h"
#include "win/CommCtrl.h"
#include "win/Resources.h"

void CFgfhDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_FGFH, L"分规符号", 170, 150);
    // The exit button carries IDOK, so leaving through it runs OnOK, which stores the scale.
    t.controls = {
        win::Control(IDC_FGFH_LIST, WC_LISTVIEW, L"List1",
                     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_ICON | LVS_AUTOARRANGE | LVS_SINGLESEL, 6, 6,
                     158, 110),
        win::LText(IDC_STATIC, L"比例：", 6, 124, 24, 10),
        win::EditText(IDC_FGFH_SCALE, 32, 122, 40, 12),
        win::PushButton(IDC_FGFH_INSERT, L"插入", 80, 122, 40, 14),
        win::PushButton(IDOK, L"退出", 124, 122, 40, 14),
    };
    win::RegisterDialog(module, t);
}

CFgfhDlg::CFgfhDlg(const CString& symbolDrawing, CWnd* parent) : CAcUiDialog(IDD_FGFH, parent), m_drawing(symbolDrawing)
{}

BOOL CFgfhDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CString scale = _T("1.0");
    GetDialogData(_T("比例"), scale);
    SetDlgItemText(IDC_FGFH_SCALE, scale);
    // The list needs its window attached before the calls below, and its image list before
    // ListSymbols adds items that refer to pictures by index.
    m_list.SubclassDlgItem(IDC_FGFH_LIST, this);
    CRect client;
    m_list.GetClientRect(&client);
    m_list.InsertColumn(0, _T("符号"), LVCFMT_LEFT, client.Width() / 2);
    m_images.Create(32, 32, ILC_COLOR24 | ILC_MASK, 0, 4);
    m_list.SetImageList(&m_images, LVSIL_NORMAL);
    m_list.SetImageList(&m_images, LVSIL_SMALL);
    ListSymbols();
    return TRUE;
}

void CFgfhDlg::ListSymbols()
{
    AcApDocument* pDoc = acDocManager->curDocument();
    const bool locked = pDoc && acDocManager->lockDocument(pDoc, AcAp::kWrite) == Acad::eOk;
    // The first argument, false, leaves the database empty, as readDwgFile requires; the second
    // keeps it unattached to a document. It is destroyed on return, so nothing kept may point into
    // it.
    auto db = std::make_unique<AcDbDatabase>(false, true);
    if (db->readDwgFile(m_drawing) == Acad::eOk) {
        AcDbBlockTable* pTable = nullptr;
        if (db->getBlockTable(pTable, AcDb::kForRead) == Acad::eOk) {
            AcDbBlockTableIterator* pIter = nullptr;
            pTable->newIterator(pIter);
            for (; pIter && !pIter->done(); pIter->step()) {
                AcDbBlockTableRecord* pBlock = nullptr;
                if (pIter->getRecord(pBlock, AcDb::kForRead) != Acad::eOk) continue;
                AcDbBlockTableRecord::PreviewIcon icon;
                const ACHAR* name = nullptr;
                pBlock->getName(name);
                // The name is copied while the record is open, because getName hands out a pointer
                // to the record's own text.
                const CString blockName(name);
                const bool hasIcon = pBlock->hasPreviewIcon() && pBlock->getPreviewIcon(icon) == Acad::eOk;
                pBlock->close();
                if (!hasIcon) continue;
                const int image = AddPreviewPicture(m_images, icon, false);
                // The label is the exact block name, which SelectedSymbol later reads back as the
                // key for the import.
                if (image >= 0) m_list.InsertItem(m_list.GetItemCount(), blockName, image);
            }
            // The caller owns the iterator that newIterator creates.
            delete pIter;
            pTable->close();
        }
    }
    if (locked) acDocManager->unlockDocument(pDoc);
}

CString CFgfhDlg::SelectedSymbol()
{
    const int item = m_list.GetNextItem(-1, LVNI_SELECTED);
    return item < 0 ? CString() : m_list.GetItemText(item, 0);
}

void CFgfhDlg::OnInsert()
{
    const CString name = SelectedSymbol();
    if (name.IsEmpty()) return;
    AcDbObjectId blockId;
    // A null id afterwards is the sign that the definition did not arrive, and nothing is placed
    // then.
    InSertBlockFromDwgToCurDb(m_drawing, name, blockId);
    if (blockId.isNull()) return;
    CString scaleText;
    GetDlgItemText(IDC_FGFH_SCALE, scaleText);
    const CString refusal = NonFiniteRefusal(_T("比例"), scaleText);
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        return;
    }
    // The field multiplies the drawing scale; 1.0 inserts at the drawing scale.
    double factor = _tstof(scaleText);
    // Text that is not a number reads as 0 and so falls back to 1.0, as do negative values. With a
    // drawing scale of 500, a field of 2 gives 1000, and "abc" gives 500.
    if (factor <= 0.0) factor = 1.0;
    const double scale = _tstof(g_Optbook.drawScale) * factor;
    // Hands control from the dialog to the drawing editor. It must be paired with
    // CompleteEditorCommand, so the early returns all stand before it and the loop is left by
    // break.
    BeginEditorCommand();
    while (true) {
        AcDbObjectId placed;
        {
            // The jig holds its reference until it goes.
            AcEdBlockDrag drag(blockId, AcGePoint3d(0, 0, 0), scale, 0.0, 0);
            // The inner block destroys the jig before the new reference is opened for writing;
            // while the jig still held it, that open would fail.
            drag.doIt();
            if (drag.appended) placed = drag.appendedId;
        }
        if (placed.isNull()) break;
        AcDbBlockReference* pRef = nullptr;
        if (acdbOpenObject(pRef, placed, AcDb::kForWrite) == Acad::eOk) {
            // X and Y take the computed scale, while Z stays at 1.0.
            pRef->setScaleFactors(AcGeScale3d(scale, scale, 1.0));
            pRef->close();
        }
    }
    CompleteEditorCommand();
}

void CFgfhDlg::OnListDblClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    OnInsert();
}

void CFgfhDlg::OnOK()
{
    CString scale;
    GetDlgItemText(IDC_FGFH_SCALE, scale);
    SetDialogData(_T("比例"), scale);
    CAcUiDialog::OnOK();
}

BEGIN_MESSAGE_MAP(CFgfhDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_FGFH_INSERT, OnInsert)
ON_NOTIFY(NM_DBLCLK, IDC_FGFH_LIST, OnListDblClick)
END_MESSAGE_MAP()
