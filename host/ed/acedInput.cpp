// Value prompts: points, distances, angles, numbers, texts and keywords.
#include <algorithm>
#include <cmath>

#include "ed/acedads.h"
#include "ed/internal/Editor.h"
#include "ed/internal/Prompt.h"
#include "ed/internal/SysVars.h"

using namespace hosted;

namespace {

using AcGe::kPi;

// Picks and typed text both carry their coordinates as text, parsed against lastPoint(). An empty
// result lets the prompt handlers answer kNotMine.
std::optional<AcGePoint3d> pointOf(const Input& in)
{
    if (in.kind == Input::kText || in.kind == Input::kPick) return parsePoint(in.text, lastPoint());
    return std::nullopt;
}

// A click with ortho on lands on the nearer of the two axes through the base point at SNAPANG (the
// larger displacement wins); typed points stay as typed.
AcGePoint3d orthoPick(const AcGePoint3d& base, const AcGePoint3d& picked)
{
    SysVars& vars = SysVars::instance();
    if (vars.integer(L"ORTHOMODE") == 0) return picked;
    const double a = vars.real(L"SNAPANG");
    const AcGeVector3d u(std::cos(a), std::sin(a), 0), v(-std::sin(a), std::cos(a), 0);
    const AcGeVector3d d = picked - base;
    // The displacement is measured along both axes. With SNAPANG 0, base (0,0) and a pick at
    // (5,3), du is 5 and dv is 3, so the result is (5,0). A tie goes to the first axis.
    const double du = d.dotProduct(u), dv = d.dotProduct(v);
    AcGePoint3d out = std::fabs(du) >= std::fabs(dv) ? base + u * du : base + v * dv;
    // The sum above carries the base point's z, so the picked height is put back.
    out.z = picked.z;
    return out;
}

void store(const AcGePoint3d& p, ads_point out)
{
    out[X] = p.x;
    out[Y] = p.y;
    out[Z] = p.z;
}

// NONEG / NOZERO checks shared by the number prompts.
Read checkSign(double value, int flags)
{
    Editor& ed = Editor::instance();
    // Zero is tested first because its message depends on both flags: with RSG_NONEG also set a
    // negative number would be refused too, so the user is told that a positive one is needed.
    if ((flags & RSG_NOZERO) && value == 0) {
        ed.print((flags & RSG_NONEG) ? msg::kPositive : msg::kNonZero);
        return Read::kRefuse;
    }
    if ((flags & RSG_NONEG) && value < 0) {
        ed.print(msg::kPositive);
        return Read::kRefuse;
    }
    return Read::kAccept;
}

// A second point for a distance or an angle given by two points.
int secondPoint(const AcGePoint3d& first, AcGePoint3d& second)
{
    // The spec is built here and not by takeInitGet, so the flags and keywords the command armed
    // apply to the first answer and not to this one.
    PromptSpec spec;
    spec.prompt = L"\n指定第二点: ";
    spec.flags = RSG_NONULL;
    spec.refusal = msg::kPointRequired;
    return promptLoop(spec, [&](const Input& in) {
        auto p = pointOf(in);
        if (!p) return Read::kNotMine;
        second = *p;
        return Read::kAccept;
    });
}

// Takes a typed number of degrees, a point seen from the base pt, or, without a base, two points.
// The result is in radians.
int getAngle(const ads_point pt, const ACHAR* prompt, ads_real* result)
{
    PromptSpec spec = takeInitGet(prompt, msg::kAngleRequired);
    AcGePoint3d base = pt ? AcGePoint3d(pt[X], pt[Y], pt[Z]) : AcGePoint3d();
    double angle = 0;
    bool twoPoints = false;
    AcGePoint3d first;
    int rc = promptLoop(spec, [&](const Input& in) {
        if (in.kind == Input::kText) {
            if (auto v = parseReal(in.text)) {  // degrees, counter-clockwise from east
                angle = *v * kPi / 180.0;
                return Read::kAccept;
            }
        }
        auto p = pointOf(in);
        if (!p) return Read::kNotMine;
        if (pt) {
            angle = std::atan2(p->y - base.y, p->x - base.x);
            return Read::kAccept;
        }
        // The second point is asked for once this loop has ended, so one promptLoop does not run
        // inside another.
        first = *p;
        twoPoints = true;
        return Read::kAccept;
    });
    if (rc != RTNORM) return rc;
    if (twoPoints) {
        AcGePoint3d second;
        rc = secondPoint(first, second);
        if (rc != RTNORM) return rc;
        angle = std::atan2(second.y - first.y, second.x - first.x);
    }
    // fmod keeps the sign, so a negative remainder gets a full turn added: -90 degrees ends as
    // 270, and 450 as 90.
    angle = std::fmod(angle, 2 * kPi);
    if (angle < 0) angle += 2 * kPi;
    *result = angle;
    return RTNORM;
}

// Copies as much as fits and ends it with a zero. "ABCDE" into a buffer of 4 gives "ABC" and
// RTINPUTTRUNCATED.
int copyOut(const std::wstring& text, ACHAR* result, size_t bufLen)
{
    if (!result || bufLen == 0) return RTERROR;
    size_t n = std::min(text.size(), bufLen - 1);
    std::copy(text.begin(), text.begin() + n, result);
    result[n] = 0;
    return n < text.size() ? RTINPUTTRUNCATED : RTNORM;
}

// The size assumed by the overloads that take no bufLen: their callers must provide 132
// characters, the closing zero included.
const size_t kShortFormBuffer = 132;

}  // namespace

