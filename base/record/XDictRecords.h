#pragma once
// Records kept in an Xrecord under the record's name in the extension dictionary of the object they
// describe; most of them tie drawing objects together. Members are declared in the order other plug-ins
// rely on, which is not always the stored order (see the writers). Readers that append to ids add to what
// the list holds; only CRoadZhDict and CDistDpbgDict empty it first.
#include "base/record/VoData.h"
#include "db/AcDbEntity.h"
#include "ge/AcArray.h"

// ---- fixed layouts ----

class BASE_EXPORT CRoadBxData : public CVoData {
public:
    CRoadBxData();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;
    virtual ~CRoadBxData();

    int int1 = 0;
    AcDbObjectId id1;
};

class BASE_EXPORT CRaillWayJdData : public CVoData {
public:
    CRaillWayJdData();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    int int1 = 0;
    AcDbObjectId id1;
};

class BASE_EXPORT CTreeXdata : public CVoData {
public:
    CTreeXdata();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    AcDbObjectId id1;
    CString text1;
};

class BASE_EXPORT CRoadJdData : public CVoData {
public:
    CRoadJdData();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    AcDbObjectId id1;
    CString text1;
};

class BASE_EXPORT CDistWoodData : public CVoData {
public:
    CDistWoodData();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    CString text1;
};

class BASE_EXPORT CDistFtBjData : public CVoData {
public:
    CDistFtBjData();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    CString text1;
};

class BASE_EXPORT CFentTuBjDict : public CVoData {
public:
    CFentTuBjDict();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    CString text1;
    int int1 = 0, int2 = 0;
};

class BASE_EXPORT CFenTuDict : public CVoData {
public:
    CFenTuDict();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    AcDbObjectId id1;
    double real1 = 0, real2 = 0;
};

// The reader takes real1 only when the item after the head is a real.
class BASE_EXPORT CFenTuSkfwDict : public CVoData {
public:
    CFenTuSkfwDict();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    AcDbObjectId id1;
    double real1 = 0;
};

class BASE_EXPORT CDgxDict : public CVoData {
public:
    CDgxDict();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    AcDbObjectId id1;
};

class BASE_EXPORT CLsdDict : public CVoData {
public:
    CLsdDict();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    AcDbObjectId id1;
};

// Every item after the head is read as an id; the last one wins.
class BASE_EXPORT CHatchDict : public CVoData {
public:
    CHatchDict();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    AcDbObjectId id1;
};

// The three indicator links read through their open-object reader, the last id winning as in CHatchDict.
class BASE_EXPORT CDistParcelDimtjbDict : public CVoData {
public:
    CDistParcelDimtjbDict();
    int SetTo(AcDbObjectId id) override;
    int GetFrom(AcDbObject* pObj) override;
    int GetFrom(AcDbObjectId id) override;

    AcDbObjectId id1;
};

class BASE_EXPORT CDistParcelDimFtDict : public CVoData {
public:
    CDistParcelDimFtDict();
    int SetTo(AcDbObjectId id) override;
    int GetFrom(AcDbObject* pObj) override;
    int GetFrom(AcDbObjectId id) override;

    AcDbObjectId id1;
};

class BASE_EXPORT CDistParcelDimZtDict : public CVoData {
public:
    CDistParcelDimZtDict();
    int SetTo(AcDbObjectId id) override;
    int GetFrom(AcDbObject* pObj) override;
    int GetFrom(AcDbObjectId id) override;

    AcDbObjectId id1;
};

// Stored int1, id2, id1; the reader takes each id only when its item exists.
class BASE_EXPORT CRoadDmfhDict : public CVoData {
public:
    CRoadDmfhDict();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    int int1 = 0;
    AcDbObjectId id1, id2;
};

// Always three ids stored, null ones included; an id3 equal to id2 reads back null. Entities only.
class BASE_EXPORT CDistDppdTextDict : public CVoData {
public:
    CDistDppdTextDict();
    int SetTo(AcDbObjectId id) override;
    int GetFrom(AcDbObject* pObj) override;
    int GetFrom(AcDbObjectId id) override;

