/*
 * Answers a test's questions about the working drawing in two ways: through a filtered selection
 * for DXF types and layers, or by stepping through the entities for a runtime class.
 */
#include "base/testing/DrawingQueries.h"

#include "base/select/Selection.h"
#include "db/AcDbAds.h"
#include "db/AcDbEntity.h"
#include "db/AcDbOpen.h"
#include "db/AcRxObject.h"
#include "db/AdsCodes.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"

namespace basetest {

namespace {

// Takes over the filter list and releases it, so callers can pass a freshly built one. When
// nothing is selected the array is empty and there is no set to free.
AcDbObjectIdArray SelectAll(resbuf* filter)
{
    AcDbObjectIdArray ids;
    ads_name ss;
    if (acedSSGet(_T("X"), nullptr, nullptr, filter, ss) == RTNORM) {
        SSToIds(ss, ids);
        acedSSFree(ss);
    }
    acutRelRb(filter);
    return ids;
}

}  // namespace

AcDbObjectIdArray EntitiesOf(const wchar_t* dxfType) { return SelectAll(acutBuildList(RTDXF0, dxfType, 0)); }

AcDbObjectIdArray EntitiesOn(const wchar_t* dxfType, const wchar_t* layer)
{
    // Filter strings are patterns in which # stands for a digit: unescaped, A# would also select
    // layer A1.
    const CString escaped = EscapeWildcards(layer);
    return SelectAll(acutBuildList(RTDXF0, dxfType, 8, static_cast<const ACHAR*>(escaped), 0));
}

std::vector<AcDbObjectId> EntitiesOfClass(AcRxClass* cls)
{
    std::vector<AcDbObjectId> ids;
    ads_name name;
    // A null name asks for the first entity; after that the same variable is both the previous
    // entity and the place for the next.
    for (int rc = acdbEntNext(nullptr, name); rc == RTNORM; rc = acdbEntNext(name, name)) {
        AcDbObjectId id;
        acdbGetObjectId(id, name);
        if (AcRxClass* of = id.objectClass(); of != nullptr && of->isDerivedFrom(cls)) ids.push_back(id);
    }
    return ids;
}

CString LayerOf(AcDbObjectId id)
{
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    if (ent.openStatus() != Acad::eOk) return CString();
    ACHAR* name = ent->layer();
    CString layer(name);
    // The name was allocated for the caller, so it is released once the CString holds its copy.
    acutDelString(name);
    return layer;
}

}  // namespace basetest
