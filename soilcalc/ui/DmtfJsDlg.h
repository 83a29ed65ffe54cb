#pragma once
// The section method dialog (2055 "断面法土方计算"): the region (combo 209, the drawing's region numbers
// ascending), the formula (combo 2156) and its picture (2161, bitmaps 2052–2054).
#include "ge/AcArray.h"
#include "db/AcDbObjectId.h"
#include "win/AcUiDialog.h"

struct SectionTableChoice {
    int formula = 2;
    AcDbObjectId region;
    int number = 0;
};

class CDmtfJsDlg : public CAcUiDialog {
public:
    enum { IDD = 2055 };
    enum { IDC_REGION = 209, IDC_FORMULA = 2156, IDC_PICTURE = 2161, IDB_FIRST_FORMULA = 2052 };
    CDmtfJsDlg();
    ~CDmtfJsDlg() override;
    static void RegisterTemplate(HINSTANCE module);

    SectionTableChoice m_settings;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnFormulaChange();
    DECLARE_MESSAGE_MAP()

private:
    void ShowFormula(int formula);

    AcDbObjectIdArray m_regions;
    AcArray<int> m_numbers;
    HBITMAP m_bitmaps[3] = {};
};
