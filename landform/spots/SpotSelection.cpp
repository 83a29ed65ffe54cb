/*
 * Gathers entities of one layer through filtered selection sets. Both functions escape the layer
 * name, build a filter list, run acedSSGet and have SSToIds turn the set into ids, releasing the
 * filter on every path and the set only when one was made. CollectSpotHeights goes on to open each
 * point for its position and tracks the range of levels, while SelectWithPrompt leaves the ids to
 * its caller.
 */
#include "landform/spots/SpotSelection.h"

#include <cmath>

#include "base/select/Selection.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSimpleEntities.h"
#include "ed/acedSelection.h"

bool CollectSpotHeights(const CString& layerName, AcGePoint3dArray& spots, double& minimum, double& maximum)
{
    AcDbObjectIdArray ids;
    // Group code 8 matches by wildcard pattern, so a layer name holding characters such as * or #
    // would select from other layers too if left unescaped.
    const CString escaped = EscapeWildcards(layerName);
    resbuf* filter =
        acutBuildList(-4, _T("<and"), RTDXF0, _T("POINT"), 8, static_cast<const ACHAR*>(escaped), -4, _T("and>"), 0);
    ads_name ss;
    if (acedSSGet(_T("X"), nullptr, nullptr, filter, ss) == RTNORM) {
        SSToIds(ss, ids);
        acedSSFree(ss);
    }
    acutRelRb(filter);
    // Returns before spots, minimum or maximum are touched; the later false may leave them partly
    // filled.
    if (ids.length() < 3) return false;
    for (int i = 0; i < ids.length(); ++i) {
        AcDbPoint* pPoint = nullptr;
        if (acdbOpenObject(pPoint, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        const AcGePoint3d p = pPoint->position();
        pPoint->close();
        // A position that is no number never reaches the terrain model, nor the range of levels.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
        // The first point kept starts the range, so spots must come in empty: otherwise the
        // caller's minimum and maximum are merely widened.
        if (spots.isEmpty()) {
            minimum = maximum = p.z;
        } else {
            if (p.z > maximum) maximum = p.z;
            if (p.z < minimum) minimum = p.z;
        }
        spots.append(p);
    }
    // Counted again because points that fail to open or have a non-finite coordinate were skipped:
    // 4 ids with 2 skipped give false.
    return spots.length() >= 3;
}

bool SelectWithPrompt(const ACHAR* prompt, const ACHAR* types, const CString& layerName, AcDbObjectIdArray& ids)
{
    const ACHAR* prompts[2] = {prompt, _T("选择错误,请重新选择!")};
    const CString escaped = EscapeWildcards(layerName);
    resbuf* filter = layerName.IsEmpty() ? acutBuildList(RTDXF0, types, 0)
                                         : acutBuildList(-4, _T("<and"), RTDXF0, types, 8,
                                                         static_cast<const ACHAR*>(escaped), -4, _T("and>"), 0);
    ads_name ss;
    const int rc = acedSSGet(_T(":$"), prompts, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) return false;
    SSToIds(ss, ids);
    acedSSFree(ss);
    return true;
}
