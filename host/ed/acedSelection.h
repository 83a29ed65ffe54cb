#pragma once
// Entity picks and selection sets. Picks find the newest entity within the pick box of a point,
// or the entity with a handle ("<handle 2A>"). Selections keep creation order ("X") or the order
// of picking; filters are result-buffer chains of DXF groups (0 type names and 8 layer names with
// the host's wild cards and comma lists, 62 colour, 6 linetype, 5 handle, 1001 applications, -4
// logic "<AND" "<OR" "<XOR" "<NOT" and their closers).
#include "db/AdsCodes.h"
#include "sys/Tchar.h"

// RTNORM with the entity and the pick point; RTERROR for a pick that hits nothing and for Enter
// (RTKWORD with an empty keyword when the pick was armed with the keyword list " "); RTCAN; RTKWORD.
int acedEntSel(const ACHAR* prompt, ads_name entres, ads_point ptres);
// As acedEntSel, but a pick on a block reference goes down to the nested entity under the point
// (through nested references too): xformres is the block-to-world transform in rows (a point maps to
// x*row0 + y*row1 + z*row2 + row3) and refstkres the containing references as RTENAME buffers, the
// innermost first (the caller frees it). An entity at top level, and a reference picked where none of
// its geometry lies (a pick by handle), answer the identity and no references.
int acedNEntSel(const ACHAR* prompt, ads_name entres, ads_point ptres, ads_point xformres[4], resbuf** refstkres);
// As acedEntSel; the transform and the nesting are those of an entity at top level.
int acedNEntSelP(const ACHAR* prompt, ads_name entres, ads_point ptres, int pickflag, ads_matrix xformres,
                 resbuf** refstkres);

// Modes: nullptr (interactive, or the entity at pt1 when pt1 is given), "X", "I", "P", "L", "W",
// "C" (pt1, pt2 corners), "CP", "WP", "F" (pt1 a chain of points), ":S" (one pick), ":$" (pt1 the
// prompts for adding and removing, const ACHAR* [2]), ":S:$" both. RTNORM with a new set; RTERROR
// when nothing was selected; RTCAN.
int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss);
int acedSSLength(const ads_name sname, Adesk::Int32* len);
int acedSSName(const ads_name ss, Adesk::Int32 i, ads_name entres);
// Adds the entity to the set (a new set when sname is null; a new empty set when both are null).
int acedSSAdd(const ads_name ename, const ads_name sname, ads_name result);
int acedSSDel(const ads_name ename, const ads_name ss);
int acedSSMemb(const ads_name ename, const ads_name ss);
int acedSSFree(const ads_name sname);
// The pick-first set with grips; null clears it.
int acedSSSetFirst(const ads_name pset, const ads_name unused);
int acedSSGetFirst(resbuf** gset, resbuf** pset);

// Drags the set with the cursor (the script's "<drag>" samples) and answers the final point.
int acedDragGen(const ads_name ss, const ACHAR* pmt, int cursor, int (*scnf)(ads_point pt, ads_matrix mt), ads_point p);
