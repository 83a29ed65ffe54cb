#pragma once
// Records kept in the extended data of the object they describe, under a registered application of the
// record's name. Flat records: a head and a fixed list of numbers and texts. Integers are stored as 16-bit
// items. Members are declared in stored order; other plug-ins use them directly. The open-object GetFrom
// is the base one (head only) for all of them.
#include "base/record/VoData.h"

class BASE_EXPORT CRoadData : public CVoData {
public:
    CRoadData();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;
    virtual ~CRoadData();

    // The two widths from the reals by the section kind int1 (0 to 3); other kinds write nothing.
    void GetRoadWidth(double& width1, double& width2, double& value3, double& value4);

    int int1 = 0, int2 = 0, int3 = 0, int4 = 0;
    double real1 = 0, real2 = 0, real3 = 0, real4 = 0, real5 = 0, real6 = 0, real7 = 0;
    double real8 = 0, real9 = 0, real10 = 0, real11 = 0, real12 = 0, real13 = 0, real14 = 0;
};

class BASE_EXPORT CDjData : public CVoData {
public:
    CDjData();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;
    virtual ~CDjData();

    double real1 = 0;
};

class BASE_EXPORT CRoadLbkData : public CVoData {
public:
    CRoadLbkData();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;
    virtual ~CRoadLbkData();

    int int1 = 0, int2 = 0;
    double real1 = 20, real2 = 10, real3 = 5, real4 = 20, real5 = 10, real6 = 5;
};

class BASE_EXPORT CJzData : public CVoData {
public:
    CJzData();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    int int1 = 0, int2 = 0, int3 = 0, int4 = 0, int5 = 0;
    CString text1, text2, text3, text4, text5, text6;
};

class BASE_EXPORT CJzTcData : public CVoData {
public:
    CJzTcData();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    int int1 = 0;
    CString text1;
};

class BASE_EXPORT CChData : public CVoData {
public:
    CChData();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    double real1 = 0, real2 = 0;
};

class BASE_EXPORT CYtData : public CVoData {
public:
    CYtData();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    double real1 = 0, real2 = 0;
};

// Head only, like a plain CVoData under its own name.
class BASE_EXPORT CRoadYqjData : public CVoData {
public:
    CRoadYqjData();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;
    virtual ~CRoadYqjData();
};

class BASE_EXPORT CGhHxData : public CVoData {
public:
    CGhHxData();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    int int1 = 0;
};

class BASE_EXPORT CDkData : public CVoData {
public:
    CDkData();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    int int1 = 0;
    CString text1, text2, text3, text4, text5, text6, text7, text8, text9, text10, text11, text12;
};

class BASE_EXPORT CLlData : public CVoData {
public:
    CLlData();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    double real1 = 0, real2 = 0;
};

class BASE_EXPORT CDkHatchData : public CVoData {
public:
    CDkHatchData();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    CString text1, text2;
};

class BASE_EXPORT CGxData : public CVoData {
public:
    CGxData();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    int int1 = 0;
    CString text1, text2, text3, text4, text5, text6, text7, text8;
};

class BASE_EXPORT CCcCodeData : public CVoData {
public:
    CCcCodeData();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    int int1 = 0;
    CString text1;
    int int2 = 0;
    CString text2;
};

class BASE_EXPORT CPsgBxData : public CVoData {
public:
    CPsgBxData();
    int SetTo(AcDbObjectId id) override;
    using CVoData::GetFrom;
    int GetFrom(AcDbObjectId id) override;

    int int1 = 0;
};
