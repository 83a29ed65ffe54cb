#include "ed/internal/MemberList.h"

namespace hosted {

namespace {
std::uint32_t placeKey(const AcDbObjectId& id) { return hostdb::addressHash(id.stub()); }
}  // namespace

MemberList::MemberList(const std::vector<AcDbObjectId>& ids)
{
    m_slots.reserve(ids.size());
    m_places.reserve(ids.size());
    for (const AcDbObjectId& id : ids) push_back(id);
}

void MemberList::push_back(const AcDbObjectId& id)
{
    m_places.insert(placeKey(id), int(m_slots.size()));
    m_slots.push_back(id);
    if (!m_live.empty()) appendCount(!id.isNull());
}

void MemberList::appendCount(bool live) const
{
    // The new Fenwick node sums the slots (k - lowbit(k), k] (1-based k): itself and the nodes below it.
    const size_t k = m_live.size() + 1;
    int sum = live ? 1 : 0;
    for (size_t j = k - 1, stop = k - (k & (~k + 1)); j > stop; j -= j & (~j + 1)) sum += m_live[j - 1];
    m_live.push_back(sum);
}

int MemberList::firstPlace(const AcDbObjectId& id) const
{
    int first = -1;
    m_places.forEach(placeKey(id), [&](int k) {
        if ((first < 0 || k < first) && m_slots[size_t(k)] == id) first = k;
        return true;
    });
    return first;
}

bool MemberList::remove(const AcDbObjectId& id)
{
    const int place = firstPlace(id);
    if (place < 0) return false;
    m_places.erase(placeKey(id), place);
    m_slots[size_t(place)] = AcDbObjectId();
    if (!m_live.empty())
        for (size_t k = size_t(place) + 1; k <= m_live.size(); k += k & (~k + 1)) --m_live[k - 1];
    if (++m_holes > 16 && 2 * m_holes > m_slots.size()) closeUp();
    return true;
}

AcDbObjectId MemberList::at(size_t i) const
{
    if (m_holes == 0) return m_slots[i];
    if (m_live.empty()) {
        m_live.reserve(m_slots.size());
        for (const AcDbObjectId& id : m_slots) appendCount(!id.isNull());
    }
    // Descend the tree to the slot with i live slots before it.
    size_t k = 0, step = 1;
    while (2 * step <= m_live.size()) step *= 2;
    int rest = int(i) + 1;
    for (; step > 0; step /= 2)
        if (k + step <= m_live.size() && m_live[k + step - 1] < rest) {
            k += step;
            rest -= m_live[k - 1];
        }
    return m_slots[k];
}

const std::vector<AcDbObjectId>& MemberList::ids()
{
    if (m_holes > 0) closeUp();
    return m_slots;
}

void MemberList::closeUp()
{
    // Every member moves back by the holes before it; the table of places is renumbered in place.
    std::vector<int> moved(m_slots.size(), -1);
    size_t kept = 0;
    for (size_t k = 0; k < m_slots.size(); ++k) {
        if (m_slots[k].isNull()) continue;
        moved[k] = int(kept);
        m_slots[kept++] = m_slots[k];
    }
    m_slots.resize(kept);
    m_places.renumber([&](int k) { return moved[size_t(k)]; });
    m_live.clear();
    m_holes = 0;
}

}  // namespace hosted
