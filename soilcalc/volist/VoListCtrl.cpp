/*
 * Adds a cell cursor and cell editing to a report list. Keys and clicks set m_nCurColumn, scroll
 * it into view and can end in RequestEdit, which notifies the parent and opens nothing itself. The
 * parent may answer with EditSubLabel, whose editor reports back through the same NotifyLabelEdit.
 * The cursor holds a column only: its row is the selected one for editing and the focused one for
 * drawing. In click-edit mode a key turns the drawing of the cursor on and a click turns it off.
 */
#include "soilcalc/volist/VoListCtrl.h"

#include <algorithm>

#include "soilcalc/volist/VoEditRules.h"
#include "soilcalc/volist/VoInPlaceEdit.h"

int CVoListCtrl::ColumnCount()
{
    CHeaderCtrl* header = GetHeaderCtrl();
    return header ? header->GetItemCount() : 0;
}

// Position and index are the same number here, checked against the column count: of 7 columns, 6
// gives 6 and 7 gives -1. That holds while the header keeps its order.
int CVoListCtrl::ColumnOrderOf(int column) { return column >= 0 && column < ColumnCount() ? column : -1; }

int CVoListCtrl::ColumnAt(int position) { return position >= 0 && position < ColumnCount() ? position : -1; }

void CVoListCtrl::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    // The list's own label editing is turned off, so that it does not compete with the cell
    // editor.
    ModifyStyle(LVS_TYPEMASK | LVS_EDITLABELS, LVS_REPORT);
    SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
}

BOOL CVoListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    // The dividers of the columns from the seventh on cannot be dragged.
    if (header->code == HDN_BEGINTRACKW && reinterpret_cast<const NMHEADERW*>(lParam)->iItem >= 6) {
        *result = 1;
        return TRUE;
    }
    return CListCtrl::OnNotify(wParam, lParam, result);
}

void CVoListCtrl::RedrawSelected()
{
    const int row = SelectedRow();
    // Without a repaint the cursor would still show in its former column.
    if (row >= 0) SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(row), row);
}

void CVoListCtrl::RequestEdit()
{
    const int row = SelectedRow(), column = ColumnAt(m_nCurColumn);
    if (row < 0 || column < 0) return;
    NotifyLabelEdit(GetParent(), m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), LVN_BEGINLABELEDITW, row, column,
                    GetItemText(row, column));
}

void CVoListCtrl::NotifyLabelEdit(CWnd* to, HWND list, UINT_PTR id, UINT code, int row, int column, const CString& text)
{
    if (!to) return;
    NMLVDISPINFOW info = {};
    info.hdr.hwndFrom = list;
    info.hdr.idFrom = id;
    info.hdr.code = code;
    info.item.mask = LVIF_TEXT;
    info.item.iItem = row;
    info.item.iSubItem = column;
    // The text is lent for the length of the SendMessage below; a receiver that keeps it has to
    // copy it.
    info.item.pszText = const_cast<LPWSTR>(text.GetString());
    info.item.cchTextMax = text.GetLength();
    to->SendMessage(WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&info));
}

BOOL CVoListCtrl::PreTranslateMessage(MSG* msg)
{
    // Keys typed in the in-place editor can pass through here as well, since MFC offers a message
    // to the parent windows too; the focus test leaves them alone.
    if (msg->message == WM_KEYDOWN && ::GetFocus() == m_hWnd) {
        if (m_bClickEdit) m_bShowCell = true;
        volist::ListKey key = volist::kOther;
        if (msg->wParam == VK_RETURN) key = volist::kEnter;
        if (msg->wParam == VK_LEFT) key = volist::kLeft;
        if (msg->wParam == VK_RIGHT) key = volist::kRight;
        if (msg->wParam == VK_F2) key = volist::kF2;
        const volist::KeyOutcome o = volist::ListKeyOutcome(key, m_nCurColumn, ColumnCount(), SelectedRow() >= 0);
        m_nCurColumn = o.column;
        if (o.scroll) {
            EnsureColumnVisible(ColumnAt(m_nCurColumn));
            RedrawSelected();
        }
        if (o.requestEdit) RequestEdit();
        if (o.consumed) return TRUE;
    }
    return CListCtrl::PreTranslateMessage(msg);
}

