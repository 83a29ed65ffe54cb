/*
 * Keeps an R-tree of plan boxes for the entities of model and paper space and answers which of
 * them meet a given box. Each question first catches up: normally it looks at new, written and
 * formerly empty stubs one by one, but after a shared change, or when the handles no longer add
 * up, it measures everything and packs a new tree. Entities without finite bounds stay outside the
 * tree and join each answer of meeting. Reported writes only leave marks, so their cost falls on
 * the next question.
 */
#include "db/internal/SpatialIndex.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>

#include "db/AcDbEntity.h"
#include "db/AcDbExtents.h"
#include "db/AcDbOpen.h"
#include "db/geometry/AcDbCurveChains.h"
#include "db/internal/DbImpl.h"

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace hostdb {

namespace {

using Point = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using Value = std::pair<Box, AcDbStub*>;
using RTree = bgi::rtree<Value, bgi::rstar<16>>;

bool inSpace(const AcDbDatabaseImpl& db, const AcDbObject* obj)
{
    const AcDbObjectId owner = obj->ownerId();
    return !owner.isNull() && (owner == db.modelSpace || owner == db.paperSpace);
}

// How measuring an entity came out: a box goes into the tree, one without finite bounds into the
// everywhere set, and one open for write back among the dirty for the next question. With kNone it
// is left out until something has it looked at again.
enum class Look { kNone, kBox, kEverywhere, kRetry, kPending };

// The box every selection test stays within: the extents and the plan geometry the tests look at, with a
// hair of room for rounding.
Look boxOf(AcDbStub* stub, Box& box)
{
    AcDbEntity* ent = nullptr;
    const Acad::ErrorStatus es = acdbOpenAcDbEntity(ent, AcDbObjectId(stub), AcDb::kForRead);
    if (es == Acad::eWasOpenForWrite) return Look::kRetry;
    if (es != Acad::eOk) return Look::kNone;
    // Starts inside out, so the first add sets all four sides. The running value goes first in min
    // and max, which keeps it when the other is NaN.
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    auto add = [&](double ax, double ay, double bx, double by) {
        x0 = std::min(x0, ax);
        y0 = std::min(y0, ay);
        x1 = std::max(x1, bx);
        y1 = std::max(y1, by);
    };
    AcDbExtents ext;
    if (ent->getGeomExtents(ext) == Acad::eOk && ext.isValid())
        add(ext.minPoint().x, ext.minPoint().y, ext.maxPoint().x, ext.maxPoint().y);
    std::vector<AcDbCurveChain> chains;
    if (acdbCurveChains(ent, chains)) {
        for (const AcDbCurveChain& c : chains) {
            for (int i = 0; i < c.plan.numSegs(); ++i) {
                AcGePoint2d lo, hi;
                c.plan.seg(i).getExtents(lo, hi);
                add(lo.x, lo.y, hi.x, hi.y);
            }
            // The points are added as well as the segments, so that a point no segment covers
            // still widens the box.
            for (const AcGePoint2d& p : c.plan.points) add(p.x, p.y, p.x, p.y);
        }
    }
    ent->close();
    // Still inside out when neither extents nor chains gave anything.
    if (!(x0 <= x1 && y0 <= y1)) return Look::kNone;  // nothing a test can meet
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return Look::kEverywhere;
    // The room grows with the coordinates, as rounding does: about 0.0005 at 500000, and never
    // below 1e-9 near the origin.
    const double room = 1e-9 * (1.0 + std::max({std::fabs(x0), std::fabs(y0), std::fabs(x1), std::fabs(y1)}));
    box = Box(Point(x0 - room, y0 - room), Point(x1 + room, y1 + room));
    return Look::kBox;
}

}  // namespace

struct SpatialIndex::Tree {
    bool built = false;
    bool stale = false;  // a write that may move other entities' extents: start afresh
    std::size_t seen = 0;
    std::uint64_t lastHandle = 0;
    RTree tree;
    std::unordered_map<AcDbStub*, Box> boxes;  // what the tree holds for each stub
    std::unordered_set<AcDbStub*> everywhere;  // boxes without finite bounds: met by every question
    std::unordered_set<AcDbStub*> dirty;       // written since they were looked at
    std::vector<AcDbStub*> pending;            // stubs that had no object when looked at
};

SpatialIndex::SpatialIndex() : m_tree(std::make_unique<Tree>()) {}
SpatialIndex::~SpatialIndex() = default;

void SpatialIndex::reset() { m_tree = std::make_unique<Tree>(); }

void SpatialIndex::changed(AcDbStub* entity)
{
    // An unbuilt or stale tree is going to be made from every stub, so single writes need no note.
    if (m_tree->built && !m_tree->stale) m_tree->dirty.insert(entity);
}

// With a last handle of 0x50, a write to block 0x60 changes nothing here, while one to block 0x40
// makes the whole tree stale. Null takes the stale path too, as a style has no block to compare.
void SpatialIndex::sharedChanged(const AcDbStub* block)
{
    // Entities looked at before the block existed drew without it; those that draw it since were written.
    if (m_tree->built && block != nullptr && block->handle.value() > m_tree->lastHandle) return;
    m_tree->stale = true;
}

void SpatialIndex::lookAt(AcDbDatabaseImpl& db, AcDbStub* stub)
{
    Tree& t = *m_tree;
    if (auto old = t.boxes.find(stub); old != t.boxes.end()) {
        // The tree removes a value only when box and stub both match, which is why the box it was
        // given is kept beside it; one measured now could differ.
        t.tree.remove(Value(old->second, stub));
        t.boxes.erase(old);
    }
    t.everywhere.erase(stub);
    if (stub->obj == nullptr) {
        t.pending.push_back(stub);
        return;
    }
    if (!AcDbEntity::cast(stub->obj) || stub->erased || !inSpace(db, stub->obj)) return;
    Box box;
    switch (boxOf(stub, box)) {
        case Look::kBox:
            t.tree.insert(Value(box, stub));
            t.boxes.emplace(stub, box);
            break;
        case Look::kEverywhere: t.everywhere.insert(stub); break;
        case Look::kRetry: t.dirty.insert(stub); break;  // open for write now: left out, as a pick skips it
        default: break;
    }
}

void SpatialIndex::catchUp(AcDbDatabaseImpl& db)
{
    Tree& t = *m_tree;
    // Compares the stubs gained with those above the last handle. If 3 were gained but only 2 lie
    // above it, one was made below, and walking upward from the last handle would pass it by.
    const std::size_t added = db.stubs.size() - std::min(t.seen, db.stubs.size());
    auto from = db.stubs.upper_bound(t.lastHandle);
    // Stubs made below the greatest handle seen (handles from a file) or gone: start afresh.
    const bool afresh =
        !t.built || t.stale || db.stubs.size() < t.seen || std::size_t(std::distance(from, db.stubs.end())) != added;
    std::vector<AcDbStub*> look;
    if (afresh) {
        reset();
        for (auto& entry : db.stubs) look.push_back(entry.second.get());
    } else {
        look.swap(m_tree->pending);
        look.insert(look.end(), m_tree->dirty.begin(), m_tree->dirty.end());
        m_tree->dirty.clear();
        for (auto it = from; it != db.stubs.end(); ++it) look.push_back(it->second.get());
    }
    // Taken anew because reset destroyed the tree that t refers to; t must not be used from here
    // on.
    Tree& now = *m_tree;
    now.built = true;
    now.seen = db.stubs.size();
    if (!db.stubs.empty()) now.lastHandle = db.stubs.rbegin()->first;
    if (afresh) {
        // Packed at once: a better tree than one insertion at a time.
        std::vector<Value> values;
        // The same cases as in lookAt, but the boxes are collected for packing, and nothing needs
        // removing from a tree just emptied.
        for (AcDbStub* stub : look) {
            if (stub->obj == nullptr) {
                now.pending.push_back(stub);
                continue;
            }
            if (!AcDbEntity::cast(stub->obj) || stub->erased || !inSpace(db, stub->obj)) continue;
            Box box;
            switch (boxOf(stub, box)) {
                case Look::kBox:
                    values.emplace_back(box, stub);
                    now.boxes.emplace(stub, box);
                    break;
                case Look::kEverywhere: now.everywhere.insert(stub); break;
                case Look::kRetry: now.dirty.insert(stub); break;
                default: break;
            }
        }
        now.tree = RTree(values.begin(), values.end());
        return;
    }
    // Brings a stub that is both pending and dirty down to one look, which also keeps it from
    // being filed as pending twice.
    std::sort(look.begin(), look.end());
    look.erase(std::unique(look.begin(), look.end()), look.end());
    for (AcDbStub* stub : look) lookAt(db, stub);
}

bool SpatialIndex::bounds(AcDbDatabaseImpl& db, PlanBox& box)
{
    catchUp(db);
    const RTree& tree = m_tree->tree;
    // Entities without finite bounds are not in the tree, so a drawing holding nothing else gives
    // false.
    if (tree.empty()) return false;
    const Box b = tree.bounds();
    box = PlanBox{b.min_corner().get<0>(), b.min_corner().get<1>(), b.max_corner().get<0>(), b.max_corner().get<1>()};
    return true;
}

std::vector<AcDbObjectId> SpatialIndex::meeting(AcDbDatabaseImpl& db, const PlanBox& box)
{
    catchUp(db);
    Tree& t = *m_tree;
    // No stub comes up twice: lookAt takes it out of both the tree and this set before putting it
    // into one of them.
    std::vector<AcDbStub*> found(t.everywhere.begin(), t.everywhere.end());
    // The corners may come in either order: (10,0) and (2,5) ask for the box from (2,0) to (10,5).
    const Box query(Point(std::min(box.x0, box.x1), std::min(box.y0, box.y1)),
                    Point(std::max(box.x0, box.x1), std::max(box.y0, box.y1)));
    t.tree.query(bgi::intersects(query),
                 boost::iterators::make_function_output_iterator([&](const Value& v) { found.push_back(v.second); }));
    std::sort(found.begin(), found.end(),
              [](const AcDbStub* a, const AcDbStub* b) { return a->handle.value() < b->handle.value(); });
    std::vector<AcDbObjectId> ids;
    ids.reserve(found.size());
    // The tree may still hold entities erased or moved out of the spaces without being reported,
    // so each is checked before it goes out.
    for (AcDbStub* stub : found)
        if (stub->obj != nullptr && !stub->erased && inSpace(db, stub->obj)) ids.push_back(AcDbObjectId(stub));
    return ids;
}

}  // namespace hostdb
