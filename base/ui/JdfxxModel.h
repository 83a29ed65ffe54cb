#pragma once
// The parameters of the next analysis line as the parameter dialog ("景观分析线", 2130) holds them: list
// indices, check boxes, colour indices and the texts of the edits, as typed. The dialog drives this model;
// the commands and SetDataByDialog read it. It lives while base is loaded and is not saved.
#include "base/BaseExport.h"
#include "sys/CString.h"

class AsdkCurveText;

struct CJdfxxModel {
    int xdType = 0;                // 250 "线段类型"
    int jtShowType = 3;            // 251 "箭头显示"
    int jtType = 0;                // 252 "箭头类型"
    CString width = _T("6");       // 236
    CString length1 = _T("4");     // 239
    CString dist = _T("3");        // 238
    CString length2 = _T("2");     // 241
    CString lineWidth = _T("0");   // 237
    CString yyLength = _T("0.8");  // 240
    int hatch = 1;                 // 245
    short hatchColorIndex = 4;     // 264
    int hatchYy = 1;               // 247
    short hatchYyColorIndex = 2;   // 265
    CString angle = _T("0");       // 248 "阴影方向", degrees

    // Every parameter but the scale; a text that is no number gives 0.
    void ApplyTo(AsdkCurveText& line) const;
    // The analysis line's parameters, lengths and angle with one decimal.
    void LoadFrom(const AsdkCurveText& line);
    // Fill colour while filling; shadow colour and direction while shadows are on.
    bool FillColourEnabled() const { return hatch != 0; }
    bool ShadowControlsEnabled() const { return hatchYy != 0; }
};

// base's one model.
BASE_EXPORT CJdfxxModel& JdfxxModel();
