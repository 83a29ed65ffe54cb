/*
 * Copies a text style record's fields into a drawing text style, keeping the record open for read
 * just while copying.
 */
#include "db/AcDbGiTextStyle.h"

#include "db/AcDbOpen.h"
#include "db/AcDbTableRecords.h"
#include "gi/AcGiTextStyle.h"

Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& textStyle, const AcDbObjectId& AcDbStyleId)
{
    AcDbTextStyleTableRecord* pStyle = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(pStyle, AcDbStyleId, AcDb::kForRead);
    // A failed open leaves textStyle untouched.
    if (es != Acad::eOk) return es;
    // Nothing here frees these strings; they are handed on before the record is closed.
    const ACHAR* name = nullptr;
    const ACHAR* file = nullptr;
    const ACHAR* bigFile = nullptr;
    pStyle->getName(name);
    pStyle->fileName(file);
    pStyle->bigFontFileName(bigFile);
    textStyle.setStyleName(name);
    textStyle.setFileName(file);
    textStyle.setBigFontFileName(bigFile);
    textStyle.setTextSize(pStyle->textSize());
    textStyle.setXScale(pStyle->xScale());
    textStyle.setObliquingAngle(pStyle->obliquingAngle());
    pStyle->close();
    return Acad::eOk;
}
