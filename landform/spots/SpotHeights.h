#pragma once
// Creating spot heights: a POINT on the current layer (the variant's spot layer, made current by the
// caller) whose z is the elevation, with an optional marker circle and an elevation text that the point's
// CLsdDict links.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"

// The label of typed spots and of point files: circle of radius size / 2 on the circle layer, text
// "%0.<decimals>f" of the elevation at (x + r, y + r, z) in the "宋体" style, size high, on the text layer.
struct SpotLabels {
    int text = 0;
    int circle = 0;
    double size = 0;
    CString format;
    CString textLayer;
    CString circleLayer;
    AcDbObjectId style;
};

// "%0.<decimals>f" with the drawing's label decimals (GetBzWs, 3 without a stored value).
CString DrawingLabelFormat();

// The label settings of the variant: makes the text and circle layers when missing, reads the drawing's
// decimals (GetBzWs) and the label size.
SpotLabels PrepareSpotLabels(int natural, int text, int circle);

// A POINT at the position on the current layer; its id, or the null id when it could not be added.
AcDbObjectId AddSpotPoint(const AcGePoint3d& position);
// A single-line text on the layer; the null id when it could not be added.
AcDbObjectId AddLabelText(const AcGePoint3d& position, const CString& text, double height, AcDbObjectId style,
                          const CString& layer);
// A circle in the XY plane on the layer.
void AddLabelCircle(const AcGePoint3d& center, double radius, const CString& layer);
// The point links the text through CLsdDict.
void LinkLabel(AcDbObjectId pointId, AcDbObjectId textId);

// The spot with the label the settings ask for.
AcDbObjectId AddSpotHeight(const AcGePoint3d& position, const SpotLabels& labels);
