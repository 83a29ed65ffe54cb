/*
 * Defines the insertion globals; cmdDrawBlock resets the last three at each start.
 */
#include "drawinglib/module/InsertionState.h"

CString g_curLibDwg;
CString g_curBlockName;
CString g_curCategory;
AcDbObjectId g_insertBlockId;
double g_insertRotation = 0;
AcGeVector3d g_insertOffset(0, 0, 0);
