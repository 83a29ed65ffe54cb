#pragma once
// The parcel attribute dialog (5639 "地块属性编辑"): the label's rows whose attribute-list entry has a
// non-zero flag, in a tree list over frame 571; the land use chosen from the code tree (with its default
// indicators), other values edited in place, the mixed-use composition spread over land and floor area;
// "自动更新填充" 324 kept under the dialog-data key "填充".
#include <vector>

#include "parcel/treelist/TreeListCtrl.h"
#include "parcel/ui/ParcelAttModel.h"
#include "win/AcUiDialog.h"

#define IDD_PARCELATT 5639
#define IDC_ATT_FRAME 571
#define IDC_ATT_LIST 123
#define IDC_ATT_REFILL 324

class CParcelAttDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    CParcelAttDlg(const std::vector<ParcelAtt>& rows, CWnd* parent = nullptr);

    std::vector<ParcelAtt> m_rows;  // after OK: the shown rows with their values
    BOOL m_refill = TRUE;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnListClick(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnBeginEdit(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnEndEdit(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    CString Value(HTREEITEM item) const;
    void SetValue(HTREEITEM item, const CString& value);
    void RemoveChildren(HTREEITEM item);
    void Rebuild(int mode);
    void ChooseLandUse();

    CTreeListCtrl m_list;
    std::vector<HTREEITEM> m_items;
    HTREEITEM m_landUse = nullptr, m_mixed = nullptr, m_landArea = nullptr, m_floorArea = nullptr,
              m_composition = nullptr;
};
