/*
 * Looks for a block definition that contains itself by a depth-first search over block references.
 * Each block table record not yet seen starts a search, and one state map shared by all the
 * searches keeps a block from being expanded twice.
 */
#include "db/internal/BlockCycles.h"

#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "db/internal/DbImpl.h"

#include <map>
#include <vector>

namespace {

const AcDbBlockTableRecord* blockOf(AcDbObjectId id) { return AcDbBlockTableRecord::cast(acdbObjectOf(id)); }

// The blocks a block's references insert, each once.
std::vector<const AcDbBlockTableRecord*> insertedBy(const AcDbBlockTableRecord* block)
{
    std::vector<const AcDbBlockTableRecord*> out;
    for (const AcDbObjectId& id : block->entityIds()) {
        if (id.isErased()) continue;
        const auto* ref = AcDbBlockReference::cast(acdbObjectOf(id));
        if (ref == nullptr) continue;
        AcDbObjectAccess::ScopedRead read(ref);
        // A reference whose block cannot be resolved adds no edge to the graph.
        if (const AcDbBlockTableRecord* inserted = blockOf(ref->blockTableRecord())) out.push_back(inserted);
    }
    return out;
}

}  // namespace

const AcDbBlockTableRecord* acdbSelfInsertingBlock(const AcDbDatabase& db)
{
    const auto* table = AcDbSymbolTable::cast(acdbObjectOf(db.blockTableId()));
    if (table == nullptr) return nullptr;
    // Depth-first over the "inserts" graph with an explicit stack: a block met again while it is still
    // on the stack closes a cycle.
    enum State { kOnStack, kDone };
    std::map<const AcDbBlockTableRecord*, State> state;
    struct Frame {
        const AcDbBlockTableRecord* block;
        std::vector<const AcDbBlockTableRecord*> next;
        size_t at = 0;
    };
    for (const AcDbObjectId& id : table->recordIds()) {
        const AcDbBlockTableRecord* root = blockOf(id);
        // A block already visited from an earlier root needs no search of its own. Erased records
        // start none either.
        if (root == nullptr || id.isErased() || state.count(root)) continue;
        std::vector<Frame> stack;
        state[root] = kOnStack;
        stack.push_back({root, insertedBy(root)});
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.at == top.next.size()) {
                state[top.block] = kDone;
                stack.pop_back();
                continue;
            }
            // The position advances before the push below, which can move the stack's frames and
            // leave top dangling.
            const AcDbBlockTableRecord* child = top.next[top.at++];
            auto it = state.find(child);
            if (it != state.end()) {
                // If A inserts B and B inserts A, the search from A pushes B, meets A still on the
                // stack and returns A. A block that is done was merely shared by two paths, which
                // is no cycle.
                if (it->second == kOnStack) return child;
                continue;
            }
            state[child] = kOnStack;
            stack.push_back({child, insertedBy(child)});
        }
    }
    return nullptr;
}
