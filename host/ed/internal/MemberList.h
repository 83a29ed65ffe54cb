#pragma once
// The members of one selection set in order, with membership, removal and the i-th member each in O(log n)
// or better: removed members leave holes that a tree of live counts (made at the first question by position
// after a removal, then kept) steps over, and the list is closed up once holes outnumber members.
#include <cstddef>
#include <vector>

#include "db/AcDbObjectId.h"
#include "db/hostonly/NameIndex.h"

namespace hosted {

class MemberList {
public:
    MemberList() = default;
    explicit MemberList(const std::vector<AcDbObjectId>& ids);
    size_t size() const { return m_slots.size() - m_holes; }
    bool contains(const AcDbObjectId& id) const { return firstPlace(id) >= 0; }
    void push_back(const AcDbObjectId& id);
    // Removes the first place holding the id; false when it is no member.
    bool remove(const AcDbObjectId& id);
    // The i-th member (i < size()).
    AcDbObjectId at(size_t i) const;
    // The members in order (closes up the holes first).
    const std::vector<AcDbObjectId>& ids();

private:
    int firstPlace(const AcDbObjectId& id) const;
    void appendCount(bool live) const;
    void closeUp();
    std::vector<AcDbObjectId> m_slots;  // members in order; a removed one is a null id
    mutable std::vector<int> m_live;    // Fenwick sums of the live slots (1-based ranges); empty until asked
    hostdb::HashPositions m_places;     // slots by id
    size_t m_holes = 0;
};

}  // namespace hosted
