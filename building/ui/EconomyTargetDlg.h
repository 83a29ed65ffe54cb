#pragma once
// The indicator dialog (206 "经济指标表"): the sixteen rows in a tree-list (项目, 单位, 数量, 备注; 数量 and
// 备注 edited in place), "测量面积" for rows 0 and 1, "更新数据" for the derived rows, and "绘制表格", which
// draws the table at a picked point and keeps the dialog open.
#include <vector>

#include "building/core/Indicators.h"
#include "db/AcDbObjectId.h"
#include "parcel/treelist/TreeListCtrl.h"
#include "win/AcUiDialog.h"

class CEconomyTargetDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    CEconomyTargetDlg(AcDbObjectId boundaryId, double siteArea);

    std::vector<JJZBITEM> m_rows;
    CTreeListCtrl m_list;
    double m_siteArea;
    AcDbObjectId m_boundaryId;

    // The quantity column as the control holds it.
    std::vector<CString> Quantities() const;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnMeasure();
    afx_msg void OnUpdateFigures();
    afx_msg void OnDrawTable();
    afx_msg void OnListDblClk(NMHDR* header, LRESULT* result);
    afx_msg void OnLabelEdit(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    HTREEITEM Row(int index) const;
};
