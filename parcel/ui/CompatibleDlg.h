#pragma once
// The mixed-use dialog (2867 "混合用地"): the first label's land use as the main row, the others under
// "混合代码", each with an editable share; OK gives the composition, the combined code and the mixed list.
#include <vector>

#include "parcel/treelist/TreeListCtrl.h"
#include "parcel/ui/LandUseCodes.h"
#include "win/AcUiDialog.h"

#define IDD_COMPATIBLE 2867
#define IDC_MIXED_FRAME 584
#define IDC_MIXED_LIST 123

class CCompatibleDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    CCompatibleDlg(const std::vector<CString>& codes, CWnd* parent = nullptr);

    CString m_composition, m_combined, m_mixed;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnListClick(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnLabelEdit(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    std::vector<CString> m_codes;
    std::vector<HTREEITEM> m_rows;  // main row, then the mixed rows
    HTREEITEM m_mixedRow = nullptr;
    CTreeListCtrl m_list;
};
