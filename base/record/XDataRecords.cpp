/*
 * Defines the records kept in extended data, each from one list of member pointers in stored
 * order. The macro supplies the constructor, SetTo and GetFrom by id, so writer and reader share
 * that list and cannot drift apart. GetRoadWidth is the only calculation: it combines the reals
 * already held in a CRoadData and touches no drawing, so a record has to be filled or read first.
 */
#include "base/record/XDataRecords.h"

#include "base/record/RecordChain.h"

using namespace record;

// Each class: its application name, then the fields in stored order.
#define XDATA_RECORD(Class, name, ...) FIXED_LAYOUT_RECORD(Class, name, WriteXDataRecord, FetchXData, __VA_ARGS__)

// Fields are matched by position, not by name. Reordering, inserting or removing one changes the
// layout, and drawings already holding the record would then read into the wrong members.
XDATA_RECORD(CRoadData, "道路数据", &CRoadData::int1, &CRoadData::int2, &CRoadData::int3, &CRoadData::int4,
             &CRoadData::real1, &CRoadData::real2, &CRoadData::real3, &CRoadData::real4, &CRoadData::real5,
             &CRoadData::real6, &CRoadData::real7, &CRoadData::real8, &CRoadData::real9, &CRoadData::real10,
             &CRoadData::real11, &CRoadData::real12, &CRoadData::real13, &CRoadData::real14)
XDATA_RECORD(CDjData, "倒角半径", &CDjData::real1)
XDATA_RECORD(CRoadLbkData, "喇叭口数据", &CRoadLbkData::int1, &CRoadLbkData::int2, &CRoadLbkData::real1,
             &CRoadLbkData::real2, &CRoadLbkData::real3, &CRoadLbkData::real4, &CRoadLbkData::real5,
             &CRoadLbkData::real6)
XDATA_RECORD(CJzData, "建筑", &CJzData::int1, &CJzData::int2, &CJzData::int3, &CJzData::int4, &CJzData::int5,
             &CJzData::text1, &CJzData::text2, &CJzData::text3, &CJzData::text4, &CJzData::text5, &CJzData::text6)
XDATA_RECORD(CJzTcData, "建筑填充", &CJzTcData::int1, &CJzTcData::text1)
XDATA_RECORD(CChData, "窗户数据", &CChData::real1, &CChData::real2)
XDATA_RECORD(CYtData, "阳台数据", &CYtData::real1, &CYtData::real2)
XDATA_RECORD(CRoadYqjData, "圆切角")
XDATA_RECORD(CGhHxData, "规划红线", &CGhHxData::int1)
XDATA_RECORD(CDkData, "地块数据", &CDkData::int1, &CDkData::text1, &CDkData::text2, &CDkData::text3, &CDkData::text4,
             &CDkData::text5, &CDkData::text6, &CDkData::text7, &CDkData::text8, &CDkData::text9, &CDkData::text10,
             &CDkData::text11, &CDkData::text12)
XDATA_RECORD(CLlData, "绿篱数据", &CLlData::real1, &CLlData::real2)
XDATA_RECORD(CDkHatchData, "地块填充", &CDkHatchData::text1, &CDkHatchData::text2)
XDATA_RECORD(CGxData, "管线数据", &CGxData::int1, &CGxData::text1, &CGxData::text2, &CGxData::text3, &CGxData::text4,
             &CGxData::text5, &CGxData::text6, &CGxData::text7, &CGxData::text8)
XDATA_RECORD(CCcCodeData, "道岔编号", &CCcCodeData::int1, &CCcCodeData::text1, &CCcCodeData::int2, &CCcCodeData::text2)
XDATA_RECORD(CPsgBxData, "排水沟", &CPsgBxData::int1)

CRoadData::~CRoadData() = default;
CDjData::~CDjData() = default;
CRoadLbkData::~CRoadLbkData() = default;
CRoadYqjData::~CRoadYqjData() = default;

// Each width has its own reals: real1, real2 and real7 for width1; real3, real4 and real8 for
// width2. real9 is shared, half going to each. With real1 = 7, real2 = 3, real7 = 2 and real9 = 4,
// width1 is 7 for kind 0, 9 for kind 1, 12 for kind 2 and 14 for kind 3.
void CRoadData::GetRoadWidth(double& width1, double& width2, double& value3, double& value4)
{
    switch (int1) {
        case 0:
            width1 = real1;
            width2 = real3;
            break;
        case 1:
            width1 = real1 + real9 * 0.5;
            width2 = real3 + real9 * 0.5;
            break;
        case 2:
            width1 = real2 + real1 + real7;
            width2 = real4 + real3 + real8;
            break;
        case 3:
            width1 = real2 + real1 + real7 + real9 * 0.5;
            width2 = real4 + real3 + real8 + real9 * 0.5;
            break;
        // Returns before value3 and value4 too, so the caller's four variables keep what they held
        // and should be initialised beforehand.
        default: return;
    }
    value3 = real5;
    value4 = real6;
}
