/*
 * Keeps a table of typed system variables under upper-case names, fills it with start values and
 * serves it in two ways. The SysVars methods read and write a value directly, without checks of
 * range or the read-only flag. acedGetVar and acedSetVar carry values to and from result buffers,
 * and acedSetVar does check type, range and the read-only flag. A variable may have a get hook,
 * run before a read to refresh the stored value, and a set hook, which acedSetVar runs before it
 * stores anything and which can refuse the value.
 */
#include "ed/internal/SysVars.h"

#include "ed/acedads.h"
#include "ed/internal/Input.h"
#include "ed/internal/Prompt.h"

namespace hosted {

namespace {

// The bounds are inclusive and apply in acedSetVar only. They default to the 16-bit range because
// acedGetVar hands the value out as a short.
SysVar shortVar(long v, long lo = -32768, long hi = 32767, bool ro = false)
{
    SysVar s;
    s.type = RTSHORT;
    s.integer = v;
    s.minValue = lo;
    s.maxValue = hi;
    s.readOnly = ro;
    return s;
}
SysVar realVar(double v, bool ro = false)
{
    SysVar s;
    s.type = RTREAL;
    s.real = v;
    s.readOnly = ro;
    return s;
}
SysVar textVar(const std::wstring& v, bool ro = false)
{
    SysVar s;
    s.type = RTSTR;
    s.text = v;
    s.readOnly = ro;
    return s;
}
// The type is RTPOINT or RT3DPOINT. Both store three coordinates; the type matters when acedSetVar
// takes a 2D value.
SysVar pointVar(int type, double x, double y, double z, bool ro = false)
{
    SysVar s;
    s.type = type;
    s.point[0] = x;
    s.point[1] = y;
    s.point[2] = z;
    s.readOnly = ro;
    return s;
}

}  // namespace

SysVars& SysVars::instance()
{
    // Built on the first call, so code that runs during static initialisation can already use the
    // table.
    static SysVars vars;
    return vars;
}

SysVars::SysVars() { reset(); }

void SysVars::reset()
{
    // Clearing drops the hooks along with the values and leaves pointers from earlier find calls
    // dangling. Hooks set through bind after this point are lost at the next reset.
    m_vars.clear();
    // Values of a new drawing in a metric (acadiso-style) set-up.
    m_vars[L"CMDECHO"] = shortVar(1, 0, 1);
    m_vars[L"OSMODE"] = shortVar(4133, 0, 32767);
    m_vars[L"ORTHOMODE"] = shortVar(0, 0, 1);
    m_vars[L"SNAPANG"] = realVar(0.0);
    m_vars[L"SNAPMODE"] = shortVar(0, 0, 1);
    m_vars[L"TILEMODE"] = shortVar(1, 0, 1);
    m_vars[L"FILLMODE"] = shortVar(1, 0, 1);
    m_vars[L"LTSCALE"] = realVar(1.0);
    m_vars[L"DIMSCALE"] = realVar(1.0);
    // The read-only flag stops acedSetVar alone; setReal and its siblings still change such a
    // variable.
    m_vars[L"VIEWSIZE"] = realVar(297.0, true);
    m_vars[L"SCREENSIZE"] = pointVar(RTPOINT, 1600.0, 900.0, 0.0, true);
    m_vars[L"VIEWCTR"] = pointVar(RT3DPOINT, 210.0, 148.5, 0.0, true);
    m_vars[L"VIEWDIR"] = pointVar(RT3DPOINT, 0.0, 0.0, 1.0, true);
    m_vars[L"VIEWTWIST"] = realVar(0.0, true);
    m_vars[L"SORTENTS"] = shortVar(127, 0, 127);
    m_vars[L"CLAYER"] = textVar(L"0");
    m_vars[L"CECOLOR"] = textVar(L"BYLAYER");
    m_vars[L"CELTYPE"] = textVar(L"BYLAYER");
    m_vars[L"TEXTSTYLE"] = textVar(L"Standard");
    m_vars[L"TEXTSIZE"] = realVar(2.5);
    m_vars[L"PLINEWID"] = realVar(0.0);
    m_vars[L"LASTPOINT"] = pointVar(RT3DPOINT, 0, 0, 0);
    m_vars[L"PICKFIRST"] = shortVar(1, 0, 1);
    m_vars[L"PICKBOX"] = shortVar(3, 0, 50);
    m_vars[L"APERTURE"] = shortVar(10, 1, 50);
    m_vars[L"HIGHLIGHT"] = shortVar(1, 0, 1);
    m_vars[L"FILEDIA"] = shortVar(1, 0, 1);
    m_vars[L"CMDDIA"] = shortVar(1, 0, 1);
    m_vars[L"ATTREQ"] = shortVar(1, 0, 1);
    m_vars[L"ATTDIA"] = shortVar(0, 0, 1);
    m_vars[L"MIRRTEXT"] = shortVar(0, 0, 1);
    m_vars[L"EXPERT"] = shortVar(0, 0, 5);
    m_vars[L"LUNITS"] = shortVar(2, 1, 5);
    m_vars[L"LUPREC"] = shortVar(4, 0, 8);
    m_vars[L"AUNITS"] = shortVar(0, 0, 4);
    m_vars[L"AUPREC"] = shortVar(0, 0, 8);
    m_vars[L"ANGBASE"] = realVar(0.0);
    m_vars[L"ANGDIR"] = shortVar(0, 0, 1);
    m_vars[L"MEASUREMENT"] = shortVar(1, 0, 1);
    m_vars[L"INSUNITS"] = shortVar(6, 0, 24);
    m_vars[L"PDMODE"] = shortVar(0);
    m_vars[L"PDSIZE"] = realVar(0.0);
    m_vars[L"OFFSETDIST"] = realVar(-1.0);
    m_vars[L"OFFSETGAPTYPE"] = shortVar(0, 0, 2);
    m_vars[L"HPNAME"] = textVar(L"ANSI31");
    m_vars[L"HPSCALE"] = realVar(1.0);
    m_vars[L"HPANG"] = realVar(0.0);
    m_vars[L"CIRCLERAD"] = realVar(0.0);
    m_vars[L"SHADEMODE"] = shortVar(0, -1, 6);
    m_vars[L"WORLDUCS"] = shortVar(1, 0, 1, true);
    m_vars[L"UCSORG"] = pointVar(RT3DPOINT, 0, 0, 0, true);
    m_vars[L"UCSXDIR"] = pointVar(RT3DPOINT, 1, 0, 0, true);
    m_vars[L"UCSYDIR"] = pointVar(RT3DPOINT, 0, 1, 0, true);
    m_vars[L"UCSNAME"] = textVar(L"", true);
    m_vars[L"CMDACTIVE"] = shortVar(0, 0, 127, true);
    m_vars[L"CMDNAMES"] = textVar(L"", true);
    m_vars[L"DBMOD"] = shortVar(0, 0, 127, true);
    m_vars[L"DWGNAME"] = textVar(L"Drawing1.dwg", true);
    m_vars[L"DWGPREFIX"] = textVar(L"", true);
    m_vars[L"ACADVER"] = textVar(L"18.2s", true);
    // The minimum starts above the maximum, an inverted box: taking the min and max with a first
    // ordinary point replaces both corners.
    m_vars[L"EXTMIN"] = pointVar(RT3DPOINT, 1e20, 1e20, 1e20, true);
    m_vars[L"EXTMAX"] = pointVar(RT3DPOINT, -1e20, -1e20, -1e20, true);
    m_vars[L"DIMZIN"] = shortVar(8, 0, 15);
    m_vars[L"DELOBJ"] = shortVar(1, -3, 3);
    // The value lives in lastPoint(), and each hooked read copies it here. A setPoint on this
    // variable therefore lasts only until the next such read.
    m_vars[L"LASTPOINT"].get = [](SysVar& v) {
        v.point[0] = lastPoint().x;
        v.point[1] = lastPoint().y;
        v.point[2] = lastPoint().z;
    };
    // Passes the new point on to lastPoint() and never refuses it.
    m_vars[L"LASTPOINT"].set = [](const SysVar& v) {
        lastPoint() = AcGePoint3d(v.point[0], v.point[1], v.point[2]);
        return true;
    };
    // Comes last because bind ignores names that are not in the table yet. The object is passed
    // along since the constructor runs reset, and calling instance() from there would re-enter the
    // unfinished static initialisation.
    bindDrawingVariables(*this);
}

// Blanks around the name and its case don't matter: " osmode " finds OSMODE. The pointer leads
// into the table and is good until reset. No get hook runs here, so a caller that reads the
// members itself must run it first.
SysVar* SysVars::find(const std::wstring& name)
{
    auto it = m_vars.find(upper(trim(name)));
    return it == m_vars.end() ? nullptr : &it->second;
}

void SysVars::bind(const std::wstring& name, std::function<void(SysVar&)> get, std::function<bool(const SysVar&)> set)
{
    // An unknown name is skipped without a sign; no variable is created for it.
    if (SysVar* v = find(name)) {
        v->get = std::move(get);
        v->set = std::move(set);
    }
}

// Refreshes through the get hook, then reads the integer member whatever the variable's type, so
// LTSCALE has to be read with real(). An unknown name gives 0, which looks the same as a stored 0.
long SysVars::integer(const std::wstring& name)
{
    SysVar* v = find(name);
    if (!v) return 0;
    if (v->get) v->get(*v);
    return v->integer;
}

double SysVars::real(const std::wstring& name)
{
    SysVar* v = find(name);
    if (!v) return 0;
    if (v->get) v->get(*v);
    return v->real;
}

std::wstring SysVars::text(const std::wstring& name)
{
    SysVar* v = find(name);
    if (!v) return std::wstring();
    if (v->get) v->get(*v);
    return v->text;
}

// Stores directly, past the bounds, the read-only flag and the set hook. Where a get hook exists,
// the next read may replace the value.
void SysVars::setInteger(const std::wstring& name, long value)
{
    if (SysVar* v = find(name)) v->integer = value;
}
void SysVars::setReal(const std::wstring& name, double value)
{
    if (SysVar* v = find(name)) v->real = value;
}
void SysVars::setText(const std::wstring& name, const std::wstring& value)
{
    if (SysVar* v = find(name)) v->text = value;
}
void SysVars::setPoint(const std::wstring& name, double x, double y, double z)
{
    if (SysVar* v = find(name)) {
        v->point[0] = x;
        v->point[1] = y;
        v->point[2] = z;
    }
}

}  // namespace hosted

