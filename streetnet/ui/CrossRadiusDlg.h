#pragma once
// CCrossRadiusDlg (dialog 243 "道路交叉半径设置"): the junction-radius matrix of RoadConfig.xls in an editable
// grid; "默认参数" reloads it from the sheet "default", "确定" writes it to the sheet "new" and to the settings
// table of corner radii.
#include "streetnet/ui/CrossRadiusTable.h"
#include "win/AcUiDialog.h"
#include "win/GridCtrl.h"

constexpr UINT IDD_CROSSRADIUS = 243;
constexpr int IDC_CROSSRADIUS_DEFAULTS = 565;
constexpr int IDC_CROSSRADIUS_GRID = 566;

class CCrossRadiusDlg : public CAcUiDialog {
public:
    explicit CCrossRadiusDlg(CWnd* parent = nullptr);

    CGridCtrl m_grid;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDefaults();
    DECLARE_MESSAGE_MAP()

private:
    void LoadSheet(const CString& sheetName);
    RadiusMatrix GridTexts() const;
};

// The dialog template, registered under the module (the application frame calls it at load).
void RegisterCrossRadiusResources(HINSTANCE module);

// K37_JCSZ.
void cmdIntersectionRadiusSettings();
