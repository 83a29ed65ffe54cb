#pragma once
// A text style as the drawing primitives see it: font names, size, width factor and obliquing angle,
// with extents from the host's one text metrics model (AcGiTextMetrics.h).
#include "gi/AcGi.h"
#include "ge/AcGePoint.h"
#include <string>

class AcGiTextStyle {
public:
    AcGiTextStyle() = default;
    AcGiTextStyle(const ACHAR* fontName, const ACHAR* bigFontName, double textSize, double xScale, double obliqueAngle,
                  double trackPercent = 1.0);

    void setFileName(const ACHAR* fontName) { m_fileName = fontName ? fontName : L""; }
    void setBigFontFileName(const ACHAR* bigFontName) { m_bigFontFileName = bigFontName ? bigFontName : L""; }
    void setTextSize(double size) { m_textSize = size; }
    void setXScale(double xScale) { m_xScale = xScale; }
    void setObliquingAngle(double angle) { m_obliquingAngle = angle; }
    void setTrackingPercent(double percent) { m_trackingPercent = percent; }
    void setStyleName(const ACHAR* name) { m_styleName = name ? name : L""; }

    const ACHAR* fileName() const { return m_fileName.c_str(); }
    const ACHAR* bigFontFileName() const { return m_bigFontFileName.c_str(); }
    const ACHAR* styleName() const { return m_styleName.c_str(); }
    double textSize() const { return m_textSize; }
    double xScale() const { return m_xScale; }
    double obliquingAngle() const { return m_obliquingAngle; }
    double trackingPercent() const { return m_trackingPercent; }

    // Box of the text (length -1: to the terminator) with its baseline start at the origin.
    AcGePoint2d extents(const ACHAR* pStr, Adesk::Boolean penups, int len, Adesk::Boolean raw) const;

private:
    std::wstring m_fileName = L"txt";
    std::wstring m_bigFontFileName;
    std::wstring m_styleName = L"Standard";
    double m_textSize = 2.5;
    double m_xScale = 1.0;
    double m_obliquingAngle = 0.0;
    double m_trackingPercent = 1.0;
};
