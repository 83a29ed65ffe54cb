#pragma once
// The label settings dialogs: volume labels (2033 "土方标注设置": unit, precision, text height; stored on
// both buttons) and the corner labels' display (201 "标注显示控制": three switches, precision, text
// height; stored on OK). Both keep their values in the dialog data store.
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/ui/EarthworkSettings.h"
#include "win/AcUiDialog.h"

class CTfBzDlg : public CAcUiDialog {
public:
    enum { IDD = 2033 };
    enum { IDC_UNIT = 2109, IDC_PRECISION = 2110, IDC_HEIGHT = 2111 };
    CTfBzDlg();
    static void RegisterTemplate(HINSTANCE module);

    VolumeLabelSettings m_settings;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void Store();
};

class CDimShowDlg : public CAcUiDialog {
public:
    enum { IDD = 201 };
    enum { IDC_NATURAL = 202, IDC_DESIGN = 224, IDC_DIFFERENCE = 562, IDC_PRECISION = 203, IDC_HEIGHT = 2165 };
    CDimShowDlg();
    static void RegisterTemplate(HINSTANCE module);

    CornerLabelSettings m_settings;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// Runs the settings dialog modally with the module's resources: true with its values after OK.
template <class Dialog, class Settings>
bool RunSettingsDialog(Settings& settings)
{
    soilcalcmodule::ResourceScope resources;
    Dialog::RegisterTemplate(soilcalcmodule::Instance());
    Dialog dialog;
    if (dialog.DoModal() != IDOK) return false;
    settings = dialog.m_settings;
    return true;
}
