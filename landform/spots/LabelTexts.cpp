/*
 * Creates aligned texts in the drawing and replaces the string of existing ones, addressing them
 * by object id.
 */
#include "landform/spots/LabelTexts.h"

#include "base/entity/EntityOps.h"
#include "db/AcDbOpen.h"

AcDbObjectId AddAlignedText(const AlignedText& text)
{
    AcDbText* pText = new AcDbText(text.at, text.text, text.style, text.height, text.rotation);
    pText->setDatabaseDefaults();
    if (!text.style.isNull()) pText->setTextStyle(text.style);
    pText->setHorizontalMode(text.horizontal);
    pText->setVerticalMode(text.vertical);
    // AutoCAD places a text by its alignment point unless it is left-aligned on the base line,
    // where the position counts, so both get the same point.
    pText->setAlignmentPoint(text.at);
    if (text.colorIndex >= 0) pText->setColorIndex(static_cast<Adesk::UInt16>(text.colorIndex));
    AcDbObjectId id;
    if (!AddEntToDb(pText, id)) {
        // The database did not take the text, so it is still owned here.
        delete pText;
        return AcDbObjectId::kNull;
    }
    return id;
}

void RewriteText(AcDbObjectId textId, const CString& text)
{
    AcDbText* pText = nullptr;
    if (textId.isNull() || acdbOpenObject(pText, textId, AcDb::kForWrite) != Acad::eOk) return;
    pText->setTextString(text);
    // An object left open for write would block later opens.
    pText->close();
}
