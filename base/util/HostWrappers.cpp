/*
 * Wraps host queries about paths, system variables and loaded applications. Variable values travel
 * in a one-item list whose type says which member of its value union counts, and the list is
 * released on every way out.
 */
#include "base/util/HostWrappers.h"

#include "base/module/BaseModule.h"
#include "ed/acedads.h"
#include "ed/acrx.h"

void GetSoftPath(CString& path)
{
    path = basemodule::Folder();
    // "C:\cad\base" gives "C:\cad\". Without a backslash ReverseFind returns -1, so the result is
    // empty.
    path = path.Left(path.ReverseFind(_T('\\')) + 1);
}

// ---- system variables ----

namespace {

// A one-item list of the given type, released when it goes out of scope.
class ValueItem {
public:
    explicit ValueItem(int type) : m_item(acutNewRb(type)) {}
    ~ValueItem() { acutRelRb(m_item); }
    // A copy would release the same list a second time.
    ValueItem(const ValueItem&) = delete;
    ValueItem& operator=(const ValueItem&) = delete;
    resbuf* operator->() const { return m_item; }
    resbuf* get() const { return m_item; }

private:
    resbuf* m_item;
};

}  // namespace

void CAD_SetvarInt(CString name, int value)
{
    ValueItem item(RTSHORT);
    // Only the low 16 bits survive: 70000 becomes 4464.
    item->resval.rint = static_cast<short>(value);
    acedSetVar(name, item.get());
}

void CAD_SetvarReal(CString name, double value)
{
    ValueItem item(RTREAL);
    item->resval.rreal = value;
    acedSetVar(name, item.get());
}

void CAD_GetVarInt(CString name, int& value)
{
    ValueItem item(RTSHORT);
    item->resval.rint = 23;
    acedGetVar(name, item.get());
    // A variable of another type leaves the placeholder rather than reinterpreted bits.
    if (item->restype == RTSHORT)
        value = item->resval.rint;
    else if (item->restype == RTLONG)
        value = static_cast<short>(item->resval.rlong);
    else
        value = 23;
}

void CAD_GetVarReal(CString name, double& value)
{
    ValueItem item(RTREAL);
    item->resval.rreal = 23.0;
    acedGetVar(name, item.get());
    // The type is checked after the call, since the host may have stored something other than a
    // real.
    value = item->restype == RTREAL ? item->resval.rreal : 23.0;
}

bool isModuleLoaded(const wchar_t* appName)
{
    ACHAR** apps = acrxLoadedApps();
    bool found = false;
    for (ACHAR** app = apps; app && *app && !found; ++app) found = appName && CString(*app).CompareNoCase(appName) == 0;
    // Freed only after the search, because the loop reads names inside this array.
    acrxFreeLoadedApps(apps);
    return found;
}
