#pragma once
// The building list dialog (2191 "建筑一览表", a plain dialog): row and text heights, area precision, table
// type, and per column a switch and a width; at start it lists the site's buildings, ordered by number, as
// one text list per column.
#include <vector>

#include "building/core/BuildingList.h"
#include "db/AcDbObjectId.h"
#include "win/afxwin.h"

class CJzTableDlg : public CDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    CJzTableDlg();

    CString m_rowHeight = _T("8");
    CString m_textHeight = _T("2.5");
    CString m_titleHeight = _T("3");
    int m_precision = 3;  // decimals
    int m_tableType = 0;
    int m_show[kListColumns] = {};
    CString m_width[kListColumns];
    // Entry k of every list belongs to the k-th listed building.
    std::vector<CString> m_lists[kListColumns];

    // Outline polylines on the outline layer carrying a building record, in selection order, then ordered
    // by number.
    static void CollectListedBuildings(AcDbObjectIdArray& ids);
    static void SortBuildingsByNumber(AcDbObjectIdArray& ids);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnTableType();
    DECLARE_MESSAGE_MAP()

private:
    void ApplyTableType();
};

// The check box and width edit of each column.
extern const int kListShowIds[kListColumns];
extern const int kListWidthIds[kListColumns];

// The picture dialog of table styles (4219 "建筑一览表"): nine frames showing the style pictures; a left
// click records the one under the cursor (1-9, -1 for none). Nothing uses the choice.
class CJzTblDlg : public CDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    CJzTblDlg();
    int m_chosen = -1;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CBitmap m_pictures[9];
};
extern const int kTableStyleFrames[9];
// The picture resources the frames show, in the same order.
extern const int kTableStylePictures[9];
