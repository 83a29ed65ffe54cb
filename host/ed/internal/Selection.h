#pragma once
// Selection sets by name, the pick-first and previous sets, and the geometric tests behind picks,
// windows, polygons and fences.
#include <map>
#include <string>
#include <vector>

#include "db/AcDbObjectId.h"
#include "db/AdsCodes.h"
#include "ed/internal/MemberList.h"
#include "ge/AcGePoint.h"

class AcDbEntity;
class AcDbDatabase;

namespace hosted {

class Selection {
public:
    static Selection& instance();
    // A new set holding the ids; its name goes into ss.
    void make(const std::vector<AcDbObjectId>& ids, ads_name ss);
    // The members in order; null when there is no such set.
    const std::vector<AcDbObjectId>* find(const ads_name ss);
    // The number of members and the i-th one, without gathering the list: false when there is no such set
    // (or, for member, no i-th member).
    bool length(const ads_name ss, size_t& n) const;
    bool member(const ads_name ss, size_t i, AcDbObjectId& id) const;
    // Membership and changes through each set's index of its members: false when there is no such set.
    bool contains(const ads_name ss, const AcDbObjectId& id) const;
    bool add(const ads_name ss, const AcDbObjectId& id);     // at the end, unless it is a member
    bool remove(const ads_name ss, const AcDbObjectId& id);  // false too when it is no member
    bool free(const ads_name ss);
    size_t liveSets() const { return m_sets.size(); }
    // Drops every id of the database, which is about to go (its ids would dangle); null drops all.
    void forgetDatabase(const AcDbDatabase* db);

    std::vector<AcDbObjectId> pickFirst, previous;

private:
    const MemberList* set(const ads_name ss) const;
    MemberList* set(const ads_name ss);
    std::map<long long, MemberList> m_sets;
    long long m_next = 1;
};

// The world size of the pick box (PICKBOX pixels at the current view size).
double pickTolerance();
// The newest entity of the working database's spaces within tol of the point; null id when none.
AcDbObjectId entityAt(const AcGePoint3d& point, double tol);
// Whether a pick at the point within tol meets the entity's plan geometry (or, lacking it, its extents).
bool hitAt(AcDbEntity* ent, const AcGePoint3d& point, double tol);
// All entities (model and paper space, not erased) in creation order.
std::vector<AcDbObjectId> allEntities();
// Those of them whose type and layer can pass the filter (by the database's index of the spaces' entities
// by class and layer): every entity the filter can pass, in creation order; the caller tests each.
std::vector<AcDbObjectId> entitiesFilterCanPass(const resbuf* filter);
// Those of them that may lie within margin of the box around the points (by the database's index of plan
// boxes): every entity a pick, window, polygon or fence through the points can meet, in creation order.
std::vector<AcDbObjectId> entitiesMeeting(const std::vector<AcGePoint3d>& points, double margin = 0.0);
// Window tests on the plan projection.
bool insideWindow(AcDbEntity* ent, const AcGePoint3d& a, const AcGePoint3d& b);
bool crossesWindow(AcDbEntity* ent, const AcGePoint3d& a, const AcGePoint3d& b);
bool insidePolygon(AcDbEntity* ent, const std::vector<AcGePoint3d>& polygon);
bool crossesPolygon(AcDbEntity* ent, const std::vector<AcGePoint3d>& polygon);
bool crossesFence(AcDbEntity* ent, const std::vector<AcGePoint3d>& fence);
// The host's wild-card match (comma lists, ~ * ? # @ . [] `), without regard to case.
bool wcMatch(const std::wstring& text, const std::wstring& pattern);
// The filter list applied to one entity.
bool passesFilter(AcDbEntity* ent, const resbuf* filter);
// The entity's handle as hexadecimal text; ids from handles and entity names.
AcDbObjectId idFromHandle(const std::wstring& hex);
AcDbObjectId idFromName(const ads_name name);

}  // namespace hosted
