#include "optbook/app/OptbookCommands.h"

#include "optbook/commands/Commands.h"

const OptbookCommand kOptbookCommands[13] = {
    {_T("K37_TCGL"), _T("_K37_TCGL"), CmdK37Tcgl},
    {_T("K37_TKHZ"), _T("_K37_TKHZ"), CmdK37Tkhz},
    {_T("K37_KJSZ"), _T("_K37_KJSZ"), CmdK37Kjsz},
    {_T("K37_XTCS"), _T("_K37_XTCS"), CmdK37Xtcs},
    {_T("K37_GHRUN"), _T("_K37_GHRUN"), CmdK37Ghrun},
    {_T("K37_CTSZ"), _T("_K37_CTSZ"), CmdK37Ctsz},
    {_T("K37_TCSZ"), _T("_K37_TCSZ"), CmdK37Tcsz},
    {_T("K37_DIMNUM"), _T("_K37_DIMNUM"), CmdK37Dimnum},
    {_T("K37_WZDX"), _T("_K37_WZDX"), CmdK37Wzdx},
    {_T("K37_HTBL"), _T("_K37_HTBL"), CmdK37Htbl},
    {_T("K37_COORDINATE"), _T("_K37_COORDINATE"), CmdK37Coordinate},
    {_T("K37_WCSTOECS"), _T("_K37_WCSTOECS"), CmdK37WcsToEcs},
    {_T("K37_ZBWG"), _T("_K37_ZBWG"), CmdK37Zbwg},
};
