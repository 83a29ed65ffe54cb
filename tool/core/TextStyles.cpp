/*
 * Translates a text style id to its name by opening the record, and a name to its id through the
 * shared table lookup.
 */
#include "tool/core/TextStyles.h"

#include "db/AcDbOpen.h"
#include "db/AcDbTableRecords.h"
#include "tool/core/TableLookup.h"

CString GetTextStyleName(AcDbObjectId style)
{
    AcDbTextStyleTableRecord* pRecord = nullptr;
    if (acdbOpenObject(pRecord, style, AcDb::kForRead) != Acad::eOk) return CString();
    const ACHAR* name = nullptr;
    pRecord->getName(name);
    // Copied before close(), because the pointer refers to the record's own string.
    CString result = name ? name : L"";
    pRecord->close();
    return result;
}

AcDbObjectId FindTextStyleId(CString name) { return FindRecordId<AcDbTextStyleTable>(name); }
