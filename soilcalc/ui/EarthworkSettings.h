#pragma once
// The plain models of the earthwork settings dialogs: the soil balance settings, the volume labels, the
// corner labels' display, and the totals the calculation dialog shows.
#include "sys/CString.h"

// The four soil settings as texts.
struct SoilSettings {
    CString looseFactor = _T("1.0"), compactFactor = _T("1.0"), borrowVolume = _T("0"), spoilVolume = _T("0");

    // False (with the reason) for a factor that is no positive number or a volume that is no number:
    // stored, such a text would make every cut or fill 0.
    bool Valid(CString& reason) const;
};

// 1 when the whole text (blanks around it aside) is a number.
bool IsNumber(const CString& text, double& value);
// False (with the reason) for a label text height that is no positive number ("abc", "-2", "nan", "1e400"):
// the labels would have no height.
bool ValidTextHeight(const CString& text, CString& reason);

// Volume labels: unit index 0 "方", 1 "千方"; decimals 0 … 5.
struct VolumeLabelSettings {
    int unit = 0, decimals = 2;
    CString height = _T("1.5");
};

// Corner labels' display.
struct CornerLabelSettings {
    int showNatural = 1, showDesign = 1, showDifference = 1, decimals = 2;
    CString height = _T("1.5");
};

// What the calculation dialog shows of a region's totals: cut = |cut| − borrow, fill = |fill| − spoil, and
// their difference in percent of the larger.
struct EarthworkBalance {
    double cut = 0, fill = 0, percent = 0;

    static EarthworkBalance Of(double fillTotal, double cutTotal, double borrow, double spoil);
    CString CutText() const;
    CString FillText() const;
    CString PercentText() const;
};
