/*
 * Turns picks, typed answers and mode strings into lists of entity ids, and keeps them as named
 * sets in the Selection singleton. acedSSGet chooses by mode: area modes fetch candidates with
 * entitiesMeeting and test each one in collect, while the prompting modes run interactive, which
 * reads Editor answers until Enter. Selection also holds the previous selection and the pick-first
 * list; both may name entities erased since, so they are read through filtered. The acedSS
 * functions work on sets by name, and acedEntSel and acedDragGen have input loops of their own.
 */
#include "ed/acedSelection.h"

#include <algorithm>
#include <unordered_set>

#include "db/AcDbAds.h"
#include "db/AcDbCurve.h"
#include "db/AcDbEntity.h"
#include "db/AcDbExtents.h"
#include "db/AcDbOpen.h"
#include "ed/AcEdDragPreview.h"
#include "ed/acedads.h"
#include "ed/internal/Editor.h"
#include "ed/internal/Prompt.h"
#include "ed/internal/Selection.h"
#include "sys/Crt.h"

using namespace hosted;

namespace {

const wchar_t* const kSelectPrompt = L"\n选择对象: ";
const wchar_t* const kRemovePrompt = L"\n删除对象: ";
const wchar_t* const kNothingFound = L"\n未选择对象。";
const wchar_t* const kInvalid = L"\n*无效选择*";

// The name is built in a local first, so out keeps its old value when the id has no name.
bool toName(const AcDbObjectId& id, ads_name out)
{
    ads_name name;
    if (acdbGetAdsName(name, id) != Acad::eOk) return false;
    out[0] = name[0];
    out[1] = name[1];
    return true;
}

void setPoint(ads_point out, const AcGePoint3d& p)
{
    out[X] = p.x;
    out[Y] = p.y;
    out[Z] = p.z;
}

// The point a handle pick reports: the curve's start, else the middle of the extents.
AcGePoint3d pointOn(const AcDbObjectId& id)
{
    AcGePoint3d p(0, 0, 0);
    AcDbEntity* ent = nullptr;
    // An entity that cannot be opened reports the origin.
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) return p;
    AcDbExtents ext;
    if (AcDbCurve* c = AcDbCurve::cast(ent))
        c->getStartPoint(p);
    else if (ent->getGeomExtents(ext) == Acad::eOk)
        p = AcGePoint3d((ext.minPoint().x + ext.maxPoint().x) / 2, (ext.minPoint().y + ext.maxPoint().y) / 2, 0);
    // The entity has to be closed on the way out; left open for read, it would block a later open
    // for write.
    ent->close();
    return p;
}

bool passes(const AcDbObjectId& id, const resbuf* filter)
{
    // Without a filter the entity is not opened, so this does not tell whether it still exists;
    // filtered does.
    if (!filter) return true;
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) return false;
    bool ok = passesFilter(ent, filter);
    ent->close();
    return ok;
}

// The candidates that pass the test and the filter.
template <typename Test>
std::vector<AcDbObjectId> collect(const std::vector<AcDbObjectId>& candidates, const resbuf* filter, Test test)
{
    std::vector<AcDbObjectId> out;
    for (const AcDbObjectId& id : candidates) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
        // The test runs first, so the filter is evaluated just for entities it accepted. The test
        // must leave the entity open, since it is closed here. Candidates keep their order.
        bool ok = test(ent) && (!filter || passesFilter(ent, filter));
        ent->close();
        if (ok) out.push_back(id);
    }
    return out;
}

// Takes the points out of a result-buffer chain and skips other types. Heights are set to 0, as
// polygon selection works in plan.
std::vector<AcGePoint3d> pointsOf(const resbuf* chain)
{
    std::vector<AcGePoint3d> pts;
    for (; chain; chain = chain->rbnext)
        if (chain->restype == RTPOINT || chain->restype == RT3DPOINT)
            pts.emplace_back(chain->resval.rpoint[X], chain->resval.rpoint[Y], 0);
    return pts;
}