    AcDbObjectId id1, id2, id3;
};

// Null ids are not stored; the two flags say which of them were null. Entities only.
class BASE_EXPORT CFgLineDict : public CVoData {
public:
    CFgLineDict();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;
    virtual int GetFrom(AcDbEntity* pEnt);

    AcDbObjectId id1;
    int int1 = 0;
    AcDbObjectId id2;
    int int2 = 0;
    int id1Null = 0, id2Null = 0;
};

// ---- lists ----

class BASE_EXPORT CRoadZhDict : public CVoData {
public:
    CRoadZhDict();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    double real1 = 0, real2 = 0;
    AcDbObjectId id1;
    int int1 = 0;
    AcDbObjectIdArray ids;
};

class BASE_EXPORT CWqData : public CVoData {
public:
    CWqData();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    int int1 = 0, int2 = 0;
    AcDbObjectIdArray ids;
};

// Stored count, the ids, then every value. Entities only.
class BASE_EXPORT CRoadLinkDict : public CVoData {
public:
    CRoadLinkDict();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;
    virtual int GetFrom(AcDbEntity* pEnt);

    AcDbObjectIdArray ids;
    AcArray<int> values;
    int count = 0;
};

// The id lists, all stored as the head and one 330 item per id; they differ in their readers.

class BASE_EXPORT CRoadDict : public CVoData {
public:
    CRoadDict();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    AcDbObjectIdArray ids;
};

class BASE_EXPORT CRoadGreenDict : public CVoData {
public:
    CRoadGreenDict();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    AcDbObjectIdArray ids;
};

class BASE_EXPORT CJzChDict : public CVoData {
public:
    CJzChDict();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    AcDbObjectIdArray ids;
};

class BASE_EXPORT CJzYtDict : public CVoData {
public:
    CJzYtDict();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    AcDbObjectIdArray ids;
};

class BASE_EXPORT CDkDict : public CVoData {
public:
    CDkDict();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    AcDbObjectIdArray ids;
};

// Read through the open-object reader.
class BASE_EXPORT CDistParcelDimDict : public CVoData {
public:
    CDistParcelDimDict();
    int SetTo(AcDbObjectId id) override;
    int GetFrom(AcDbObject* pObj) override;
    int GetFrom(AcDbObjectId id) override;

    AcDbObjectIdArray ids;
};

// Read through the open-object reader.
class BASE_EXPORT CDistParcelDimTlDict : public CVoData {
public:
    CDistParcelDimTlDict();
    int SetTo(AcDbObjectId id) override;
    int GetFrom(AcDbObject* pObj) override;
    int GetFrom(AcDbObjectId id) override;

    AcDbObjectIdArray ids;
};

class BASE_EXPORT CDistParcelLineDict : public CVoData {
public:
    CDistParcelLineDict();
    int SetTo(AcDbObjectId id) override;
    int GetFrom(AcDbObject* pObj) override;
    int GetFrom(AcDbObjectId id) override;

    AcDbObjectIdArray ids;
};

// By id: entities only, through the open-object reader.
class BASE_EXPORT CDistParcelHatchDict : public CVoData {
public:
    CDistParcelHatchDict();
    int SetTo(AcDbObjectId id) override;
    int GetFrom(AcDbObject* pObj) override;
    int GetFrom(AcDbObjectId id) override;

    AcDbObjectIdArray ids;
};

// By id: entities only, through the open-object reader, which empties ids first.
class BASE_EXPORT CDistDpbgDict : public CVoData {
public:
    CDistDpbgDict();
    int SetTo(AcDbObjectId id) override;
    int GetFrom(AcDbObject* pObj) override;
    int GetFrom(AcDbObjectId id) override;

    AcDbObjectIdArray ids;
};

class BASE_EXPORT CBjDict : public CVoData {
public:
    CBjDict();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    AcDbObjectIdArray ids;
};

class BASE_EXPORT CBpDict : public CVoData {
public:
    CBpDict();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    AcDbObjectIdArray ids;
};
