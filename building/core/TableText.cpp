/*
 * Appends single-line texts to the drawing and scales finished entities about a point. Both text
 * routines set the justification, then the alignment point, and delete a text that could not be
 * appended.
 */
#include "building/core/TableText.h"

#include "base/dict/TextStyle.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "ge/AcGeMatrix3d.h"

void AddTableText(AcGePoint3d position, CString text, AcDbObjectId& id, double height, int horizontalMode,
                  int verticalMode)
{
    AcDbObjectId style;
    GetTextStyleId(_T("_ZPH_TEXT"), style);
    AcDbText* pText = new AcDbText(position, text);
    pText->setDatabaseDefaults();
    pText->setHeight(height);
    pText->setHorizontalMode(static_cast<AcDbTextHorzMode>(horizontalMode));
    pText->setVerticalMode(static_cast<AcDbTextVertMode>(verticalMode));
    // Text justified other than left on the baseline is placed by its alignment point, so position
    // and alignment point are the same.
    pText->setAlignmentPoint(position);
    pText->setColorIndex(255);
    pText->setWidthFactor(1.0);
    if (!style.isNull()) pText->setTextStyle(style);
    if (!AddEntToDb(pText, id)) delete pText;
}

AcDbObjectId AddCellText(AcGePoint3d centre, const CString& text, double height, AcDbObjectId style)
{
    AcDbText* pText = new AcDbText(centre, text);
    pText->setDatabaseDefaults();
    pText->setHeight(height);
    pText->setHorizontalMode(kTextCenter);
    pText->setVerticalMode(kTextVertMid);
    pText->setAlignmentPoint(centre);
    // A null style leaves the one setDatabaseDefaults gave.
    if (!style.isNull()) pText->setTextStyle(style);
    AcDbObjectId id;
    if (!AddEntToDb(pText, id)) delete pText;
    return id;
}

void ScaleEntities(AcDbObjectIdArray ids, double factor, AcGePoint3d basePoint)
{
    const AcGeMatrix3d scaling = AcGeMatrix3d::scaling(factor, basePoint);
    for (int i = 0; i < ids.length(); ++i) {
        // The pointer closes the entity at the end of each pass, before the next is opened.
        AcDbObjectPointer<AcDbEntity> ent(ids[i], AcDb::kForWrite);
        if (ent.openStatus() == Acad::eOk) ent->transformBy(scaling);
    }
}