int acedInitGet(int val, const ACHAR* kwl)
{
    // The settings wait on the Editor for the next prompt. Each call replaces both, so a null list
    // also drops keywords armed before.
    Editor& ed = Editor::instance();
    ed.initFlags = val;
    ed.initKeywords = kwl ? kwl : L"";
    return RTNORM;
}

int acedGetPoint(const ads_point pt, const ACHAR* prompt, ads_point result)
{
    PromptSpec spec = takeInitGet(prompt, msg::kPointRequired);
    AcGePoint3d point;
    int rc = promptLoop(spec, [&](const Input& in) {
        auto p = pointOf(in);
        if (!p) return Read::kNotMine;
        point = *p;
        // Ortho needs a base point to measure from and applies to clicks alone.
        if (pt && in.kind == Input::kPick) point = orthoPick(AcGePoint3d(pt[X], pt[Y], pt[Z]), point);
        return Read::kAccept;
    });
    // The last point moves only on success and takes the ortho-corrected position. After a cancel
    // or a keyword, it and result are as they were.
    if (rc == RTNORM) {
        lastPoint() = point;
        store(point, result);
    }
    return rc;
}

int acedGetCorner(const ads_point pt, const ACHAR* prompt, ads_point result)
{
    // The corner prompt behaves as a point prompt, so ortho applies to its clicks too.
    return acedGetPoint(pt, prompt, result);
}

int acedGetDist(const ads_point pt, const ACHAR* prompt, ads_real* result)
{
    PromptSpec spec = takeInitGet(prompt, msg::kDistanceRequired);
    int flags = spec.flags;
    double dist = 0;
    bool needSecond = false;
    AcGePoint3d first;
    auto planar = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
        // RSG_2D drops the height difference: from (0,0,0) to (3,4,12) the distance is 5 with it
        // and 13 without.
        double dz = (flags & RSG_2D) ? 0 : b.z - a.z;
        return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + dz * dz);
    };
    int rc = promptLoop(spec, [&](const Input& in) {
        if (in.kind == Input::kText) {
            // The number is tried before the point, so text that reads as a plain number is taken
            // as the distance itself.
            if (auto v = parseReal(in.text)) {
                dist = *v;
                return checkSign(dist, flags);
            }
        }
        auto p = pointOf(in);
        if (!p) return Read::kNotMine;
        if (pt) {
            dist = planar(AcGePoint3d(pt[X], pt[Y], pt[Z]), *p);
            return checkSign(dist, flags);
        }
        first = *p;
        needSecond = true;
        return Read::kAccept;
    });
    if (rc != RTNORM) return rc;
    if (needSecond) {
        AcGePoint3d second;
        rc = secondPoint(first, second);
        if (rc != RTNORM) return rc;
        dist = planar(first, second);
    }
    *result = dist;
    return RTNORM;
}

int acedGetAngle(const ads_point pt, const ACHAR* prompt, ads_real* result) { return getAngle(pt, prompt, result); }

int acedGetOrient(const ads_point pt, const ACHAR* prompt, ads_real* result) { return getAngle(pt, prompt, result); }

