#pragma once
// The modeless generation palette (2401 "地块生成"): the next parcel's land use, indicator style, label
// height and fills, the land-use kinds in a tree list, and buttons that store those values in g_Optbook and
// send the command that does the work ("draw", "slt", "pointslt", "tcbj", "bjcvt", "xgxz", "dkbz"). It keeps
// the keyboard while the mouse is over it.
#include "parcel/treelist/TreeListCtrl.h"
#include "win/AcUiDialog.h"

#define IDD_COMPONENTINSERT 2401
#define IDC_PAL_CODE 578
#define IDC_PAL_STYLE 579
#define IDC_PAL_CHOOSESTYLE 520
#define IDC_PAL_HEIGHT 253
#define IDC_PAL_SOLID 324
#define IDC_PAL_PATTERN 325
#define IDC_PAL_AUTOLABEL 580
#define IDC_PAL_KINDS 123
#define IDC_PAL_DRAW 217
#define IDC_PAL_POINT 218
#define IDC_PAL_SELECT 219
#define IDC_PAL_HATCHES 581
#define IDC_PAL_BOUNDARIES 582
#define IDC_PAL_MODIFY 585
#define IDC_PAL_INSERT 586
#define IDC_PAL_EXIT 220

class CComponentInsertDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    CComponentInsertDlg();

    // The fields anew from the palette's code and g_Optbook.
    void ShowValues() { UpdateData(FALSE); }
    // The land-use tree anew from kindHatches (after the settings dialog changed the scheme).
    void RefillKinds() { FillKinds(); }

    CString m_code = _T("R");
    BOOL m_solid = TRUE;
    BOOL m_pattern = FALSE;
    BOOL m_autoLabel = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnChooseStyle();
    afx_msg void OnDraw();
    afx_msg void OnSelect();
    afx_msg void OnPoint();
    afx_msg void OnHatches();
    afx_msg void OnBoundaries();
    afx_msg void OnModify();
    afx_msg void OnInsert();
    afx_msg void OnExit();
    afx_msg void OnKindClick(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnKindDblClick(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void FillKinds();
    // The fields into the palette's values and g_Optbook; the code and fills into g_Optbook too.
    bool TakeFields();
    void Send(const wchar_t* command, bool toDrawing);
    CString KindAtFocus();

    CMyTreeListCtrl m_kinds;
    CImageList m_images;
};
