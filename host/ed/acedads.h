#pragma once
// The host's function interface for commands: input with keywords, command-line output, system
// variables, coordinate systems, command calls and the status-bar meter. Results are the host's
// codes (RTNORM, RTNONE, RTCAN, RTKWORD, RTERROR, RTREJ), passed up unchanged.
#include "db/AdsCodes.h"
#include "sys/Tchar.h"

// acedInitGet bits; they apply to the next input call only.
#define RSG_NONULL 0x0001
#define RSG_NOZERO 0x0002
#define RSG_NONEG 0x0004
#define RSG_NOLIM 0x0008
#define RSG_GETZ 0x0010
#define RSG_DASH 0x0020
#define RSG_2D 0x0040
#define RSG_OTHER 0x0080
#define RSG_DDISTFIRST 0x0100
#define RSG_TRACKUCS 0x0200
#define RSG_NOORTHOZ 0x0400
#define RSG_NOOSNAP 0x0800
#define RSG_NODDIST 0x1000

// Input. A keyword answer gives RTKWORD; acedGetInput then yields the keyword (its global form
// when the list has one). An answer that fits neither the value nor a keyword asks again.
int acedInitGet(int val, const ACHAR* kwl);
int acedGetPoint(const ads_point pt, const ACHAR* prompt, ads_point result);
int acedGetCorner(const ads_point pt, const ACHAR* prompt, ads_point result);
int acedGetDist(const ads_point pt, const ACHAR* prompt, ads_real* result);
int acedGetAngle(const ads_point pt, const ACHAR* prompt, ads_real* result);
int acedGetOrient(const ads_point pt, const ACHAR* prompt, ads_real* result);
int acedGetReal(const ACHAR* prompt, ads_real* result);
int acedGetInt(const ACHAR* prompt, int* result);
// cronly != 0 lets the text hold blanks. The result buffer holds bufLen characters with the
// terminator (RTINPUTTRUNCATED when the answer was cut); the short form assumes 132.
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, size_t bufLen);
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result);
int acedGetKword(const ACHAR* prompt, ACHAR* result, size_t bufLen);
int acedGetKword(const ACHAR* prompt, ACHAR* result);
int acedGetInput(ACHAR* str, size_t bufLen);
int acedGetInput(ACHAR* str);
// RTNORM when the user pressed Escape since the last call (the next input is <esc>).
int acedUsrBrk();

// Output on the command line.
int acutPrintf(const ACHAR* format, ...);
int acedPrompt(const ACHAR* str);
int acedAlert(const ACHAR* str);
void acedPostCommandPrompt();

// System variables: one result buffer of the variable's type (RTSHORT, RTREAL, RTSTR, RTPOINT,
// RT3DPOINT, RTLONG). Unknown names give RTERROR and leave the buffer untouched; read-only
// variables and values of the wrong type give RTREJ.
int acedGetVar(const ACHAR* sym, resbuf* result);
int acedSetVar(const ACHAR* sym, const resbuf* val);

// Coordinate systems: from and to are RTSHORT 0 (WCS), 1 (UCS), 2 (display: the UCS in plan view),
// 3 (paper space, as display) or an entity name (the world system for the planar entities).
int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result);

// Runs a command with arguments: (type, value) pairs ended by 0 or RTNONE; RTSTR "" is Enter.
int acedCommand(int rtype, ...);
int acedCommandS(int rtype, ...);
int acedCmd(const resbuf* rbp);
int acedCmdS(const resbuf* rbp);

// Status-bar progress meter, printed as lines on the command line.
int acedSetStatusBarProgressMeter(const ACHAR* label, int minPos, int maxPos);
int acedSetStatusBarProgressMeterPos(int pos);
void acedRestoreStatusBar();
