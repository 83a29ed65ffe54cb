#pragma once
// The species statistics (228 "树种统计表"): a header row of column switches and one row per species,
// gathered from a selection or the whole drawing, edited, ordered, then drawn as the table.
#include "green/plan/SpeciesRows.h"
#include "parcel/treelist/TreeListCtrl.h"
#include "win/AcUiDialog.h"

class CSztjDlg : public CAcUiDialog {
public:
    enum { IDD = 228 };
    enum {
        IDC_FRAME = 292,
        IDC_LIST = 1233,
        IDC_HATCHES = 245,
        IDC_PAD = 302,
        IDC_SELECT = 201,
        IDC_APPEND = 295,
        IDC_DELETE = 218,
        IDC_UP = 293,
        IDC_DOWN = 294
    };
    CSztjDlg();
    static void RegisterTemplate(HINSTANCE module);

    SpeciesRowArray m_rows;
    CString m_columnFlags;  // eleven "是"/"否" joined by ","
    int m_includeHatches = 0;
    int m_padRows = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnSelect();
    afx_msg void OnAppend();
    afx_msg void OnDelete();
    afx_msg void OnUp();
    afx_msg void OnDown();
    afx_msg void OnListDblClk(NMHDR* header, LRESULT* result);
    afx_msg void OnListEndEdit(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void Collect(int wholeDrawing);
    void ListRow(const SpeciesRow& row);
    void Renumber();
    void SetFlag(int column, bool on);
    void Swap(HTREEITEM a, HTREEITEM b);
    HTREEITEM Row(LPARAM index) const;
    LPARAM RowCount() const;

    CTreeListCtrl m_list;
    HTREEITEM m_header = nullptr;
};
