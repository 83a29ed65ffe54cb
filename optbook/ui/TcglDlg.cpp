/*
 * Presents the layer standard as an editable tree and carries the changes to both the
 * configuration file and the open drawing. Opening reads each group into rows whose cells hold all
 * the fields of a key, including columns of zero width that just carry values through. A double
 * click edits the name or picks a colour, and edited names are checked before the cell takes them.
 * OK walks the tree, writes a key and then updates the drawing layer that had the row's original
 * name.
 */
#include "optbook/ui/TcglDlg.h"

#include "base/util/HostWrappers.h"
#include "ed/acedColorDialog.h"
#include "ed/acedads.h"
#include "optbook/core/SettingsText.h"
#include "optbook/store/LayerStandard.h"
#include "optbook/ui/TreeCells.h"
#include "sys/Profile.h"
#include "win/AfxCore.h"

namespace {

const int kLayerList = 1233;
const int kFrame = 2226;
const int kOkButton = 1010;

// The order is fixed: it matches kColumns, and kName to kLocked are the eight stored fields in
// sequence. kOldName comes after them so that it stays out of the written value.
enum Column { kKey, kName, kColour, kLineWidth, kLineType, kOff, kFrozen, kVpDflt, kLocked, kOldName };

struct ColumnSpec {
    const ACHAR* heading;
    int width;
};

const ColumnSpec kColumns[] = {{_T("图层关键字"), 160}, {_T("图层名称"), 100}, {_T("颜色"), 75}, {_T("线宽"), 0},
                               {_T("线型"), 0},         {_T("关闭"), 0},       {_T("冻结"), 0},  {_T("VPDFLT"), 0},
                               {_T("锁定"), 0},         {_T("原始名称"), 0}};

CString Number(int value)
{
    CString text;
    text.Format(_T("%d"), value);
    return text;
}

}  // namespace

CTcglDlg::CTcglDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

BEGIN_MESSAGE_MAP(CTcglDlg, CAcUiDialog)
ON_NOTIFY(NM_DBLCLK, kLayerList, OnDblclkLayerList)
ON_NOTIFY(TVN_ENDLABELEDITW, kLayerList, OnEndEditLayerList)
ON_BN_CLICKED(kOkButton, OnClickOk)
END_MESSAGE_MAP()

BOOL CTcglDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CenterWindow();
    FillLayerList();
    return TRUE;
}

// Sets the text and the background together, so the shade always matches the text that OK will
// store.
void CTcglDlg::SetColourCell(HTREEITEM row, const CString& colorText)
{
    m_layerList.SetItemText(row, colorText, kColour);
    m_layerList.SendMessage(TLM_SETBKCOLOR, TLCELL(row, kColour), CellColourOfText(colorText));
}

void CTcglDlg::FillLayerList()
{
    CreateTreeInFrame(*this, kFrame, kLayerList, 3425, m_layerList);
    for (int c = 0; c < int(sizeof kColumns / sizeof kColumns[0]); ++c)
        m_layerList.InsertColumn(c, kColumns[c].heading, LVCFMT_LEFT, kColumns[c].width);
    m_layerList.SendMessage(TVM_SETEXTENDEDSTYLE, 0, 0x70000);

    CStringArray groups;
    GetLayerGroups(groups);
    for (int g = 0; g < groups.GetSize(); ++g) {
        HTREEITEM groupRow = m_layerList.InsertItem(groups[g]);
        CStringArray keys;
        CArray<LayerParam, LayerParam&> params;
        ReadLayerGroup(groups[g], keys, params);
        for (int k = 0; k < params.GetSize(); ++k) {
            const LayerParam& param = params[k];
            // An empty key marks a value that could not be read. The row then takes its text from
            // keys, which runs parallel to params, and is remembered so that editing and saving
            // pass it by.
            if (param.key.IsEmpty()) {
                m_unreadableRows.insert(m_layerList.InsertItem(keys[k], groupRow));
                continue;
            }
            HTREEITEM row = m_layerList.InsertItem(param.key, groupRow);
            CString width;
            // Three decimals, so 0.25 is shown and later written back as 0.250.
            width.Format(_T("%0.3f"), param.lineWidth);
            m_layerList.SetItemText(row, param.layerName, kName);
            SetColourCell(row, param.colorText);
            m_layerList.SetItemText(row, width, kLineWidth);
            m_layerList.SetItemText(row, param.lineType, kLineType);
            m_layerList.SetItemText(row, Number(param.isOff), kOff);
            m_layerList.SetItemText(row, Number(param.isFrozen), kFrozen);
            m_layerList.SetItemText(row, Number(param.isVpDflt), kVpDflt);
            m_layerList.SetItemText(row, Number(param.isLocked), kLocked);
            // A second copy of the name that editing does not touch. Without it OK could not tell
            // which drawing layer to rename.
            m_layerList.SetItemText(row, param.layerName, kOldName);
        }
    }
}

