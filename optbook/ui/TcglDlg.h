#pragma once
// Dialog 4030 "图层管理": the layer standard as a tree (one row per group, one per key), where the name and
// the colour of a configured layer can be changed; OK writes every key back and renames and recolours the
// drawing's layer of the old name.
#include <set>

#include "parcel/treelist/TreeListCtrl.h"
#include "win/AcUiDialog.h"

class CTcglDlg : public CAcUiDialog {
public:
    enum { IDD = 4030 };
    explicit CTcglDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void FillLayerList();
    afx_msg void OnDblclkLayerList(NMHDR* notify, LRESULT* result);
    afx_msg void OnEndEditLayerList(NMHDR* notify, LRESULT* result);
    afx_msg void OnClickOk();
    DECLARE_MESSAGE_MAP()

private:
    void SetColourCell(HTREEITEM row, const CString& colorText);

    CTreeListCtrl m_layerList;
    // Keys whose value does not have the eight fields: shown by their key, neither edited nor written.
    std::set<HTREEITEM> m_unreadableRows;
};