// Opens each id even with a null filter. Callers pass nullptr to drop erased entities from a
// stored list.
std::vector<AcDbObjectId> filtered(const std::vector<AcDbObjectId>& ids, const resbuf* filter)
{
    std::vector<AcDbObjectId> out;
    for (const auto& id : ids) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;  // erased since
        bool ok = !filter || passesFilter(ent, filter);
        ent->close();
        if (ok) out.push_back(id);
    }
    return out;
}

// Asks for a point with a plain prompt; false on anything else.
bool askPoint(const wchar_t* prompt, AcGePoint3d& p)
{
    // The null base means ortho does not act on the click. A successful answer also moves
    // lastPoint().
    ads_point r;
    if (acedGetPoint(nullptr, prompt, r) != RTNORM) return false;
    p = AcGePoint3d(r[X], r[Y], r[Z]);
    return true;
}

bool askPolygon(std::vector<AcGePoint3d>& pts)
{
    AcGePoint3d p;
    if (!askPoint(L"\n第一点: ", p)) return false;
    pts.push_back(p);
    while (true) {
        ads_point r;
        int rc = acedGetPoint(nullptr, L"\n指定直线的端点或 [放弃(U)]: ", r);
        // Enter closes the list with the points given so far; a cancel or a keyword abandons the
        // selection.
        if (rc == RTNONE) return true;
        if (rc != RTNORM) return false;
        pts.emplace_back(r[X], r[Y], 0);
    }
}

