#pragma once
// A position in a list of object ids that can skip erased ones: what the symbol-table and block-record
// iterators walk.
#include "db/AcDbObjectId.h"
#include "db/AcadErrorStatus.h"

namespace hostdb {

class IdCursor {
public:
    IdCursor(const AcDbObjectIdArray& ids, bool atBeginning, bool skipDeleted) : m_ids(ids)
    {
        start(atBeginning, skipDeleted);
    }

    void start(bool atBeginning, bool skipDeleted)
    {
        m_pos = atBeginning ? 0 : m_ids.length() - 1;
        skip(atBeginning, skipDeleted);
    }
    bool done() const { return m_pos < 0 || m_pos >= m_ids.length(); }
    void step(bool forward, bool skipDeleted)
    {
        if (done()) return;
        m_pos += forward ? 1 : -1;
        skip(forward, skipDeleted);
    }
    // The id at the position; eOutOfRange past either end.
    Acad::ErrorStatus current(AcDbObjectId& id) const
    {
        if (done()) return Acad::eOutOfRange;
        id = m_ids[m_pos];
        return Acad::eOk;
    }
    Acad::ErrorStatus seek(AcDbObjectId id)
    {
        int i;
        if (!m_ids.find(id, i)) return Acad::eKeyNotFound;
        m_pos = i;
        return Acad::eOk;
    }

private:
    void skip(bool forward, bool skipDeleted)
    {
        while (skipDeleted && !done() && m_ids[m_pos].isErased()) m_pos += forward ? 1 : -1;
    }

    AcDbObjectIdArray m_ids;
    int m_pos = 0;
};

}  // namespace hostdb
