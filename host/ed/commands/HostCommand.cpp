/*
 * Gives the host's commands one way to ask, select and write back. The prompts that return an
 * Answer set keywords and flags with acedInitGet, run one acedGet call and turn its code into a
 * kind, so callers need not test RTNORM or RTKWORD. Selection uses up the pick-first set in the
 * shared Selection, or else prompts. Entities are opened and closed one at a time, and a new
 * entity is closed once it is in the current space.
 */
#include "ed/commands/HostCommand.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbOpen.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "ed/internal/Editor.h"
#include "ed/internal/Input.h"
#include "ed/internal/Selection.h"
#include "ge/AcGeMatrix3d.h"
#include "sys/Crt.h"

namespace hosted {

// Constructing the object is the whole effect, as it keeps no state. Command files define
// namespace-scope constants of this type, so acedRegCmds must already work during static
// initialisation.
HostCommand::HostCommand(const wchar_t* name, AcRxFunctionPtr fn, Adesk::Int32 flags)
{
    acedRegCmds->addCommand(L"ACAD_MAIN", name, name, flags, fn);
}

namespace {

// Point and number are filled only for RTNORM, so after Enter the caller supplies its own default.
// Codes not listed count as cancel.
Answer finish(int rc, const ads_point p, double number)
{
    Answer a;
    switch (rc) {
        case RTNORM:
            a.kind = Answer::kValue;
            a.point = AcGePoint3d(p[X], p[Y], p[Z]);
            a.number = number;
            break;
        case RTKWORD:
            a.kind = Answer::kKeyword;
            // The keyword is held by the editor, so it is copied before another prompt can replace
            // it.
            a.keyword = Editor::instance().lastKeyword;
            break;
        case RTNONE: a.kind = Answer::kEnter; break;
        default: a.kind = Answer::kCancel; break;
    }
    return a;
}

}  // namespace

Answer askPoint(const wchar_t* prompt, const wchar_t* keywords, const AcGePoint3d* base, int flags)
{
    // These settings apply to the next acedGet call only, so no other prompt may come between the
    // two.
    acedInitGet(flags, keywords);
    ads_point b = {0, 0, 0}, p = {0, 0, 0};
    if (base) b[X] = base->x, b[Y] = base->y, b[Z] = base->z;
    int rc = acedGetPoint(base ? b : nullptr, prompt, p);
    return finish(rc, p, 0);
}

Answer askDist(const wchar_t* prompt, const AcGePoint3d* base, const wchar_t* keywords, int flags)
{
    acedInitGet(flags, keywords);
    ads_point b = {0, 0, 0}, p = {0, 0, 0};
    if (base) b[X] = base->x, b[Y] = base->y, b[Z] = base->z;
    double d = 0;
    int rc = acedGetDist(base ? b : nullptr, prompt, &d);
    return finish(rc, p, d);
}

Answer askAngle(const wchar_t* prompt, const AcGePoint3d* base, const wchar_t* keywords, int flags)
{
    acedInitGet(flags, keywords);
    ads_point b = {0, 0, 0}, p = {0, 0, 0};
    if (base) b[X] = base->x, b[Y] = base->y, b[Z] = base->z;
    double a = 0;
    int rc = acedGetAngle(base ? b : nullptr, prompt, &a);
    return finish(rc, p, a);
}

Answer askReal(const wchar_t* prompt, const wchar_t* keywords, int flags)
{
    acedInitGet(flags, keywords);
    ads_point p = {0, 0, 0};
    double v = 0;
    int rc = acedGetReal(prompt, &v);
    return finish(rc, p, v);
}

Answer askKeyword(const wchar_t* prompt, const wchar_t* keywords, int flags)
{
    acedInitGet(flags, keywords);
    ads_point p = {0, 0, 0};
    ACHAR buf[256];
    int rc = acedGetKword(prompt, buf, 256);
    // acedGetKword reports a keyword as RTNORM, which finish would turn into a value, so this case
    // is handled first.
    if (rc == RTNORM) {
        Answer a;
        a.kind = Answer::kKeyword;
        a.keyword = buf;
        return a;
    }
    return finish(rc, p, 0);
}

std::optional<std::wstring> askString(const wchar_t* prompt, bool blanks)
{
    ACHAR buf[2048];
    if (acedGetString(blanks ? 1 : 0, prompt, buf, 2048) != RTNORM) return std::nullopt;
    return std::wstring(buf);
}

namespace {

// Takes over ent: each failure path deletes it, so a caller must go on with the returned id and
// not the pointer.
AcDbObjectId append(AcDbEntity* ent, bool defaults)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* space = nullptr;
    if (!db || acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite) != Acad::eOk) {
        delete ent;
        return AcDbObjectId();
    }
    if (defaults) ent->setDatabaseDefaults(db);
    AcDbObjectId id;
    Acad::ErrorStatus es = space->appendAcDbEntity(id, ent);
    // Closed before the result is checked, so both outcomes release the space.
    space->close();
    if (es != Acad::eOk) {
        delete ent;
        return AcDbObjectId();
    }
    ent->close();
    return id;
}

}  // namespace

