#pragma once
// The terrain surface dialog (2027 "地形曲面"): horizontal and vertical grid spacing (223, 2015, enabled for
// the grid type only), surface scale (2016), type (2125 triangles, 2126 grid). OK refuses a spacing or
// scale not above 0 and keeps the four values in the dialog data ("横距", "纵距", "比例", "类型").
#include "win/AcUiDialog.h"

struct DxqmFields {
    CString horizontal = _T("20"), vertical = _T("20"), scale = _T("5.0");
    int type = 1;  // 1 triangle surface, 0 grid surface
    // False with the reason when a value the type uses is not above 0.
    bool Check(CString& reason) const;
};

class CDxqmDlg : public CAcUiDialog {
public:
    enum {
        IDD = 2027,
        IDC_HORIZONTAL = 223,
        IDC_VERTICAL = 2015,
        IDC_SCALE = 2016,
        IDC_TRIANGLES = 2125,
        IDC_GRID = 2126
    };
    CDxqmDlg();
    static void RegisterTemplate(HINSTANCE module);

    DxqmFields m_fields;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnTriangles();
    afx_msg void OnGrid();
    DECLARE_MESSAGE_MAP()

private:
    void SetType(int type);
};
