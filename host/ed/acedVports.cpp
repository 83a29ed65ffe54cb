// The screen's viewport into the working drawing's viewport table: "*Active" takes the view direction
// and twist the editor shows (made when the drawing has none).
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTableRecords.h"
#include "ed/acedDisplay.h"
#include "ed/internal/SysVars.h"

Acad::ErrorStatus acedVports2VportTableRecords()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return Acad::eNoDatabase;
    AcDbViewportTable* table = nullptr;
    Acad::ErrorStatus es = db->getViewportTable(table, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    AcDbViewportTableRecord* active = nullptr;
    AcDbSymbolTableRecord* found = nullptr;
    // Success leaves the record open for write, so each path below has to close it.
    if (table->getAt(L"*Active", found, AcDb::kForWrite) == Acad::eOk) {
        // The cast gives null for a record of another class; found is then still open and is
        // closed in the last branch.
        active = AcDbViewportTableRecord::cast(found);
    } else {
        active = new AcDbViewportTableRecord();
        active->setName(L"*Active");
        // The table owns the record only once add succeeds, so a failed one is deleted here.
        if ((es = table->add(active)) != Acad::eOk) {
            delete active;
            table->close();
            return es;
        }
    }
    hosted::SysVars& vars = hosted::SysVars::instance();
    hosted::SysVar* dir = vars.find(L"VIEWDIR");
    if (active != nullptr) {
        if (dir != nullptr) {
            // find does not refresh the value, so the hook is run by hand; real() does that itself
            // for VIEWTWIST.
            if (dir->get) dir->get(*dir);
            active->setViewDirection(AcGeVector3d(dir->point[0], dir->point[1], dir->point[2]));
        }
        active->setViewTwist(vars.real(L"VIEWTWIST"));
        active->close();
    } else if (found != nullptr) {
        found->close();
    }
    table->close();
    return Acad::eOk;
}