// The interactive selection: picks, handles, windows and the selection keywords until Enter.
int interactive(const wchar_t* addPrompt, const wchar_t* removePrompt, bool single, const resbuf* filter,
                std::vector<AcDbObjectId>& ids)
{
    Editor& ed = Editor::instance();
    bool removing = false;
    // Mirrors ids so that membership is a hash lookup instead of a search of the whole list. Each
    // change to ids below has to be made here too.
    std::unordered_set<const AcDbStub*> chosen(ids.size());  // what ids holds
    for (const auto& id : ids) chosen.insert(id.stub());
    // Adds the found entities to ids or removes them, depending on the mode, and returns how many
    // changed. The printed count is the number found, before filter and duplicates: three found
    // with two already chosen prints 3 and returns 1.
    auto take = [&](const std::vector<AcDbObjectId>& found) {
        int added = 0;
        for (const auto& id : found) {
            if (!passes(id, filter)) continue;
            const bool member = chosen.count(id.stub()) != 0;
            if (removing && member) {
                // The membership test guarantees that find succeeds, so erase does not get end().
                // Erasing keeps the order of the others.
                ids.erase(std::find(ids.begin(), ids.end(), id));
                chosen.erase(id.stub());
                ++added;
            } else if (!removing && !member) {
                ids.push_back(id);
                chosen.insert(id.stub());
                ++added;
            }
        }
        // After a pick the count stays on the prompt's line; a typed answer ended its line.
        const std::wstring& said = ed.transcript();
        // Both standard prompts end in ": ", so finding that at the end of the transcript means
        // nothing has been written since the prompt.
        const bool afterPrompt = said.size() >= 2 && said.compare(said.size() - 2, 2, L": ") == 0;
        ed.print(hostsys::crtFormat(afterPrompt ? L"找到 %d 个" : L"\n找到 %d 个", static_cast<int>(found.size())));
        return added;
    };
    // Answers are read straight from the Editor here, so settings from acedInitGet would stay
    // armed and be taken by the corner prompts below.
    ed.initFlags = 0;
    ed.initKeywords.clear();
    while (true) {
        ed.print(removing ? removePrompt : addPrompt);
        Input in;
        // A cancel may leave ids partly filled; acedSSGet returns before it stores them.
        if (!ed.nextAnswer(removing ? removePrompt : addPrompt, in)) return RTCAN;
        if (in.kind == Input::kEnter) break;
        std::vector<AcDbObjectId> found;
        if (in.kind == Input::kHandle) {
            ed.echo(in.text);
            AcDbObjectId id = idFromHandle(in.text);
            // A null id leaves found empty, which ends in the "nothing found" message below.
            if (!id.isNull()) found.push_back(id);
        } else if (in.kind == Input::kName) {
            ads_name n = {static_cast<Adesk::LongPtr>(in.name[0]), static_cast<Adesk::LongPtr>(in.name[1])};
            if (in.selectionSet) {
                // The set's members are copied, so the named set itself is not changed by this
                // selection.
                if (auto* set = Selection::instance().find(n)) found = *set;
            } else if (AcDbObjectId id = idFromName(n); !id.isNull()) {
                found.push_back(id);
            }
        } else if (in.kind == Input::kPick || in.kind == Input::kText) {
            if (in.kind == Input::kText) ed.echo(trim(in.text));
            std::wstring word = upper(trim(in.text));
            // Coordinates are tried before the keywords; the letters below count only when the
            // text is not a point.
            if (auto p = parsePoint(in.text, lastPoint())) {
                AcDbObjectId id = entityAt(*p, pickTolerance());
                if (!id.isNull()) {
                    found.push_back(id);
                } else {
                    // A click on empty space opens a window: to the right inside, to the left crossing.
                    AcGePoint3d q;
                    if (!askPoint(L"\n指定对角点: ", q)) return RTCAN;
                    // From (0,0), a corner at (5,-3) makes a window and one at (-5,3) a crossing.
                    // Equal x counts as a window.
                    bool window = q.x >= p->x;
                    // No filter is given because take applies it later, so the printed count
                    // includes entities the filter then rejects.
                    found = collect(entitiesMeeting({*p, q}), nullptr, [&](AcDbEntity* e) {
                        return window ? insideWindow(e, *p, q) : crossesWindow(e, *p, q);
                    });
                }
            } else if (word == L"W" || word == L"C") {
                AcGePoint3d a, b;
                if (!askPoint(L"\n指定第一个角点: ", a) || !askPoint(L"\n指定对角点: ", b)) return RTCAN;
                found = collect(entitiesMeeting({a, b}), nullptr, [&](AcDbEntity* e) {
                    return word == L"W" ? insideWindow(e, a, b) : crossesWindow(e, a, b);
                });
            } else if (word == L"WP" || word == L"CP" || word == L"F") {
                std::vector<AcGePoint3d> pts;
                // Abandoning the points cancels the whole selection, not just this polygon.
                if (!askPolygon(pts)) return RTCAN;
                found = collect(entitiesMeeting(pts), nullptr, [&](AcDbEntity* e) {
                    return word == L"WP"   ? insidePolygon(e, pts)
                           : word == L"CP" ? crossesPolygon(e, pts)
                                           : crossesFence(e, pts);
                });
            } else if (word == L"ALL") {
                found = allEntities();
            } else if (word == L"P") {
                // The null filter still drops entities erased since the previous selection was
                // stored.
                found = filtered(Selection::instance().previous, nullptr);
            } else if (word == L"L") {
                std::vector<AcDbObjectId> all = allEntities();
                if (!all.empty()) found.push_back(all.back());
            } else if (word == L"R") {
                removing = true;
                // Switching the mode finds nothing by itself, so it goes back to the prompt past
                // the "nothing found" message.
                continue;
            } else if (word == L"A") {
                removing = false;
                continue;
            } else {
                ed.print(kInvalid);
                continue;
            }
        } else {
            ed.print(kInvalid);
            continue;
        }
        if (found.empty()) {
            ed.print(kNothingFound);
            continue;
        }
        // A single selection ends only when the answer changed the list. Picking an entity that is
        // filtered out or already chosen asks again.
        if (take(found) > 0 && single) break;
    }
    // Enter with nothing chosen, or with everything removed again, is reported as an error.
    return ids.empty() ? RTERROR : RTNORM;
}

}  // namespace

