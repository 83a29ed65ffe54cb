/*
 * Builds one text entity, justifies and styles it, and hands back its id only once the database
 * has taken it.
 */
#include "vertical/commands/LabelText.h"

#include "base/dict/TextStyle.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbTexts.h"

void AddLabelText(AcGePoint3d point, CString text, AcDbObjectId& id, double height, int horizontal, int vertical,
                  double rotation)
{
    if (text.IsEmpty()) return;
    AcDbObjectId styleId;
    GetTextStyleId(_T("宋体"), styleId);
    AcDbText* pText = new AcDbText(point, text);
    pText->setHeight(height);
    // Justification precedes the alignment point, which left, baseline text (0, 0) does not use.
    pText->setHorizontalMode(static_cast<AcDbTextHorzMode>(horizontal));
    pText->setVerticalMode(static_cast<AcDbTextVertMode>(vertical));
    pText->setAlignmentPoint(point);
    pText->setRotation(rotation);
    if (!styleId.isNull()) pText->setTextStyle(styleId);
    AcDbObjectId added;
    // On failure the caller's id keeps its old value.
    if (AddEntToDb(pText, added))
        id = added;
    else
        delete pText;
}
