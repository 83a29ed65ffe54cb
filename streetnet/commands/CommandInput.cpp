/*
 * Wraps the host's point, selection and number prompts so that commands work with world points, id
 * arrays and plain values instead of result buffers.
 */
#include "streetnet/commands/CommandInput.h"

#include "base/select/Selection.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbAds.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"

AcGePoint3d UcsToWorld(const ads_point p)
{
    resbuf ucs, wcs;
    ucs.restype = wcs.restype = RTSHORT;
    // Code 1 names the current user system and 0 the world; the 0 passed to acedTrans marks p as a
    // point, so the user system's origin counts too.
    ucs.resval.rint = 1;
    wcs.resval.rint = 0;
    ads_point w;
    acedTrans(p, &ucs, &wcs, 0, w);
    return AcGePoint3d(w[0], w[1], w[2]);
}

AcDbObjectIdArray SelectWithPrompt(const ACHAR* prompt, const ACHAR* types, int& rc)
{
    const ACHAR* prompts[2] = {prompt, _T("选择错误,请重新选择!")};
    resbuf* filter = acutBuildList(RTDXF0, types, 0);
    ads_name ss;
    AcDbObjectIdArray ids;
    rc = acedSSGet(_T(":$"), prompts, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc == RTNORM) {
        SSToIds(ss, ids);
        acedSSFree(ss);
    }
    return ids;
}

bool AskReal(const CString& prompt, double& value)
{
    // The host writes into a copy, so value changes only on RTNORM; RTNONE is Enter and counts as
    // success.
    double answer = value;
    const int rc = acedGetReal(prompt, &answer);
    if (rc == RTNORM) value = answer;
    return rc == RTNORM || rc == RTNONE;
}

bool AskInt(const CString& prompt, int& value)
{
    int answer = value;
    const int rc = acedGetInt(prompt, &answer);
    if (rc == RTNORM) value = answer;
    return rc == RTNORM || rc == RTNONE;
}

OsmodeGuard::OsmodeGuard(int forced)
{
    CAD_GetVarInt(L"OSMODE", m_saved);
    CAD_SetvarInt(L"OSMODE", forced);
}

OsmodeGuard::~OsmodeGuard() { CAD_SetvarInt(L"OSMODE", m_saved); }
