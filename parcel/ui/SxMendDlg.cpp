/*
 * Edits the attributes of several parcel labels in one grid and writes them back on OK. The
 * constructor takes the labels and tags, OnInitDialog reads each label's values into a row, and
 * OnOK walks the same rows back to the drawing. This rests on one rule: label i of m_labels
 * belongs to grid row i + 1, below the heading. BatchEditModel supplies the headings, the shaded
 * columns and the values to write.
 */
#include "parcel/ui/SxMendDlg.h"

#include "base/block/BlockAttributes.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "parcel/graph/ParcelFill.h"
#include "parcel/ui/SettingsDialogIds.h"
#include "win/Resources.h"

namespace {

const UINT kCellFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

// Gives an empty text if the object cannot be opened. A 64-bit handle has at most 16 hexadecimal
// digits, so 20 characters also hold the terminator.
CString HandleText(AcDbObjectId id)
{
    AcDbObject* pObj = nullptr;
    if (acdbOpenObject(pObj, id, AcDb::kForRead) != Acad::eOk) return CString();
    AcDbHandle handle;
    pObj->getAcDbHandle(handle);
    pObj->close();
    ACHAR text[20] = {0};
    handle.getIntoAsciiBuffer(text);
    return text;
}

}  // namespace

void CSxMendDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_SXMEND, L"属性编辑", 400, 240, {}, win::kDialogStyle | WS_THICKFRAME);
    t.controls = {
        win::Control(IDC_GRID, L"MFCGridCtrl", L"", WS_BORDER | WS_TABSTOP, 6, 6, 388, 206),
        win::DefPushButton(IDOK, L"确定", 133, 220, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 266, 220, 50, 14),
    };
    win::RegisterDialog(module, t);
}

CSxMendDlg::CSxMendDlg(const AcDbObjectIdArray& labels, const CStringArray& tags, CWnd* parent)
    : CAcUiDialog(IDD_SXMEND, parent), m_labels(labels), m_model(tags, g_Optbook.landAreaField, g_Optbook.mixedUseField)
{
    // CStringArray has no copy constructor, so the tags are copied here and not in the initialiser
    // list.
    m_tags.Copy(tags);
}

void CSxMendDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_GridControl(pDX, IDC_GRID, m_grid);
}

BOOL CSxMendDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    const std::vector<CString> heading = m_model.Heading();
    const int columns = int(heading.size());
    // Sized for all labels first; after the loop it is cut down to those that could be opened.
    m_grid.SetRowCount(m_labels.length() + 1);
    m_grid.SetColumnCount(columns);
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(1);
    m_grid.SetEditable(TRUE);
    for (int c = 0; c < columns; ++c) {
        m_grid.SetItemText(0, c, heading[size_t(c)]);
        m_grid.SetColumnWidth(c, BatchEditModel::kColumnWidth);
    }
    AcDbObjectIdArray shown;
    for (int i = 0; i < m_labels.length(); ++i) {
        AcDbBlockReference* pRef = nullptr;
        if (acdbOpenObject(pRef, m_labels[i], AcDb::kForRead) != Acad::eOk) continue;
        CStringArray values;
        GetAttValuesByTags(pRef, m_tags, values);
        pRef->close();
        // Appended before the cells are filled, so the new length is the row number. If the second
        // of three labels fails to open, the third lands in row 2 and the grid ends with three
        // rows, heading included.
        shown.append(m_labels[i]);
        const std::vector<CString> row = BatchEditModel::Row(HandleText(m_labels[i]), values);
        for (int c = 0; c < columns && c < int(row.size()); ++c) m_grid.SetItemText(shown.length(), c, row[size_t(c)]);
    }
    m_labels = shown;
    m_grid.SetRowCount(m_labels.length() + 1);
    for (int r = 0; r < m_grid.GetRowCount(); ++r) {
        m_grid.SetRowHeight(r, BatchEditModel::kRowHeight);
        for (int c = 0; c < columns; ++c) {
            m_grid.SetItemFormat(r, c, kCellFormat);
            if (r > 0 && m_model.IsShaded(c)) m_grid.SetItemBkColour(r, c, BatchEditModel::kShade);
        }
    }
    CRect client;
    GetClientRect(&client);
    Place(client.Width(), client.Height());
    return TRUE;
}

void CSxMendDlg::Place(int cx, int cy)
{
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    // WM_SIZE can arrive before the grid is bound to its control; there is nothing to place then.
    if (!m_grid.m_hWnd || !ok || !cancel) return;
    CRect okRect, cancelRect;
    ok->GetWindowRect(&okRect);
    cancel->GetWindowRect(&cancelRect);
    const BatchEditLayout l =
        LayOutBatchEdit(cx, cy, SIZE{okRect.Width(), okRect.Height()}, SIZE{cancelRect.Width(), cancelRect.Height()});
    m_grid.MoveWindow(&l.grid);
    ok->MoveWindow(&l.ok);
    cancel->MoveWindow(&l.cancel);
}

void CSxMendDlg::OnSize(UINT type, int cx, int cy)
{
    CAcUiDialog::OnSize(type, cx, cy);
    Place(cx, cy);
}

void CSxMendDlg::OnOK()
{
    // Commits the cell still being edited; otherwise its new text could be missing from the rows
    // read below.
    m_grid.EndEditing(TRUE);
    for (int i = 0; i < m_labels.length(); ++i) {
        std::vector<CString> row;
        // Column 0 is the handle, so 5 tags mean columns 0 to 5, hence the <=.
        for (int c = 0; c <= m_tags.GetSize(); ++c) row.push_back(m_grid.GetItemText(i + 1, c));
        CStringArray tags, values;
        m_model.WrittenValues(row, tags, values);
        MendAttDef(m_labels[i], tags, values);
        // Comes after the attributes are written, so that the fill can follow the new values.
        ApplyParcelFill(m_labels[i]);
    }
    CAcUiDialog::OnOK();
}

BEGIN_MESSAGE_MAP(CSxMendDlg, CAcUiDialog)
ON_WM_SIZE()
END_MESSAGE_MAP()
