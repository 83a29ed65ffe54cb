#pragma once
// "转换属性块" (263, K37_SXZH): the parcel attribute list (targets, column 0) beside the sample block's tags
// (sources, column 1, chosen from a drop-down list); OK gives the pairs of every row with a target.
#include <utility>
#include <vector>

#include "parcel/treelist/TreeListCtrl.h"
#include "sys/AfxColl.h"
#include "win/AcUiDialog.h"

#define IDD_CVTSXG 263
#define IDC_CS_TREE 123
#define IDC_CS_PLACEHOLDER 584

class CCvtSxgDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    CCvtSxgDlg(const CStringArray& sourceTags, CWnd* parent = nullptr);

    // (source tag, target tag) in row order; an empty source maps an empty text to its target.
    std::vector<std::pair<CString, CString>> m_mapping;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    DECLARE_MESSAGE_MAP()

private:
    CTreeListCtrl m_tree;
    CStringArray m_sources;
};
