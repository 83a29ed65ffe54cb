#pragma once
// The lawn layout (200 "草坪布置"): a density on a slider, holes and the boundary's fate by check box, and
// three ways to the region: lines around a picked point, a closed curve, or a drawn outline.
#include "db/AcDbObjectId.h"
#include "win/AcUiDialog.h"
#include "win/afxcmn.h"

class CCpbzDlg : public CAcUiDialog {
public:
    enum { IDD = 200 };
    enum {
        IDC_FROM_LINES = 200,
        IDC_FROM_CURVE = 201,
        IDC_FROM_DRAWING = 202,
        IDC_SLIDER = 204,
        IDC_INNER = 205,
        IDC_ERASE_BOUNDARY = 206,
        IDC_PICTURE = 208,
        IDB_DENSITY = 201
    };
    explicit CCpbzDlg(CWnd* parent = nullptr);
    static void RegisterTemplate(HINSTANCE module);

    int m_hasInner = 0;
    int m_eraseBoundary = 0;
    int m_position = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnFromLines();
    afx_msg void OnFromCurve();
    afx_msg void OnFromDrawing();
    DECLARE_MESSAGE_MAP()

private:
    void ShowDensityPicture();
    // The holes the user selects or draws; false when the selection failed (the region has none then).
    void AskInnerContours(AcDbObjectIdArray& inner);
    // Fills the boundary (and its holes), erases it when asked, and closes the dialog.
    void FillAndClose(AcDbObjectId boundary, const AcDbObjectIdArray& inner);
    void Density(double& d0, double& inc) const;

    CSliderCtrl m_slider;
};

// K37_TCCP: the lawn dialog on the lawn layer.
void cmdLawnLayout();