int acedGetReal(const ACHAR* prompt, ads_real* result)
{
    PromptSpec spec = takeInitGet(prompt, msg::kNumberRequired);
    int flags = spec.flags;
    return promptLoop(spec, [&](const Input& in) {
        auto v = in.kind == Input::kText ? parseReal(in.text) : std::nullopt;
        if (!v) return Read::kNotMine;
        Read r = checkSign(*v, flags);
        // The caller's variable is written for an accepted value alone; a refused one leaves it
        // untouched.
        if (r == Read::kAccept) *result = *v;
        return r;
    });
}

int acedGetInt(const ACHAR* prompt, int* result)
{
    PromptSpec spec = takeInitGet(prompt, msg::kIntegerRequired);
    int flags = spec.flags;
    return promptLoop(spec, [&](const Input& in) {
        auto v = in.kind == Input::kText ? parseInt(in.text) : std::nullopt;
        if (!v) return Read::kNotMine;
        // The limits are those of a 16-bit integer, so 40000 is refused. Testing before the cast
        // also keeps a larger parsed value from being cut down to int.
        if (*v < -32768 || *v > 32767) {
            Editor::instance().print(L"\n需要介于 -32768 和 32767 之间的整数。");
            return Read::kRefuse;
        }
        Read r = checkSign(static_cast<double>(*v), flags);
        if (r == Read::kAccept) *result = static_cast<int>(*v);
        return r;
    });
}

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, size_t bufLen)
{
    Editor& ed = Editor::instance();
    // This prompt does not use keywords. Clearing them here keeps settings from an earlier
    // acedInitGet from reaching the prompt after it.
    ed.initFlags = 0;
    ed.initKeywords.clear();
    ed.print(prompt ? prompt : L"");
    while (true) {
        Input in;
        if (!ed.nextAnswer(prompt ? prompt : L"", in)) return RTCAN;
        // Enter is a valid answer here: an empty string with RTNORM, not RTNONE as in
        // acedGetKword.
        if (in.kind == Input::kEnter) return copyOut(L"", result, bufLen);
        // Picks and other kinds of input are passed over without a message, and the next answer is
        // read.
        if (in.kind != Input::kText) continue;
        std::wstring text = in.text;
        // With cronly set the text is returned whole, with its leading and trailing blanks.
        if (!cronly) {
            // Without blanks allowed, a blank ends the answer as Enter does; the rest is read next.
            text = trim(text);
            size_t blank = text.find_first_of(L" \t");
            if (blank != std::wstring::npos) {
                Input rest;
                rest.text = trim(text.substr(blank));
                text = text.substr(0, blank);
                if (!rest.text.empty()) ed.pushFront({rest});
            }
        }
        ed.echo(text);
        return copyOut(text, result, bufLen);
    }
}

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result)
{
    return acedGetString(cronly, prompt, result, kShortFormBuffer);
}

int acedGetKword(const ACHAR* prompt, ACHAR* result, size_t bufLen)
{
    PromptSpec spec = takeInitGet(prompt, msg::kKeywordRequired);
    // The handler claims no answer, so the prompt ends only through promptLoop's own handling of
    // keywords, Enter and cancel.
    int rc = promptLoop(spec, [](const Input&) { return Read::kNotMine; });
    if (rc == RTKWORD) {  // acedGetKword answers a keyword as a normal result
        int copied = copyOut(Editor::instance().lastKeyword, result, bufLen);
        // A keyword too long for the buffer still reports RTINPUTTRUNCATED.
        return copied == RTNORM ? RTNORM : copied;
    }
    // Enter empties the buffer, so a caller does not read an old keyword from it.
    if (rc == RTNONE && result && bufLen) result[0] = 0;
    return rc;
}

int acedGetKword(const ACHAR* prompt, ACHAR* result) { return acedGetKword(prompt, result, kShortFormBuffer); }

// Asks nothing: it copies the keyword left by the last prompt that ended with RTKWORD. Reading
// does not clear it, so a second call gives the same text.
int acedGetInput(ACHAR* str, size_t bufLen) { return copyOut(Editor::instance().lastKeyword, str, bufLen); }

int acedGetInput(ACHAR* str) { return acedGetInput(str, kShortFormBuffer); }

int acedUsrBrk()
{
    Input in;
    return Editor::instance().nextIf(Input::kEscape, in) ? 1 : 0;
}