int acedEntSel(const ACHAR* prompt, ads_name entres, ads_point ptres)
{
    Editor& ed = Editor::instance();
    // A pick armed with the keyword list " " answers Enter as an empty keyword.
    bool blankKeywords = !ed.initKeywords.empty() && trim(ed.initKeywords).empty();
    // The blank test above has to come first, while ed.initKeywords still holds what acedInitGet
    // stored.
    PromptSpec spec = takeInitGet(prompt ? prompt : kSelectPrompt, msg::kPointRequired);
    ed.print(spec.prompt);
    while (true) {
        Input in;
        if (!ed.nextAnswer(spec.prompt, in)) return RTCAN;
        AcDbObjectId id;
        AcGePoint3d at;
        switch (in.kind) {
            case Input::kEnter:
                if (blankKeywords) {
                    // Cleared so that acedGetInput gives the empty keyword and not the one from an
                    // earlier prompt.
                    ed.lastKeyword.clear();
                    return RTKWORD;
                }
                return RTERROR;
            case Input::kHandle:
                ed.echo(in.text);
                id = idFromHandle(in.text);
                // A handle has no pick position, so a point on the entity stands in for ptres and
                // lastPoint().
                at = pointOn(id);
                break;
            case Input::kName: {
                ads_name n = {static_cast<Adesk::LongPtr>(in.name[0]), static_cast<Adesk::LongPtr>(in.name[1])};
                id = idFromName(n);
                at = pointOn(id);
                break;
            }
            case Input::kPick:
            case Input::kText: {
                if (in.kind == Input::kText) ed.echo(trim(in.text));
                auto p = parsePoint(in.text, lastPoint());
                if (!p) {
                    // Text that is no point may be a keyword. RSG_OTHER allows arbitrary text as
                    // an answer as well.
                    if (takeKeyword(spec.keywords, in.text, spec.flags & RSG_OTHER)) return RTKWORD;
                    ed.print(msg::kPointRequired);
                    ed.print(spec.prompt);
                    // Inside the switch, continue goes back to the while loop for another answer,
                    // whereas break leaves the switch and goes on to the id check.
                    continue;
                }
                at = *p;
                id = entityAt(at, pickTolerance());
                break;
            }
            default:
                ed.print(msg::kPointRequired);
                ed.print(spec.prompt);
                continue;
        }
        // A miss ends the call instead of asking again. ptres and lastPoint() are not written in
        // that case.
        if (id.isNull() || !toName(id, entres)) {
            ed.print(kNothingFound);
            return RTERROR;
        }
        lastPoint() = at;
        setPoint(ptres, at);
        return RTNORM;
    }
}

