#pragma once
// Species definition (229 "树种定义"): the species of a selection in a list, block name and species name,
// the species name edited in place; 查询 finds a picked tree's row; 确定 names the changed blocks.
#include "green/plan/SpeciesRows.h"
#include "soilcalc/volist/VoListCtrl.h"
#include "win/AcUiDialog.h"

class CSzdyDlg : public CAcUiDialog {
public:
    enum { IDD = 229 };
    enum { IDC_LIST = 234, IDC_QUERY = 235 };
    explicit CSzdyDlg(SpeciesRowArray& rows);
    static void RegisterTemplate(HINSTANCE module);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    afx_msg void OnBeginEdit(NMHDR* header, LRESULT* result);
    afx_msg void OnEndEdit(NMHDR* header, LRESULT* result);
    afx_msg void OnQuery();
    DECLARE_MESSAGE_MAP()

private:
    SpeciesRowArray& m_rows;
    AcDbObjectIdArray m_records;
    CVoListCtrl m_list;
    CWnd* m_editor = nullptr;
};