int CVoListCtrl::PlaceEditor(CWnd* editor, int row, int position)
{
    if (!EnsureVisible(row, TRUE)) return 0;
    const int column = ColumnAt(position);
    // The editor starts 4 pixels inside the cell, so a column of 4 pixels or less has no room for
    // it.
    if (column < 0 || GetColumnWidth(column) <= 4) return 0;
    CRect rowRect;
    GetItemRect(row, rowRect, LVIR_BOUNDS);
    int left = rowRect.left;
    for (int p = 0; p < position; ++p) left += GetColumnWidth(ColumnAt(p));
    CRect client;
    GetClientRect(client);
    const int width = GetColumnWidth(column);
    // A cell cut off at either side is scrolled by its own offset: at 300, with rowRect.left 0,
    // rowRect.left becomes -300 and the new sum is 0.
    if (left < 0 || left + width > client.right) {
        SendMessage(LVM_SCROLL, static_cast<WPARAM>(left), 0);
        rowRect.left -= left;
        left = rowRect.left;
        for (int p = 0; p < position; ++p) left += GetColumnWidth(ColumnAt(p));
    }
    CRect cell(left + 4, rowRect.top, std::min<int>(left + width + 1, client.right), rowRect.bottom);
    if (editor) editor->MoveWindow(cell);
    return 1;
}

void CVoListCtrl::EnsureColumnVisible(int column)
{
    if (column < 0) return;
    int left = 0;
    const int position = ColumnOrderOf(column);
    for (int p = 0; p < position; ++p) left += GetColumnWidth(ColumnAt(p));
    CRect rowRect, client;
    GetClientRect(client);
    // Widths count from the row's left edge, which goes negative as the list scrolls: with columns
    // of 100 scrolled by 150, column 1 lies at 100 - 150 = -50 and is scrolled back by 50. Without
    // rows the offset counts as 0.
    if (GetItemCount() > 0 && GetItemRect(0, rowRect, LVIR_BOUNDS)) left += rowRect.left;
    if (left < 0 || left + GetColumnWidth(column) > client.right) SendMessage(LVM_SCROLL, static_cast<WPARAM>(left), 0);
}

// The editor owns itself: the returned pointer is good only until it loses the focus. Null means
// that its window could not be made.
CVoInPlaceEdit* CVoListCtrl::EditSubLabel(int row, int column)
{
    const int position = ColumnOrderOf(column);
    CRect none(0, 0, 1, 1);
    CVoInPlaceEdit* editor = new CVoInPlaceEdit(row, column);
    if (!editor->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOHSCROLL | WS_TABSTOP, none, this,
                        IDC_IN_PLACE_EDIT)) {
        delete editor;
        return nullptr;
    }
    PlaceEditor(editor, row, position);
    editor->AutoSize();
    m_strEditText = GetItemText(row, column);
    editor->SetWindowText(m_strEditText);
    editor->SetSel(0, -1);
    return editor;
}

void CVoListCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    LVHITTESTINFO hit = {};
    hit.pt = point;
    SubItemHitTest(&hit);
    const int before = m_nCurColumn;
    // Read before the base handler, which moves the focus to the clicked row.
    const bool hadFocus = hit.iItem >= 0 && (GetItemState(hit.iItem, LVIS_FOCUSED) & LVIS_FOCUSED) != 0;
    if (hit.iItem < 0 || hit.iSubItem < 0) return;
    m_nCurColumn = ColumnOrderOf(hit.iSubItem);
    EnsureColumnVisible(hit.iSubItem);
    if (m_bClickEdit) {
        m_bShowCell = false;
        CListCtrl::OnLButtonDown(flags, point);
        // Comes after the base handler, because RequestEdit works on the selected row and the
        // click has to select it first.
        RequestEdit();
        return;
    }
    CListCtrl::OnLButtonDown(flags, point);
    // Without click-edit, the first click on a cell only moves the cursor and a second one on it
    // asks for editing; column 0 also needs the click on its label.
    if (hadFocus && before == m_nCurColumn && (hit.iSubItem > 0 || (hit.flags & LVHT_ONITEMLABEL))) RequestEdit();
}