int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss)
{
    // What pt1 points to depends on the mode: an array of doubles for W, C and a single point, a
    // result-buffer chain for WP, CP and F, and two prompt strings for ":$". Nothing checks the
    // type, so mode and argument must match.
    Selection& sel = Selection::instance();
    std::wstring mode = upper(str ? str : L"");
    std::vector<AcDbObjectId> ids;
    int rc = RTNORM;
    bool remember = true;
    if (mode == L"X") {
        // The filter first narrows the candidates, then is applied in full to each one, so the
        // test itself accepts everything.
        ids = collect(entitiesFilterCanPass(filter), filter, [](AcDbEntity*) { return true; });
    } else if (mode == L"I") {
        ids = filtered(sel.pickFirst, filter);
        remember = false;
    } else if (mode == L"P") {
        ids = filtered(sel.previous, filter);
        remember = false;
    } else if (mode == L"L") {
        std::vector<AcDbObjectId> all = allEntities();
        // Only the last entity is considered. If it fails the filter the result is empty; no
        // earlier one is tried.
        if (!all.empty() && passes(all.back(), filter)) ids.push_back(all.back());
    } else if ((mode == L"W" || mode == L"C") && pt1 && pt2) {
        const double* a = static_cast<const double*>(pt1);
        const double* b = static_cast<const double*>(pt2);
        AcGePoint3d pa(a[X], a[Y], 0), pb(b[X], b[Y], 0);
        ids = collect(entitiesMeeting({pa, pb}), filter,
                      [&](AcDbEntity* e) { return mode == L"W" ? insideWindow(e, pa, pb) : crossesWindow(e, pa, pb); });
    } else if ((mode == L"CP" || mode == L"WP" || mode == L"F") && pt1) {
        std::vector<AcGePoint3d> pts = pointsOf(static_cast<const resbuf*>(pt1));
        ids = collect(entitiesMeeting(pts), filter, [&](AcDbEntity* e) {
            return mode == L"WP"   ? insidePolygon(e, pts)
                   : mode == L"CP" ? crossesPolygon(e, pts)
                                   : crossesFence(e, pts);
        });
    } else if (mode.empty() && pt1) {
        // This branch has to stand before the interactive one, which also takes an empty mode: a
        // point with no mode means a pick there, without prompting.
        const double* p = static_cast<const double*>(pt1);
        AcDbObjectId id = entityAt(AcGePoint3d(p[X], p[Y], 0), pickTolerance());
        if (!id.isNull() && passes(id, filter)) ids.push_back(id);
    } else if (mode.empty() || mode == L":S" || mode == L":$" || mode == L":S:$" || mode == L":$:S") {
        // The two options are looked for separately, so ":S:$" and ":$:S" mean the same.
        bool single = mode.find(L":S") != std::wstring::npos;
        const wchar_t* add = kSelectPrompt;
        const wchar_t* remove = kRemovePrompt;
        if (mode.find(L":$") != std::wstring::npos && pt1) {
            const ACHAR* const* prompts = static_cast<const ACHAR* const*>(pt1);
            // A null entry keeps the standard prompt, so a caller can replace just one of the two.
            if (prompts[0]) add = prompts[0];
            if (prompts[1]) remove = prompts[1];
        }
        rc = interactive(add, remove, single, filter, ids);
        // Returning here leaves both ss and the previous selection as they were.
        if (rc == RTCAN) return RTCAN;
    } else {
        return RTERROR;  // a mode the host does not know, or one without its points
    }
    // No set is made for an empty result, so after RTERROR the caller has no set to free.
    if (ids.empty()) return RTERROR;
    if (remember) sel.previous = ids;
    sel.make(ids, ss);
    return RTNORM;
}

int acedSSLength(const ads_name sname, Adesk::Int32* len)
{
    size_t n = 0;
    // An unknown set leaves *len untouched.
    if (!len || !Selection::instance().length(sname, n)) return RTERROR;
    *len = static_cast<Adesk::Int32>(n);
    return RTNORM;
}

int acedSSName(const ads_name ss, Adesk::Int32 i, ads_name entres)
{
    AcDbObjectId id;
    // Indexes start at 0. The sign is tested before the cast, which would turn -1 into a huge
    // index.
    if (i < 0 || !Selection::instance().member(ss, static_cast<size_t>(i), id)) return RTERROR;
    return toName(id, entres) ? RTNORM : RTERROR;
}

int acedSSAdd(const ads_name ename, const ads_name sname, ads_name result)
{
    Selection& sel = Selection::instance();
    AcDbObjectId id = ename ? idFromName(ename) : AcDbObjectId();
    // A name that resolves to no entity is an error, unlike a null ename, which asks for an empty
    // set or an unchanged one.
    if (ename && id.isNull()) return RTERROR;
    // Without a set, a new one is made: empty when ename is null too, otherwise holding that one
    // entity.
    if (!sname) {
        std::vector<AcDbObjectId> ids;
        if (!id.isNull()) ids.push_back(id);
        sel.make(ids, result);
        return RTNORM;
    }
    if (!sel.find(sname)) return RTERROR;
    if (!id.isNull()) sel.add(sname, id);
    // The result is the name of the set passed in, not of a copy, so there is still one set to
    // free.
    result[0] = sname[0];
    result[1] = sname[1];
    return RTNORM;
}