void CTcglDlg::OnDblclkLayerList(NMHDR* notify, LRESULT*)
{
    const NMTREEVIEWW* tree = reinterpret_cast<const NMTREEVIEWW*>(notify);
    HTREEITEM row = tree->itemNew.hItem;
    const int column = tree->itemNew.cChildren;
    // Group rows have no parent and are skipped, as are clicks outside a row or column and rows
    // without readable fields.
    if (!row || column < 0 || !m_layerList.GetParentItem(row) || m_unreadableRows.count(row)) return;
    if (column == kName) {
        m_layerList.SendMessage(TVM_EDITLABELW, 0x80000000u | kName, reinterpret_cast<LPARAM>(row));
    } else if (column == kColour) {
        AcCmColor color;
        // The cell changes only when the colour dialog is confirmed.
        if (acedSetColorDialogTrueColor(color, false, AcCmColor(),
                                        AcCm::kACITab | AcCm::kTrueColorTab | AcCm::kColorBookTab))
            SetColourCell(row, TextOfColour(color));
    }
}

// A name with a blank, or none, would make the key unreadable in the layer standard: refused, the cell
// keeps its name.
void CTcglDlg::OnEndEditLayerList(NMHDR* notify, LRESULT* result)
{
    const NMTVDISPINFOW* info = reinterpret_cast<const NMTVDISPINFOW*>(notify);
    *result = 0;
    // The text is null when editing was cancelled, and the name is the one column checked here.
    if (!info->item.pszText || info->item.cChildren != kName) return;
    if (!IsStorableLayerName(info->item.pszText)) {
        // A result of 1 rejects the typed text; the 0 set above lets it in.
        AfxMessageBox(_T("图层名不能为空或含有空格"));
        *result = 1;
    }
}

void CTcglDlg::OnClickOk()
{
    CString path;
    GetSoftPath(path);
    path += _T("Sys\\LayerConfig.ini");
    for (HTREEITEM group = m_layerList.GetRootItem(); group; group = m_layerList.GetNextSiblingItem(group)) {
        const CString section = CellText(m_layerList, group, kKey);
        for (HTREEITEM row = m_layerList.GetChildItem(group); row; row = m_layerList.GetNextSiblingItem(row)) {
            if (m_unreadableRows.count(row)) continue;
            CStringArray fields;
            // Collects columns 1 to 8, so fields[0] is the name and the colour, column 2, lands at
            // index 2 - 1 = 1.
            for (int c = kName; c <= kLocked; ++c) fields.Add(CellText(m_layerList, row, c));
            const CString key = CellText(m_layerList, row, kKey);
            if (key.IsEmpty()) continue;
            // The first failed write ends the whole run and closes the dialog. Keys handled before
            // it stay written and their layers stay changed.
            if (!WritePrivateProfileString(section, key, LayerValue(fields), path)) {
                acutPrintf(_T("\n%s: 无法写入"), static_cast<LPCTSTR>(path));
                EndDialog(IDOK);
                return;
            }
            // Comes after the write, so a drawing layer is changed only once its key is stored. It
            // runs for unedited rows too, where the old and new names are equal.
            RenameDrawingLayer(CellText(m_layerList, row, kOldName), fields[0], ColourOfText(fields[kColour - kName]));
        }
    }
    EndDialog(IDOK);
}
