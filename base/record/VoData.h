#pragma once
// CVoData: the base of the records that plug-ins attach to drawing objects. A record lives either in the
// object's extended data under a registered application named appName, or in an Xrecord stored under
// appName in the object's extension dictionary. Every stored chain starts {1001 appName, 1071 version}.
// Records are short-lived values owned by the command that uses them; every operation opens and closes
// the drawing object itself. Member order and stored order are shared by every plug-in.
#include "base/BaseExport.h"
#include "db/AcDbObject.h"
#include "db/AdsCodes.h"
#include "sys/CString.h"

class BASE_EXPORT CVoData {
public:
    CVoData();
    CVoData(const CVoData&) = default;
    CVoData& operator=(const CVoData&) = default;

    // Writes the record to the object; 1 whatever the drawing accepted.
    virtual int SetTo(AcDbObjectId id);
    // Read the record; 1 when found and read, 0 with the record unchanged otherwise.
    virtual int GetFrom(AcDbObject* pObj);
    virtual int GetFrom(AcDbObjectId id);

    int version;
    CString appName;

    // Extended data of appName: replaced as a whole, other applications' data left alone.
    int SetXData(AcDbObjectId id, const resbuf* pChain);
    int GetXData(AcDbObject* pObj, resbuf*& pChain);
    int GetXData(AcDbObjectId id, resbuf*& pChain);
    // An Xrecord under appName in the object's extension dictionary (created when missing).
    int SetXDict(AcDbObjectId id, const resbuf* pChain);
    int GetXDict(AcDbObjectId id, resbuf*& pChain);
    int GetXDict(AcDbObject* pObj, resbuf*& pChain);
};
