// System variables bound to live state: the working drawing's header values (the current layer,
// TILEMODE, which switches the current space, LTSCALE, TEXTSIZE, name and extents) and the running
// commands (CMDACTIVE, CMDNAMES).
#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbOpen.h"
#include "ed/AcApDocManager.h"
#include "ed/internal/Editor.h"
#include "ed/internal/SysVars.h"

namespace hosted {

namespace {

// The host always has a drawing: the document manager makes the first one on demand.
AcDbDatabase* db()
{
    acDocManagerPtr();
    return acdbHostApplicationServices()->workingDatabase();
}

std::wstring layerName(AcDbObjectId id)
{
    AcDbLayerTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) return L"0";
    const ACHAR* n = nullptr;
    rec->getName(n);
    std::wstring name = n ? n : L"0";
    rec->close();
    return name;
}

void bindAll(SysVars& v)
{
    v.bind(
        L"CLAYER",
        [](SysVar& s) {
            if (db()) s.text = layerName(db()->clayer());
        },
        [](const SysVar& s) {
            if (!db()) return false;
            AcDbLayerTable* table = nullptr;
            if (db()->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return false;
            AcDbObjectId id;
            table->getAt(s.text.c_str(), id);
            table->close();
            return !id.isNull() && db()->setClayer(id) == Acad::eOk;
        });
    v.bind(
        L"TILEMODE",
        [](SysVar& s) {
            if (db()) s.integer = db()->tilemode() ? 1 : 0;
        },
        [](const SysVar& s) { return db() && db()->setTilemode(s.integer != 0) == Acad::eOk; });
    v.bind(
        L"LTSCALE",
        [](SysVar& s) {
            if (db()) s.real = db()->ltscale();
        },
        [](const SysVar& s) { return db() && s.real > 0 && db()->setLtscale(s.real) == Acad::eOk; });
    v.bind(
        L"TEXTSIZE",
        [](SysVar& s) {
            if (db()) s.real = db()->textsize();
        },
        [](const SysVar& s) { return db() && s.real > 0 && db()->setTextsize(s.real) == Acad::eOk; });
    v.bind(
        L"DWGNAME",
        [](SysVar& s) {
            if (AcApDocument* doc = acDocManager->curDocument()) s.text = doc->docTitle();
        },
        nullptr);
    // The commands running now: how many, and their names joined by apostrophes as the host lists them.
    v.bind(
        L"CMDACTIVE", [](SysVar& s) { s.integer = Editor::instance().frames().empty() ? 0 : 1; }, nullptr);
    v.bind(
        L"CMDNAMES",
        [](SysVar& s) {
            s.text.clear();
            for (const auto& f : Editor::instance().frames()) s.text += (s.text.empty() ? L"" : L"'") + f.name;
        },
        nullptr);
    v.bind(
        L"EXTMIN",
        [](SysVar& s) {
            if (!db()) return;
            AcGePoint3d p = db()->extmin();
            s.point[0] = p.x, s.point[1] = p.y, s.point[2] = p.z;
        },
        nullptr);
    v.bind(
        L"EXTMAX",
        [](SysVar& s) {
            if (!db()) return;
            AcGePoint3d p = db()->extmax();
            s.point[0] = p.x, s.point[1] = p.y, s.point[2] = p.z;
        },
        nullptr);
}

}  // namespace

// Called by SysVars::reset, so a fresh set of variables is bound again.
void bindDrawingVariables(SysVars& vars) { bindAll(vars); }

}  // namespace hosted
