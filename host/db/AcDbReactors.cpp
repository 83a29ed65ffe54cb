/*
 * Gives the two reactor base classes their runtime class descriptors: each is built once, on the
 * first desc() call, as a child of AcRxObject, and isA() hands back that same object.
 */
#include "db/AcDbReactors.h"

#include "db/internal/HostClass.h"

AcRxClass* AcDbObjectReactor::desc()
{
    static AcRxClass* cls =
        newAcRxClass(ACRX_T("AcDbObjectReactor"), ACRX_T("AcRxObject"), 0, 0, 0, nullptr, ACRX_T(""), ACRX_T(""));
    return cls;
}
AcRxClass* AcDbObjectReactor::isA() const { return AcDbObjectReactor::desc(); }

AcRxClass* AcDbDatabaseReactor::desc()
{
    static AcRxClass* cls =
        newAcRxClass(ACRX_T("AcDbDatabaseReactor"), ACRX_T("AcRxObject"), 0, 0, 0, nullptr, ACRX_T(""), ACRX_T(""));
    return cls;
}
AcRxClass* AcDbDatabaseReactor::isA() const { return AcDbDatabaseReactor::desc(); }
