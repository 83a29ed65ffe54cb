/*
 * Keeps the selection sets and decides which entities a pick, window, polygon, fence or filter
 * takes in. Geometric picks run in two stages: entitiesMeeting gives candidates by a flat box,
 * then each opened entity is tested exactly against its curve chains, or its extents when it has
 * none. Filters walk a resbuf chain with passesFilter, and entitiesFilterCanPass narrows the
 * candidates beforehand. The Selection singleton owns the member lists and hands out names, which
 * each call looks up again. The geometry tests ignore z.
 */
#include "ed/internal/Selection.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <cwctype>

#include "db/AcDbAds.h"
#include "db/geometry/AcDbCurveChains.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbOpen.h"
#include "db/hostonly/AcDbSpatialIndex.h"
#include "ed/internal/Input.h"
#include "ed/internal/SysVars.h"

namespace hosted {

namespace {

const long long kSetTag = 0x5353;  // second word of every selection-set name

// Flat box with x0 <= x1 and y0 <= y1; points on its edges count as inside.
struct Box {
    double x0, y0, x1, y1;
    bool contains(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

Box boxOf(const AcGePoint3d& a, const AcGePoint3d& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The box is written only on success, so callers must check the result before reading it.
bool extentsOf(AcDbEntity* ent, Box& box)
{
    AcDbExtents ext;
    if (ent->getGeomExtents(ext) != Acad::eOk || !ext.isValid()) return false;
    box = {ext.minPoint().x, ext.minPoint().y, ext.maxPoint().x, ext.maxPoint().y};
    return true;
}

// What the entity is made of, as chains of points fine enough for selection tests: lines exact, arcs
// in 16 pieces (entities without curve geometry give what they draw).
std::vector<std::vector<AcGePoint3d>> chainsOf(const AcDbEntity* ent)
{
    std::vector<std::vector<AcGePoint3d>> out;
    std::vector<AcDbCurveChain> chains;
    if (!acdbCurveChains(ent, chains)) return out;
    for (const AcDbCurveChain& c : chains) {
        std::vector<AcGePoint3d> pts;
        for (int i = 0; i < c.plan.numSegs(); ++i) {
            AcGeBulgeSeg2d seg = c.plan.seg(i);
            int pieces = seg.isArc() ? 16 : 1;
            // Later segments skip k = 0, since their start is the end of the one before. A line
            // followed by an arc gives 2 + 16 = 18 points.
            for (int k = (i == 0 ? 0 : 1); k <= pieces; ++k) {
                AcGePoint2d p = seg.pointAt(static_cast<double>(k) / pieces);
                pts.emplace_back(p.x, p.y, 0);
            }
        }
        // A lone vertex has no segments to sample; without this a point-like entity would have no
        // chain at all.
        if (c.plan.numSegs() == 0 && c.plan.numVerts() == 1)
            pts.emplace_back(c.plan.points[0].x, c.plan.points[0].y, 0);
        if (!pts.empty()) out.push_back(std::move(pts));
    }
    return out;
}

double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Each cross product tells on which side of one segment an end of the other lies; opposite signs
// both ways mean a proper crossing. For (0,0)-(2,2) against (0,2)-(2,0) they are -4, 4, 4 and -4,
// so the segments cross.
bool segmentsCross(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, const AcGePoint3d& d)
{
    double d1 = cross(d.x - c.x, d.y - c.y, a.x - c.x, a.y - c.y);
    double d2 = cross(d.x - c.x, d.y - c.y, b.x - c.x, b.y - c.y);
    double d3 = cross(b.x - a.x, b.y - a.y, c.x - a.x, c.y - a.y);
    double d4 = cross(b.x - a.x, b.y - a.y, d.x - a.x, d.y - a.y);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // A zero product already puts r on the line through p and q, so a range check on the
    // coordinates is enough. This makes touching ends and collinear overlaps count as crossing.
    auto onSeg = [](const AcGePoint3d& p, const AcGePoint3d& q, const AcGePoint3d& r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    return (d1 == 0 && onSeg(c, d, a)) || (d2 == 0 && onSeg(c, d, b)) || (d3 == 0 && onSeg(a, b, c)) ||
           (d4 == 0 && onSeg(a, b, d));
}

// Counts the edges that a ray from p towards +x meets; an odd number means inside. In the square
// (0,0)-(4,4), the point (1,1) meets just the right edge. The first condition leaves out
// horizontal edges and so keeps the division from being by zero.
bool pointInPolygon(const AcGePoint3d& p, const std::vector<AcGePoint3d>& poly)
{
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        if (((poly[i].y > p.y) != (poly[j].y > p.y)) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    }
    return in;
}

// The entity's chains, or its extents as a closed box when it has no geometry of its own.
std::vector<std::vector<AcGePoint3d>> outline(AcDbEntity* ent)
{
    std::vector<std::vector<AcGePoint3d>> chains = chainsOf(ent);
    if (!chains.empty()) return chains;
    Box b;
    if (!extentsOf(ent, b)) return chains;
    chains.push_back({AcGePoint3d(b.x0, b.y0, 0), AcGePoint3d(b.x1, b.y0, 0), AcGePoint3d(b.x1, b.y1, 0),
                      AcGePoint3d(b.x0, b.y1, 0), AcGePoint3d(b.x0, b.y0, 0)});
    return chains;
}

// With closed set, the last edge joins the final point back to the first; a fence leaves it out. A
// one-point chain has no segments and never crosses.
bool chainCrosses(const std::vector<AcGePoint3d>& chain, const std::vector<AcGePoint3d>& edges, bool closed)
{
    size_t n = edges.size();
    for (size_t k = 0; k + 1 < chain.size(); ++k)
        for (size_t i = 0; i + (closed ? 0 : 1) < n; ++i)
            if (segmentsCross(chain[k], chain[k + 1], edges[i], edges[(i + 1) % n])) return true;
    return false;
}

}  // namespace

Selection& Selection::instance()
{
    static Selection s;
    return s;
}

// The name holds the key and the tag, not a pointer, so a name whose set has been freed is simply
// not found.
void Selection::make(const std::vector<AcDbObjectId>& ids, ads_name ss)
{
    long long key = m_next++;
    m_sets[key] = MemberList(ids);
    ss[0] = static_cast<Adesk::LongPtr>(key);
    ss[1] = kSetTag;
}

const MemberList* Selection::set(const ads_name ss) const
{
    if (!ss || ss[1] != kSetTag) return nullptr;
    auto it = m_sets.find(ss[0]);
    return it == m_sets.end() ? nullptr : &it->second;
}

// as_const picks the const overload; without it this function would call itself.
MemberList* Selection::set(const ads_name ss) { return const_cast<MemberList*>(std::as_const(*this).set(ss)); }

// Not const, because ids() may close up the holes left by removals. The result points into the
// set's own list, so don't keep it across an add, remove or free.
const std::vector<AcDbObjectId>* Selection::find(const ads_name ss)
{
    MemberList* s = set(ss);
    return s ? &s->ids() : nullptr;
}

bool Selection::length(const ads_name ss, size_t& n) const
{
    // n is left untouched when the name is no set.
    const MemberList* s = set(ss);
    if (s) n = s->size();
    return s != nullptr;
}

bool Selection::member(const ads_name ss, size_t i, AcDbObjectId& id) const
{
    const MemberList* s = set(ss);
    if (!s || i >= s->size()) return false;
    id = s->at(i);
    return true;
}

bool Selection::contains(const ads_name ss, const AcDbObjectId& id) const
{
    const MemberList* s = set(ss);
    return s && s->contains(id);
}

bool Selection::add(const ads_name ss, const AcDbObjectId& id)
{
    MemberList* s = set(ss);
    if (!s) return false;
    // A set holds an id once through this path; adding a present member still succeeds.
    if (!s->contains(id)) s->push_back(id);
    return true;
}

bool Selection::remove(const ads_name ss, const AcDbObjectId& id)
{
    MemberList* s = set(ss);
    return s && s->remove(id);
}

// Drops the ids of one database, or all ids when db is null. The sets stay registered under their
// names, possibly empty, so names held by programs remain valid.
void Selection::forgetDatabase(const AcDbDatabase* db)
{
    auto drop = [db](std::vector<AcDbObjectId>& ids) {
        if (!db) {
            ids.clear();
            return;
        }
        ids.erase(std::remove_if(ids.begin(), ids.end(), [db](const AcDbObjectId& id) { return id.database() == db; }),
                  ids.end());
    };
    drop(pickFirst);
    drop(previous);
    for (auto& entry : m_sets) {
        std::vector<AcDbObjectId> ids = entry.second.ids();
        drop(ids);
        // Rebuilt rather than edited, so that the lookup by id matches the shortened list.
        entry.second = MemberList(ids);
    }
}

bool Selection::free(const ads_name ss)
{
    if (!ss || ss[1] != kSetTag) return false;
    return m_sets.erase(ss[0]) != 0;
}

double pickTolerance()
{
    SysVars& v = SysVars::instance();
    double viewSize = v.real(L"VIEWSIZE");
    SysVar* screen = v.find(L"SCREENSIZE");
    double pixels = screen && screen->point[1] > 0 ? screen->point[1] : 900.0;
    // Turns the pick box from pixels into drawing units: a PICKBOX of 3 with a VIEWSIZE of 9 and
    // the fallback height of 900 gives 0.03.
    return v.integer(L"PICKBOX") * viewSize / pixels;
}

std::vector<AcDbObjectId> allEntities()
{
    std::vector<AcDbObjectId> ids;
    // A zero name asks acdbEntNext for the first entity; from then on each result is the start of
    // the next step.
    ads_name ent = {0, 0}, next;
    while (acdbEntNext(ent, next) == RTNORM) {
        AcDbObjectId id;
        if (acdbGetObjectId(id, next) == Acad::eOk) ids.push_back(id);
        ent[0] = next[0];
        ent[1] = next[1];
    }
    return ids;
}

// Narrows the candidates using just the type and layer items that must hold for the whole filter.
// The result can still contain entities that the remaining items reject, so passesFilter has to
// follow.
std::vector<AcDbObjectId> entitiesFilterCanPass(const resbuf* filter)
{
    // The type and layer items outside the filter's groups: each must pass.
    std::vector<std::wstring> types, layers;
    int depth = 0;
    for (const resbuf* rb = filter; rb; rb = rb->rbnext) {
        if (rb->restype == -4 && rb->resval.rstring) {
            const std::wstring op = upper(rb->resval.rstring);
            // Openers such as "<OR" raise the depth and closers such as "OR>" lower it. Items
            // inside a group are skipped, since an entity may fail one of them and still pass the
            // group.
            depth += op.size() > 1 && op[0] == L'<' ? 1 : -1;
            continue;
        }
        const bool type = rb->restype == 0 || rb->restype == RTDXF0;
        if (depth != 0 || (!type && rb->restype != 8)) continue;
        // testItem fails for a missing string, so nothing could pass such a filter.
        if (!rb->resval.rstring) return {};
        (type ? types : layers).push_back(rb->resval.rstring);
    }
    auto passesAll = [](const std::vector<std::wstring>& patterns, const wchar_t* name) {
        return std::all_of(patterns.begin(), patterns.end(), [&](const std::wstring& p) { return wcMatch(name, p); });
    };
    std::function<bool(const AcRxClass*)> typeTest;
    std::function<bool(const ACHAR*)> layerTest;
    // The tests capture local lists by reference and are valid only during this function. A test
    // stays empty when the filter has no item of its sort.
    if (!types.empty()) typeTest = [&](const AcRxClass* c) { return passesAll(types, c->dxfName()); };
    if (!layers.empty()) layerTest = [&](const ACHAR* name) { return passesAll(layers, name); };
    return acdbSpaceEntitiesOf(acdbHostApplicationServices()->workingDatabase(), typeTest, layerTest);
}

// Measures the distance to the curve segments themselves rather than to the sampled chains.
// Without curve geometry, any point within the extents grown by tol is a hit.
bool hitAt(AcDbEntity* ent, const AcGePoint3d& point, double tol)
{
    std::vector<AcDbCurveChain> chains;
    if (acdbCurveChains(ent, chains)) {
        AcGePoint2d flat(point.x, point.y);
        bool hit = false;
        for (const auto& c : chains) {
            for (int i = 0; i < c.plan.numSegs() && !hit; ++i) hit = c.plan.seg(i).distanceTo(flat) <= tol;
            if (c.plan.numSegs() == 0 && c.plan.numVerts() == 1) hit = hit || c.plan.points[0].distanceTo(flat) <= tol;
        }
        return hit;
    }
    Box b;
    return extentsOf(ent, b) && Box{b.x0 - tol, b.y0 - tol, b.x1 + tol, b.y1 + tol}.contains(point.x, point.y);
}

// Returns candidates for one box around all the points, widened by margin. For a slanted fence
// this takes in entities far from the line, so callers must test each one.
std::vector<AcDbObjectId> entitiesMeeting(const std::vector<AcGePoint3d>& points, double margin)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (points.empty() || db == nullptr) return {};
    Box b = boxOf(points.front(), points.front());
    for (const AcGePoint3d& p : points)
        b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    return acdbSpaceEntitiesMeeting(db, b.x0 - margin, b.y0 - margin, b.x1 + margin, b.y1 + margin);
}

AcDbObjectId entityAt(const AcGePoint3d& point, double tol)
{
    std::vector<AcDbObjectId> ids = entitiesMeeting({point}, tol);
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {  // the newest is drawn on top
        AcDbEntity* ent = nullptr;
        // An entity that can't be opened is passed over, and the search goes on below it.
        if (acdbOpenAcDbEntity(ent, *it, AcDb::kForRead) != Acad::eOk) continue;
        bool hit = hitAt(ent, point, tol);
        ent->close();
        if (hit) return *it;
    }
    return AcDbObjectId();
}

bool insideWindow(AcDbEntity* ent, const AcGePoint3d& a, const AcGePoint3d& b)
{
    Box w = boxOf(a, b), e;
    // The extents are parallel to the axes, so two opposite corners settle the whole box.
    return extentsOf(ent, e) && w.contains(e.x0, e.y0) && w.contains(e.x1, e.y1);
}

// An entity wholly inside counts as crossing too. A window lying within a closed outline without
// touching it does not cross, since only the outline is tested.
bool crossesWindow(AcDbEntity* ent, const AcGePoint3d& a, const AcGePoint3d& b)
{
    if (insideWindow(ent, a, b)) return true;
    Box w = boxOf(a, b);
    std::vector<AcGePoint3d> rect = {AcGePoint3d(w.x0, w.y0, 0), AcGePoint3d(w.x1, w.y0, 0), AcGePoint3d(w.x1, w.y1, 0),
                                     AcGePoint3d(w.x0, w.y1, 0)};
    return crossesPolygon(ent, rect);
}

bool insidePolygon(AcDbEntity* ent, const std::vector<AcGePoint3d>& polygon)
{
    if (polygon.size() < 3) return false;
    auto chains = outline(ent);
    if (chains.empty()) return false;
    for (const auto& pts : chains) {
        // Points alone don't settle it: a segment between two inside points can leave a concave
        // polygon and come back.
        if (chainCrosses(pts, polygon, true)) return false;
        if (!std::all_of(pts.begin(), pts.end(), [&](const AcGePoint3d& p) { return pointInPolygon(p, polygon); }))
            return false;
    }
    return true;
}

bool crossesPolygon(AcDbEntity* ent, const std::vector<AcGePoint3d>& polygon)
{
    if (polygon.size() < 3) return false;
    for (const auto& pts : outline(ent)) {
        // Catches chains that lie wholly inside and one-point chains, neither of which crosses an
        // edge.
        if (std::any_of(pts.begin(), pts.end(), [&](const AcGePoint3d& p) { return pointInPolygon(p, polygon); }))
            return true;
        if (chainCrosses(pts, polygon, true)) return true;
    }
    return false;
}

bool crossesFence(AcDbEntity* ent, const std::vector<AcGePoint3d>& fence)
{
    if (fence.size() < 2) return false;
    for (const auto& pts : outline(ent))
        if (chainCrosses(pts, fence, false)) return true;
    return false;
}

namespace {

// Tests t[ti] against the class and, if the class is closed, moves ti past the character and pi
// past the bracket. The caller must make sure that ti is within the text.
bool matchClass(const std::wstring& t, size_t& ti, const std::wstring& p, size_t& pi)
{
    // p[pi] is '['; a class of characters, ranges and a leading ~ for "none of".
    size_t k = pi + 1;
    bool negate = k < p.size() && p[k] == L'~';
    if (negate) ++k;
    bool found = false;
    size_t start = k;
    // A ']' in first place is a member of the class, not its end.
    while (k < p.size() && (p[k] != L']' || k == start)) {
        wchar_t lo = p[k], hi = p[k];
        // In "[A-C]" this reads lo = A and hi = C and jumps to C. In "[A-]" the hyphen stands
        // before the bracket and is an ordinary character.
        if (k + 2 < p.size() && p[k + 1] == L'-' && p[k + 2] != L']') {
            hi = p[k + 2];
            k += 2;
        }
        if (t[ti] >= lo && t[ti] <= hi) found = true;
        ++k;
    }
    if (k >= p.size()) return false;  // no closing bracket
    pi = k + 1;
    ++ti;
    return found != negate;
}

// Matches the whole rest of the text against the rest of one alternative. The indexes are passed
// by value so that each try after a '*' starts afresh.
bool matchOne(const std::wstring& t, size_t ti, const std::wstring& p, size_t pi)
{
    while (pi < p.size()) {
        wchar_t c = p[pi];
        if (c == L'*') {
            // k runs up to t.size() so that '*' can also stand for nothing. This comes before the
            // end-of-text check below, or "AB*" would not match "AB".
            for (size_t k = ti; k <= t.size(); ++k)
                if (matchOne(t, k, p, pi + 1)) return true;
            return false;
        }
        if (ti >= t.size()) return false;
        wchar_t ch = t[ti];
        // A backquote makes the next pattern character literal; as the last character it stands
        // for itself.
        if (c == L'`' && pi + 1 < p.size()) {
            if (ch != p[pi + 1]) return false;
            pi += 2;
            ++ti;
            continue;
        }
        if (c == L'[') {
            if (!matchClass(t, ti, p, pi)) return false;
            continue;
        }
        bool ok = c == L'?'   ? true
                  : c == L'#' ? std::iswdigit(ch) != 0
                  : c == L'@' ? std::iswalpha(ch) != 0
                  : c == L'.' ? !std::iswalnum(ch)
                              : ch == c;
        if (!ok) return false;
        ++pi;
        ++ti;
    }
    // Text left over is a mismatch: "LAY" does not match "LAYER".
    return ti == t.size();
}

}  // namespace

// Ignores case and splits the pattern at commas not preceded by a backquote; one passing
// alternative is enough. An empty pattern is a single empty alternative and matches just empty
// text.
bool wcMatch(const std::wstring& text, const std::wstring& pattern)
{
    std::wstring t = upper(text), p = upper(pattern);
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = start;
        while (end < p.size() && !(p[end] == L',' && (end == 0 || p[end - 1] != L'`'))) ++end;
        std::wstring alt = p.substr(start, end - start);
        bool negate = !alt.empty() && alt[0] == L'~';
        if (negate) alt = alt.substr(1);
        // A leading '~' reverses its own alternative only. With "~X*,XREF", the text DOOR passes
        // by the first alternative and XREF by the second, while XLINE fails both.
        if (matchOne(t, 0, alt, 0) != negate) return true;
        start = end + 1;
    }
    return false;
}

namespace {

bool testItem(AcDbEntity* ent, const resbuf* rb)
{
    switch (rb->restype) {
        case 0:
        case RTDXF0: return rb->resval.rstring && wcMatch(ent->isA()->dxfName(), rb->resval.rstring);
        case 8:
        case 6: {
            if (!rb->resval.rstring) return false;
            ACHAR* name = rb->restype == 8 ? ent->layer() : ent->linetype();
            bool ok = name && wcMatch(name, rb->resval.rstring);
            // The string returned by layer() or linetype() belongs to the caller and must be freed
            // on a match or a mismatch.
            acutDelString(name);
            return ok;
        }
        case 62: return ent->colorIndex() == rb->resval.rint;
        case 5: {
            if (!rb->resval.rstring) return false;
            return idFromHandle(rb->resval.rstring) == ent->objectId();
        }
        case 1001: {
            if (!rb->resval.rstring) return false;
            // Only the presence of data for this application name is tested, and the returned
            // chain has to be released.
            resbuf* xd = ent->xData(rb->resval.rstring);
            bool ok = xd != nullptr;
            acutRelRb(xd);
            return ok;
        }
        // An item of an unhandled type fails, so at the top level it rejects every entity.
        default: return false;
    }
}

// One item or group of the filter; advances rb past it.
bool evalNode(AcDbEntity* ent, const resbuf*& rb);

// Entered with rb just past the opener. "<AND" waits for "AND>"; nested groups take up their own
// closers inside evalNode. A chain that ends without the closer ends the group.
bool evalGroup(AcDbEntity* ent, const resbuf*& rb, const std::wstring& op)
{
    std::wstring closer = op.substr(1) + L">";
    std::vector<bool> results;
    while (rb) {
        if (rb->restype == -4 && rb->resval.rstring && upper(rb->resval.rstring) == closer) {
            rb = rb->rbnext;
            break;
        }
        // Every operand is evaluated even when the outcome is already settled, because rb must end
        // up past the whole group.
        results.push_back(evalNode(ent, rb));
    }
    if (op == L"<AND") return std::all_of(results.begin(), results.end(), [](bool b) { return b; });
    if (op == L"<OR") return std::any_of(results.begin(), results.end(), [](bool b) { return b; });
    // XOR needs exactly two operands and NOT exactly one; with another number the group fails.
    if (op == L"<XOR") return results.size() == 2 && results[0] != results[1];
    if (op == L"<NOT") return results.size() == 1 && !results[0];
    return false;
}

// Moves rb on by at least one item on every path, which is what ends the loops in evalGroup and
// passesFilter.
bool evalNode(AcDbEntity* ent, const resbuf*& rb)
{
    if (rb->restype == -4 && rb->resval.rstring) {
        std::wstring op = upper(rb->resval.rstring);
        rb = rb->rbnext;
        if (op.size() > 1 && op[0] == L'<') return evalGroup(ent, rb, op);
        return false;  // a closer without its opener matches nothing
    }
    bool ok = testItem(ent, rb);
    rb = rb->rbnext;
    return ok;
}

}  // namespace

// Top-level items and groups are joined as if by AND, and a null filter passes everything.
bool passesFilter(AcDbEntity* ent, const resbuf* filter)
{
    const resbuf* rb = filter;
    while (rb)
        if (!evalNode(ent, rb)) return false;
    return true;
}

// Gives a null id when the handle names nothing, so callers test isNull() and need no error code.
AcDbObjectId idFromHandle(const std::wstring& hex)
{
    ads_name name;
    if (acdbHandEnt(trim(hex).c_str(), name) != RTNORM) return AcDbObjectId();
    return idFromName(name);
}

AcDbObjectId idFromName(const ads_name name)
{
    AcDbObjectId id;
    if (!name || acdbGetObjectId(id, name) != Acad::eOk) return AcDbObjectId();
    return id;
}

}  // namespace hosted
