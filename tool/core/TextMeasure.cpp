/*
 * Measures text either as one run through a graphics text style or per character through temporary
 * text entities that never enter a drawing.
 */
#include "tool/core/TextMeasure.h"

#include "db/AcDbExtents.h"
#include "db/AcDbGiTextStyle.h"
#include "db/AcDbTexts.h"
#include "gi/AcGiTextStyle.h"

int CountTextChars(const CString& text) { return text.GetLength(); }

double GetStyleTextWidth(AcDbObjectId styleId, double height, const CString& text)
{
    AcGiTextStyle style;
    fromAcDbTextStyle(style, styleId);
    style.setTextSize(height);
    return style.extents(text, Adesk::kTrue, -1, Adesk::kTrue).x;
}

void MeasureTextChars(const CString& text, AcDbObjectId styleId, double height, double widthFactor, CStringArray& chars,
                      AcGeDoubleArray& widths, double& total)
{
    // Only the total is reset; the two arrays are appended to.
    total = 0.0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const CString one = text.Mid(i, 1);
        CString tenfold;
        for (int k = 0; k < 10; ++k) tenfold += one;
        AcDbText probe(AcGePoint3d(0, 0, 0), tenfold, styleId, height, 0.0);
        probe.setWidthFactor(1.0);
        AcDbExtents box;
        double width = 0.0;
        // Ten characters spanning 25 at factor 0.8 give 25 * 0.8 * 0.1 = 2; failed extents leave
        // 0, yet the entry is added so both arrays stay parallel.
        if (probe.getGeomExtents(box) == Acad::eOk) width = (box.maxPoint().x - box.minPoint().x) * widthFactor * 0.1;
        chars.Add(one);
        widths.append(width);
        total += width;
    }
}
