#pragma once
// Result codes, value types and result-buffer chains of the host's function interface.
#include "sys/Tchar.h"

// Results of input and utility calls.
#define RTNORM 5100
#define RTNONE 5000
#define RTERROR (-5001)
#define RTCAN (-5002)
#define RTREJ (-5003)
#define RTFAIL (-5004)
#define RTKWORD (-5005)
#define RTINPUTTRUNCATED (-5008)

// Value types of a result buffer (restype), besides DXF group codes.
#define RTREAL 5001
#define RTPOINT 5002
#define RTSHORT 5003
#define RTANG 5004
#define RTSTR 5005
#define RTENAME 5006
#define RTPICKS 5007
#define RTORINT 5008
#define RT3DPOINT 5009
#define RTLONG 5010
#define RTVOID 5014
#define RTLB 5016
#define RTLE 5017
#define RTDOTE 5018
#define RTNIL 5019
#define RTDXF0 5020
#define RTT 5021
#define RTRESBUF 5023
#define RTMODELESS 5027
#define RTLONG_PTR 5030
#define RTINT64 5031

// Coordinate indices of an ads_point.
enum { X = 0, Y = 1, Z = 2 };

typedef double ads_real;
typedef ads_real ads_point[3];
typedef Adesk::LongPtr ads_name[2];
typedef ads_real ads_matrix[4][4];
typedef ads_real* ads_pointp;
typedef Adesk::LongPtr* ads_namep;

struct ads_binary {
    short clen;
    char* buf;
};

union ads_u_val {
    ads_real rreal;
    ads_real rpoint[3];
    short rint;
    ACHAR* rstring;
    Adesk::LongPtr rlname[2];
    Adesk::Int32 rlong;
    Adesk::Int64 mnInt64;
    ads_binary rbinary;
    unsigned char ihandle[8];
};

struct resbuf {
    resbuf* rbnext;
    short restype;
    ads_u_val resval;
};

// Kind of value a type or group code carries in a result buffer.
enum class AdsValueKind { kNone, kReal, kPoint, kShort, kLong, kInt64, kString, kName, kBinary, kHandle };
AdsValueKind acutValueKind(int restype);

resbuf* acutNewRb(int restype);
// Releases a whole chain, with its strings and binary chunks.
int acutRelRb(resbuf* chain);
// Builds a chain from (type, value) pairs ended by 0 or RTNONE: strings are copied; RTPOINT and
// RT3DPOINT and point group codes take a pointer to three doubles; RTENAME and -1..-5 take an ads_name.
resbuf* acutBuildList(int restype, ...);
resbuf* acutRbDup(const resbuf* chain);
ACHAR* acutNewString(const ACHAR* text);
void acutDelString(ACHAR*& text);
