#include "optbook/app/OptbookCommands.h"

#include "optbook/commands/Commands.h"

const OptbookCommand kOptbookCommands[13] = {
    {_T("K37_TCGL"), _T("_K37_TCGL"), cmdManageLayers},
    {_T("K37_TKHZ"), _T("_K37_TKHZ"), cmdDrawFrame},
    {_T("K37_KJSZ"), _T("_K37_KJSZ"), cmdEditShortcutKeys},
    {_T("K37_XTCS"), _T("_K37_XTCS"), cmdEditSystemParameters},
    {_T("K37_GHRUN"), _T("_K37_GHRUN"), cmdRunCompanionProgram},
    {_T("K37_CTSZ"), _T("_K37_CTSZ"), cmdShowSheetCategories},
    {_T("K37_TCSZ"), _T("_K37_TCSZ"), cmdSetLayers},
    {_T("K37_DIMNUM"), _T("_K37_DIMNUM"), cmdSetLabelDecimals},
    {_T("K37_WZDX"), _T("_K37_WZDX"), cmdSetTextHeight},
    {_T("K37_HTBL"), _T("_K37_HTBL"), cmdSetDrawingScale},
    {_T("K37_COORDINATE"), _T("_K37_COORDINATE"), cmdShowCoordinateRelation},
    {_T("K37_WCSTOECS"), _T("_K37_WCSTOECS"), cmdWcsToEcs},
    {_T("K37_ZBWG"), _T("_K37_ZBWG"), cmdDrawCoordinateGrid},
};
