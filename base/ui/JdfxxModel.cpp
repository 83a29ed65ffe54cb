/*
 * Carries the dialog's parameters to and from an analysis line, with one static model shared by
 * the callers. ApplyTo parses the stored texts into numbers, and LoadFrom formats the line's
 * numbers back into texts for the edits.
 */
#include "base/ui/JdfxxModel.h"

#include "base/entities/AsdkCurveText.h"
#include "sys/Crt.h"

namespace {

CString oneDecimal(double value)
{
    CString text;
    // The text is rounded, so a length does not survive a round trip exactly: 0.84 loads as 0.8,
    // and ApplyTo then sets 0.8 on the next line.
    text.Format(_T("%0.1f"), value);
    return text;
}

}  // namespace

CJdfxxModel& JdfxxModel()
{
    static CJdfxxModel model;
    return model;
}

void CJdfxxModel::ApplyTo(AsdkCurveText& line) const
{
    line.setXdType(xdType);
    line.setWidth(_ttof(width));
    line.setLineWidth(_ttof(lineWidth));
    line.setLength1(_ttof(length1));
    line.setLength2(_ttof(length2));
    line.setDist(_ttof(dist));
    line.setYyLength(_ttof(yyLength));
    line.setAngle(_ttof(angle));
    line.setJtType(jtType);
    line.setJtShowType(jtShowType);
    line.setHatch(hatch);
    line.setHatchYy(hatchYy);
    line.setHatchColorIndex(hatchColorIndex);
    line.setHatchYyColorIndex(hatchYyColorIndex);
}

void CJdfxxModel::LoadFrom(const AsdkCurveText& line)
{
    xdType = int(line.getXdType());
    jtShowType = int(line.getJtShowType());
    jtType = int(line.getJtType());
    hatch = line.getHatch();
    hatchYy = line.getHatchYy();
    width = oneDecimal(line.getWidth());
    length1 = oneDecimal(line.getLength1());
    dist = oneDecimal(line.getDist());
    length2 = oneDecimal(line.getLength2());
    lineWidth = oneDecimal(line.getLineWidth());
    yyLength = oneDecimal(line.getYyLength());
    angle = oneDecimal(line.getAngle());
    hatchColorIndex = line.getHatchColorIndex();
    hatchYyColorIndex = line.getHatchYyColorIndex();
}