int acedSSDel(const ads_name ename, const ads_name ss)
{
    return Selection::instance().remove(ss, idFromName(ename)) ? RTNORM : RTERROR;
}

int acedSSMemb(const ads_name ename, const ads_name ss)
{
    return Selection::instance().contains(ss, idFromName(ename)) ? RTNORM : RTERROR;
}

int acedSSFree(const ads_name sname) { return Selection::instance().free(sname) ? RTNORM : RTERROR; }

int acedSSSetFirst(const ads_name pset, const ads_name)
{
    Selection& sel = Selection::instance();
    // A null or zero name clears the pick-first list and succeeds.
    if (!pset || (pset[0] == 0 && pset[1] == 0)) {
        sel.pickFirst.clear();
        return RTNORM;
    }
    auto* set = sel.find(pset);
    if (!set) return RTERROR;
    // The members are copied, so freeing or changing the set afterwards does not touch the
    // pick-first list.
    sel.pickFirst = *set;
    return RTNORM;
}

int acedSSGetFirst(resbuf** gset, resbuf** pset)
{
    Selection& sel = Selection::instance();
    // The first output is reported as empty on every call.
    if (gset) *gset = nullptr;
    if (!pset) return RTNORM;
    *pset = nullptr;
    std::vector<AcDbObjectId> ids = filtered(sel.pickFirst, nullptr);
    // No pick-first entities is a normal result: RTNORM with a null pset.
    if (ids.empty()) return RTNORM;
    resbuf* rb = acutNewRb(RTPICKS);
    // Each call makes a new set and stores its name in the buffer. The caller has both to release,
    // the set with acedSSFree and the buffer with acutRelRb.
    sel.make(ids, rb->resval.rlname);
    *pset = rb;
    return RTNORM;
}

int acedDragGen(const ads_name ss, const ACHAR* pmt, int, int (*scnf)(ads_point pt, ads_matrix mt), ads_point p)
{
    // An unknown set is refused before anything is printed or read.
    if (!Selection::instance().find(ss)) return RTERROR;
    Editor& ed = Editor::instance();
    PromptSpec spec = takeInitGet(pmt, msg::kPointRequired);
    ed.print(spec.prompt);
    while (true) {
        Input in;
        if (!ed.nextAnswer(spec.prompt, in)) return RTCAN;
        if (in.kind == Input::kEnter) return RTNONE;
        if (in.kind != Input::kText && in.kind != Input::kDrag && in.kind != Input::kPick) continue;
        auto pt = parsePoint(in.text, lastPoint());
        if (!pt) {
            if (takeKeyword(spec.keywords, in.text, false)) {
                ed.echo(trim(in.text));
                return RTKWORD;
            }
            ed.print(msg::kPointRequired);
            ed.print(spec.prompt);
            continue;
        }
        ads_point at = {pt->x, pt->y, pt->z};
        // Starts as the identity, so without a callback, or when it leaves the matrix alone, the
        // preview shows the set in place.
        ads_matrix m = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
        if (scnf) scnf(at, m);  // the preview transform for this cursor position
        AcGeMatrix3d xform;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) xform(r, c) = m[r][c];
        // The set is looked up again for each position, because the callback may have freed it.
        // The preview is recorded; moving the entities is left to the caller.
        if (auto* set = Selection::instance().find(ss)) hosted::recordDragPreview(*set, xform);
        // A drag position updates the preview and goes on waiting. A click or a typed point ends
        // the loop and becomes the result.
        if (in.kind == Input::kDrag) continue;
        ed.echo(trim(in.text));
        lastPoint() = *pt;
        setPoint(p, *pt);
        return RTNORM;
    }
}
