/*
 * Builds one single-line text, applies style, size and justification, and adds it to the database.
 */
#include "streetnet/entities/RoadText.h"

#include "base/dict/TextStyle.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbTexts.h"

void CreateRoadText(AcGePoint3d point, CString text, int horizontalMode, int verticalMode, double height,
                    AcDbObjectId& id, double rotation, double widthFactor)
{
    AcDbObjectId styleId;
    const bool styled = GetTextStyleId(L"宋体", styleId) != 0;
    AcDbText* pText = new AcDbText(point, text);
    if (styled) pText->setTextStyle(styleId);
    pText->setHeight(height);
    pText->setWidthFactor(widthFactor);
    pText->setHorizontalMode(AcDbTextHorzMode(horizontalMode));
    pText->setVerticalMode(AcDbTextVertMode(verticalMode));
    // With a justification other than left and baseline, AutoCAD places the text by this point,
    // not by its position.
    pText->setAlignmentPoint(point);
    pText->setRotation(rotation);
    // A text that was not added is still owned here.
    if (!AddEntToDb(pText, id)) delete pText;
}
