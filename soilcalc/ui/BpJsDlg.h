#pragma once
// The slope dialog (2037 "边坡计算"): the level table (list 2159: 级数, 坡度, 高度, 宽度; intermediate levels with
// height and width, the last with the final slope; "--" cells cannot be edited), the results 2057 / 2017 and
// the buttons 添加, 删除, 计算, 退出.
#include <vector>

#include "soilcalc/core/SlopeGeometry.h"
#include "soilcalc/volist/VoListCtrl.h"
#include "win/AcUiDialog.h"

class CVoInPlaceEdit;

// The table as the dialog holds it, one row of four texts per level.
struct SlopeTable {
    std::vector<std::vector<CString>> rows = {{_T("1"), _T("--"), _T("-1.0"), _T("1.0")},
                                              {_T("2"), _T("0.25"), _T("--"), _T("--")}};
    void Add();     // a new level before the last
    void Remove();  // the level before the last, when there is one
    // The levels, or the refusal's message.
    CString Levels(std::vector<SlopeLevel>& levels) const;
    static bool Editable(int column, const CString& text) { return column > 0 && text != _T("--"); }
};

class CBpJsDlg : public CAcUiDialog {
public:
    enum {
        IDD = 2037,
        IDC_LEVELS = 2159,
        IDC_FILL = 2057,
        IDC_CUT = 2017,
        IDC_ADD = 2013,
        IDC_REMOVE = 2014,
        IDC_COMPUTE = 208
    };
    CBpJsDlg();
    static void RegisterTemplate(HINSTANCE module);

    SlopeTable m_table;
    CString m_fill = _T("0.0"), m_cut = _T("0.0");

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnAdd();
    afx_msg void OnRemove();
    afx_msg void OnCompute();
    afx_msg void OnBeginEdit(NMHDR* header, LRESULT* result);
    afx_msg void OnEndEdit(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void ShowTable();

    CVoListCtrl m_list;
    CVoInPlaceEdit* m_editor = nullptr;
    int m_editRow = -1, m_editColumn = -1;
};
