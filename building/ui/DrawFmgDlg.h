#pragma once
// The wind rose dialog (2189 "绘制风玫瑰"): name, 16 or 8 directions, drawing factor, and the 16 values of
// the tab shown ("风向频率" or "平均风速"); both series remembered in the value store.
#include <vector>

#include "win/AcUiDialog.h"
#include "win/AfxCtrls.h"

// One direction of one series: degrees counter-clockwise from east, the value as typed, drawn or not.
struct FMGITEM {
    double angle = 0;
    CString value;
    int shown = 1;
};

class CDrawFmgDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    explicit CDrawFmgDlg(CWnd* parent = nullptr);
    CString m_name = _T("上海");
    int m_count = 0;
    CString m_factor = _T("1");
    CString m_values[16];
    int m_firstShow = 1;
    std::vector<FMGITEM> m_frequencies, m_speeds;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnTabChange(NMHDR* header, LRESULT* result);
    afx_msg void OnCountChange();
    DECLARE_MESSAGE_MAP()

private:
    // Whether every one of the 32 direction keys was stored.
    bool LoadStored();
    std::vector<FMGITEM> FromEdits() const;
    void ShowList(const std::vector<FMGITEM>& list);
    void EnableOddDirections();
    CTabCtrl* Tabs();
};

// The edit box of each direction index.
extern const int kRoseEdits[16];