AcDbObjectId addToCurrentSpace(AcDbEntity* ent) { return append(ent, true); }

Pick pickEntity(const wchar_t* prompt, AcDbObjectId& id, AcGePoint3d& at, const wchar_t* keywords)
{
    Editor& ed = Editor::instance();
    Input enter;
    // An Enter already waiting ends the pick before acedEntSel runs; the prompt is still printed.
    if (ed.nextIf(Input::kEnter, enter)) {
        ed.print(prompt);
        return Pick::kEnter;
    }
    acedInitGet(0, keywords);
    ads_name name;
    ads_point pt;
    switch (acedEntSel(prompt, name, pt)) {
        case RTNORM:
            id = idFromName(name);
            at = AcGePoint3d(pt[X], pt[Y], pt[Z]);
            return Pick::kPicked;
        case RTKWORD: return Pick::kKeyword;
        case RTCAN: return Pick::kCancel;
        // Other codes count as a miss, so a calling loop asks again. id and at are written only
        // for kPicked.
        default: return Pick::kMissed;
    }
}

AcDbObjectId appendAsIs(AcDbEntity* ent) { return append(ent, false); }

std::vector<AcDbObjectId> selectObjects(bool usePickFirst)
{
    Selection& sel = Selection::instance();
    if (usePickFirst) {
        std::vector<AcDbObjectId> first;
        for (const auto& id : sel.pickFirst) {
            AcDbEntity* ent = nullptr;
            // Opening is only a test here: ids that do not open drop out, and if none is left the
            // interactive selection below runs.
            if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
            ent->close();
            first.push_back(id);
        }
        if (!first.empty()) {
            // The pick-first set serves one command, then becomes the previous selection.
            sel.pickFirst.clear();
            sel.previous = first;
            return first;
        }
    }
    ads_name ss;
    if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return {};
    std::vector<AcDbObjectId> ids = *sel.find(ss);
    acedSSFree(ss);
    return ids;
}

void transformAll(const std::vector<AcDbObjectId>& ids, const AcGeMatrix3d& xform)
{
    for (const auto& id : ids) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, id, AcDb::kForWrite) != Acad::eOk) continue;
        ent->transformBy(xform);
        ent->close();
    }
}

void failCommand(const std::wstring& message)
{
    Editor& ed = Editor::instance();
    ed.print(L"\n" + message);
    // Without a current frame there is nothing to mark, but the message is still printed and
    // passed to fail.
    if (CommandFrame* f = ed.currentFrame()) f->failed = true;
    ed.fail(message);
}

// Four decimals, rounded: 2.5 gives 2.5000 and 0.00004 gives 0.0000.
std::wstring number(double value) { return hostsys::crtFormat(L"%.4f", value); }

}  // namespace hosted