void CVoListCtrl::OnLButtonDblClk(UINT flags, CPoint point)
{
    LVHITTESTINFO hit = {};
    hit.pt = point;
    SubItemHitTest(&hit);
    const int before = m_nCurColumn;
    if (hit.iItem < 0 || hit.iSubItem < 0) return;
    m_nCurColumn = ColumnOrderOf(hit.iSubItem);
    EnsureColumnVisible(hit.iSubItem);
    const bool focused = (GetItemState(hit.iItem, LVIS_FOCUSED) & LVIS_FOCUSED) != 0;
    if (focused && before == m_nCurColumn && m_nCurColumn >= 0) RequestEdit();
    CListCtrl::OnLButtonDblClk(flags, point);
}

void CVoListCtrl::OnHScroll(UINT code, UINT pos, CScrollBar* bar)
{
    // Taking the focus closes an open editor before the cells move.
    if (::GetFocus() != m_hWnd) SetFocus();
    CListCtrl::OnHScroll(code, pos, bar);
}

void CVoListCtrl::OnVScroll(UINT code, UINT pos, CScrollBar* bar)
{
    if (::GetFocus() != m_hWnd) SetFocus();
    CListCtrl::OnVScroll(code, pos, bar);
}

void CVoListCtrl::PaintCell(NMLVCUSTOMDRAW* draw)
{
    const int row = static_cast<int>(draw->nmcd.dwItemSpec), column = draw->iSubItem;
    CRect cell;
    // For column 0 the subitem bounds would cover the whole row, so the label rectangle is used.
    if (column == 0) {
        GetItemRect(row, cell, LVIR_LABEL);
    } else {
        CRect item;
        GetItemRect(row, item, LVIR_BOUNDS);
        GetSubItemRect(row, column, LVIR_BOUNDS, cell);
        cell.OffsetRect(item.left, 0);
    }
    CDC* dc = CDC::FromHandle(draw->nmcd.hdc);
    dc->FillSolidRect(cell, GetSysColor(COLOR_BTNFACE));
    CRect text = cell;
    const int space = dc->GetTextExtent(_T(" ")).cx;
    text.DeflateRect(space, 0);
    dc->SetBkMode(TRANSPARENT);
    dc->DrawText(GetItemText(row, column), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    dc->Draw3dRect(cell, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNFACE));
    cell.DeflateRect(1, 1);
    dc->Draw3dRect(cell, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
}

void CVoListCtrl::OnCustomDraw(NMHDR* header, LRESULT* result)
{
    NMLVCUSTOMDRAW* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    *result = CDRF_DODEFAULT;
    if (!m_bShowCell) return;
    const DWORD stage = draw->nmcd.dwDrawStage;
    const int focused = GetNextItem(-1, LVNI_FOCUSED);
    // The list control sends each finer stage only when the stage before asked for it. The answers
    // lead from the list to the focused row, then to the cursor's column and its post-paint, where
    // PaintCell covers the normal drawing.
    if (stage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
    } else if (stage == CDDS_ITEMPREPAINT) {
        if (static_cast<int>(draw->nmcd.dwItemSpec) == focused) *result = CDRF_NOTIFYSUBITEMDRAW;
    } else if (stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
        if (static_cast<int>(draw->nmcd.dwItemSpec) == focused && draw->iSubItem == ColumnAt(m_nCurColumn))
            *result = CDRF_NOTIFYPOSTPAINT;
    } else if (stage == (CDDS_ITEMPOSTPAINT | CDDS_SUBITEM)) {
        if (static_cast<int>(draw->nmcd.dwItemSpec) == focused && draw->iSubItem == ColumnAt(m_nCurColumn)) {
            PaintCell(draw);
            *result = CDRF_SKIPDEFAULT;
        }
    }
}

// NM_CUSTOMDRAW goes to the parent window; the reflection brings it back to the list.
BEGIN_MESSAGE_MAP(CVoListCtrl, CListCtrl)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()
