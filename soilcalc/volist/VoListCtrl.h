#pragma once
// A report-view list with a cell cursor: the keyboard moves between the columns of the selected row, and the
// list asks its parent to edit a cell (LVN_BEGINLABELEDITW with row and column); the parent decides and calls
// EditSubLabel, whose editor reports the result (LVN_ENDLABELEDITW).
#include "win/afxcmn.h"

class CVoInPlaceEdit;

class CVoListCtrl : public CListCtrl {
public:
    enum { IDC_IN_PLACE_EDIT = 77129 };

    int m_nCurColumn = -1;     // display position of the cell cursor, −1 none
    CString m_strEditText;     // the cell's text when the last editor was made
    bool m_bShowCell = false;  // the cell cursor is drawn
    bool m_bClickEdit = true;  // a click on a cell asks for editing at once

    CVoInPlaceEdit* EditSubLabel(int row, int column);
    // Places the editor over the cell of the row at the display position: 0 when it cannot be shown.
    int PlaceEditor(CWnd* editor, int row, int position);
    void EnsureColumnVisible(int column);
    // The display position of the column index, −1 when absent.
    int ColumnOrderOf(int column);

    // A label-edit notification (LVN_BEGINLABELEDITW / LVN_ENDLABELEDITW) from the list's window with the id,
    // for the cell and its text, sent to the window.
    static void NotifyLabelEdit(CWnd* to, HWND list, UINT_PTR id, UINT code, int row, int column, const CString& text);

    void PreSubclassWindow() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    int ColumnCount();
    // The column index at a display position.
    int ColumnAt(int position);
    void RequestEdit();
    void RedrawSelected();
    int SelectedRow() const { return GetNextItem(-1, LVNI_SELECTED); }
    void PaintCell(NMLVCUSTOMDRAW* draw);
};