using hosted::SysVar;
using hosted::SysVars;

int acedGetVar(const ACHAR* sym, resbuf* result)
{
    if (!sym || !result) return RTERROR;
    SysVar* v = SysVars::instance().find(sym);
    if (!v) return RTERROR;
    if (v->get) v->get(*v);
    // The buffer's old type decides whether a string is freed, so callers must initialise restype
    // and rstring. This has to happen before the new type and value overwrite them.
    if (result->restype == RTSTR && result->resval.rstring) acutDelString(result->resval.rstring);
    result->restype = static_cast<short>(v->type);
    switch (v->type) {
        case RTSHORT: result->resval.rint = static_cast<short>(v->integer); break;
        case RTLONG: result->resval.rlong = static_cast<Adesk::Int32>(v->integer); break;
        case RTREAL: result->resval.rreal = v->real; break;
        // The caller owns this copy; passing the same buffer in again frees it above.
        case RTSTR: result->resval.rstring = acutNewString(v->text.c_str()); break;
        default:
            for (int i = 0; i < 3; ++i) result->resval.rpoint[i] = v->point[i];
            break;
    }
    return RTNORM;
}

// Builds the new value in a copy and stores it after the type, range and hook checks have passed,
// so a refused value leaves the stored one as it was.
int acedSetVar(const ACHAR* sym, const resbuf* val)
{
    if (!sym || !val) return RTERROR;
    SysVar* v = SysVars::instance().find(sym);
    if (!v) return RTERROR;
    if (v->readOnly) return RTREJ;
    SysVar next = *v;
    switch (v->type) {
        case RTSHORT:
        case RTLONG: {
            long value;
            if (val->restype == RTSHORT)
                value = val->resval.rint;
            else if (val->restype == RTLONG)
                value = val->resval.rlong;
            else
                return RTREJ;
            // Both ends are allowed: LUPREC, 0 to 8, takes 8 and answers RTREJ to 9.
            if (value < v->minValue || value > v->maxValue) return RTREJ;
            next.integer = value;
            break;
        }
        // Whole numbers widen, so LTSCALE takes an RTSHORT 2 as 2.0. The reverse is refused: a
        // real never fits a short variable.
        case RTREAL:
            if (val->restype == RTREAL || val->restype == RTANG || val->restype == RTORINT)
                next.real = val->resval.rreal;
            else if (val->restype == RTSHORT)
                next.real = val->resval.rint;
            else if (val->restype == RTLONG)
                next.real = val->resval.rlong;
            else
                return RTREJ;
            break;
        case RTSTR:
            if (val->restype != RTSTR || !val->resval.rstring) return RTREJ;
            next.text = val->resval.rstring;
            break;
        default:
            if (val->restype != RTPOINT && val->restype != RT3DPOINT) return RTREJ;
            for (int i = 0; i < 3; ++i) next.point[i] = val->resval.rpoint[i];
            // A 2D buffer need not have a meaningful third coordinate, so (5,7) becomes (5,7,0).
            if (val->restype == RTPOINT && v->type == RT3DPOINT) next.point[2] = 0;
            break;
    }
    // The hook sees the complete new value while the table still holds the old one.
    if (v->set && !v->set(next)) return RTREJ;
    // Only the value members are copied back; type, bounds, flag and hooks stay.
    v->integer = next.integer;
    v->real = next.real;
    v->text = next.text;
    for (int i = 0; i < 3; ++i) v->point[i] = next.point[i];
    return RTNORM;
}
