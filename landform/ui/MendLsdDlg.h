#pragma once
// The spot-height checking dialog (2205 "修改计算"): spots of the variant selected (208), the range they
// should lie in (293 lower, 2012 upper, recounted on every change), the correction of those outside
// (207) by the mode of combo 2035 ("改高程", "删除", "改层"), the elevation query at picked points (210).
#include <vector>

#include "db/AcDbObjectId.h"
#include "win/AcUiDialog.h"

// The accepted range: [lower, upper], or only the lower bound when the upper one lies below it.
struct SpotRange {
    double lower = 0, upper = 0;
    bool Outside(double z) const { return z < lower || z > (upper >= lower ? upper : lower); }
    // "共有%d个离散点,其中%d个离散点不符合要求".
    static CString Status(int count, int outside);
};

class CMendLsdDlg : public CAcUiDialog {
public:
    enum {
        IDD = 2205,
        IDC_LOWER = 293,
        IDC_UPPER = 2012,
        IDC_MODE = 2035,
        IDC_STATUS = 232,
        IDC_SELECT = 208,
        IDC_MEND = 207,
        IDC_QUERY = 210
    };
    explicit CMendLsdDlg(int natural);
    static void RegisterTemplate(HINSTANCE module);

    SpotRange m_range;
    int m_mode = 0;
    CString m_status = _T("共有0个离散点,其中0个不符合要求");

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSelect();
    afx_msg void OnBoundChanged();
    afx_msg void OnModeChanged();
    afx_msg void OnMend();
    afx_msg void OnQuery();
    DECLARE_MESSAGE_MAP()

private:
    // Writes the fields without the edits' change notices recounting from half-written bounds.
    void ShowFields();
    std::vector<AcDbObjectId> OutsideSpots() const;
    // false when the user stopped the corrections.
    bool CorrectElevation(AcDbObjectId id, const CString& format);
    void MoveToLayer(const std::vector<AcDbObjectId>& ids);

    int m_natural;
    // Set until the dialog is filled: the framework's first exchange writes the edits one by one.
    bool m_showing = true;
    std::vector<AcDbObjectId> m_ids;
};
