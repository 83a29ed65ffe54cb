/*
 * Builds a DXF filter list, runs the host's selection with it and turns the resulting set into
 * object ids; filter and set are both released here, so callers handle nothing but ids.
 */
#include "building/site/Selections.h"

#include "base/select/Selection.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"

void SelectWholeDrawing(const ACHAR* dxfType, const CString& layerName, AcDbObjectIdArray& ids)
{
    // The layer name is escaped: the host's filter would take "#" and "*" as wild cards.
    const CString layer = EscapeWildcards(layerName);
    // Stays null when neither type nor layer is given, and a null filter lets the whole drawing
    // through.
    resbuf* filter = nullptr;
    if (dxfType && !layerName.IsEmpty())
        filter = acutBuildList(RTDXF0, dxfType, 8, static_cast<const ACHAR*>(layer), 0);
    else if (dxfType)
        filter = acutBuildList(RTDXF0, dxfType, 0);
    else if (!layerName.IsEmpty())
        filter = acutBuildList(8, static_cast<const ACHAR*>(layer), 0);
    ads_name ss;
    const int rc = acedSSGet(_T("X"), nullptr, nullptr, filter, ss);
    acutRelRb(filter);
    // A selection without a match also ends here: no set was made, so there is nothing to convert
    // or free.
    if (rc != RTNORM) return;
    SSToIds(ss, ids);
    acedSSFree(ss);
}

bool SelectWithPrompt(const ACHAR* prompt, const ACHAR* dxfType, AcDbObjectIdArray& ids)
{
    const ACHAR* prompts[2] = {prompt, _T("选择错误,请重新选择!")};
    resbuf* filter = acutBuildList(RTDXF0, dxfType, 0);
    ads_name ss;
    const int rc = acedSSGet(_T(":$"), prompts, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) {
        acutPrintf(_T("\n选择实体错误!"));
        return false;
    }
    SSToIds(ss, ids);
    acedSSFree(ss);
    return true;
}
