// Host commands over the host's geometry: -BOUNDARY and -BHATCH/HATCH (the smallest closed area around
// a point, from what the boundary set draws, so custom entities take part), and MEASURE (points at a
// spacing along a curve).

#include "db/AcDbCurve.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "ed/commands/HostCommand.h"
#include "ed/internal/Editor.h"
#include "ed/internal/Selection.h"
#include "ed/internal/SysVars.h"
#include "db/geometry/AcDbBoundaryTracer.h"
#include "db/geometry/AcDbCurveChains.h"
#include "sys/Crt.h"

namespace hosted {

namespace {

Editor& ed() { return Editor::instance(); }

// ---- boundaries ------------------------------------------------------------------------------

struct BoundaryOptions {
    bool islands = true;
    bool retain = false;      // -BHATCH: the loops also become polylines
    bool associative = true;  // -BHATCH: the hatch follows its boundary objects
    bool everything = true;   // else only the set, which may be empty
    std::vector<AcDbObjectId> set;
};

// A yes-or-no option; false when cancelled.
bool askYesNo(const wchar_t* prompt, bool& value)
{
    Answer a = askKeyword(prompt, L"Yes No");
    if (a.kind == Answer::kCancel) return false;
    if (a.kind == Answer::kKeyword) value = a.is(L"Yes");
    return true;
}

// The advanced options of -BOUNDARY and -BHATCH; false when cancelled. Only polylines are made, and islands
// are found (the outer ones) or ignored.
bool askAdvanced(BoundaryOptions& o, bool hatch)
{
    while (true) {
        Answer a = hatch ? askKeyword(L"\n输入选项 [边界集(B)/保留边界(R)/孤岛检测(I)/样式(S)/关联(A)]: ",
                                      L"Boundary Retain Island Style Associativity")
                         : askKeyword(L"\n输入选项 [边界集(B)/孤岛检测(I)/对象类型(O)]: ", L"Boundary Island Object");
        if (a.kind == Answer::kEnter) return true;
        if (a.kind != Answer::kKeyword) return false;
        if (a.keyword == L"Boundary") {
            Answer b = askKeyword(L"\n指定边界集 [新建(N)/全部(E)] <全部>: ", L"New Everything");
            if (b.kind == Answer::kCancel) return false;
            if (b.is(L"New")) {
                o.everything = false;
                o.set.clear();
                ads_name ss;
                if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) == RTNORM) {
                    o.set = *Selection::instance().find(ss);
                    acedSSFree(ss);
                }
            } else {
                o.everything = true;
                o.set.clear();
            }
        } else if (a.keyword == L"Island") {
            if (!askYesNo(L"\n是否进行孤岛检测? [是(Y)/否(N)] <Y>: ", o.islands)) return false;
        } else if (a.keyword == L"Style") {
            Answer st = askKeyword(L"\n输入孤岛检测样式 [忽略(I)/外部(O)] <外部>: ", L"Ignore Outer");
            if (st.kind == Answer::kCancel) return false;
            o.islands = !st.is(L"Ignore");
        } else if (a.keyword == L"Retain") {
            if (!askYesNo(L"\n是否保留边界? [是(Y)/否(N)] <N>: ", o.retain)) return false;
        } else if (a.keyword == L"Associativity") {
            if (!askYesNo(L"\n是否关联? [是(Y)/否(N)] <Y>: ", o.associative)) return false;
        } else if (askKeyword(L"\n输入边界对象的类型 [多段线(P)] <多段线>: ", L"Polyline").kind == Answer::kCancel) {
            return false;
        }
    }
}

// The loops around the point (outer first, then islands), with the entities each runs along.
bool traceAt(const AcGePoint3d& pick, const BoundaryOptions& o, AcDbTracedBoundary& result)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (o.everything) return acdbTraceBoundaryNear(db, pick, o.islands, result) == Acad::eOk;
    if (o.set.empty()) return false;
    AcDbObjectIdArray ids;
    for (const auto& id : o.set) ids.append(id);
    return acdbBoundaryTracer(db, ids)->trace(pick, o.islands, result) == Acad::eOk;
}

AcDbPolyline* polylineOf(const AcDbTracedLoop& loop, double elevation)
{
    auto* pl = new AcDbPolyline(static_cast<unsigned int>(loop.vertices.length()));
    for (int i = 0; i < loop.vertices.length(); ++i)
        pl->addVertexAt(static_cast<unsigned int>(i), loop.vertices[i],
                        i < loop.bulges.length() ? loop.bulges[i] : 0.0);
    pl->setClosed(true);
    pl->setElevation(elevation);
    return pl;
}

// The areas picked are collected; Enter makes their polylines, Escape makes none.
void boundaryCommand()
{
    BoundaryOptions o;
    std::vector<AcDbTracedBoundary> found;
    while (true) {
        Answer a = askPoint(L"\n指定内部点或 [高级选项(A)]: ", L"Advanced");
        if (a.is(L"Advanced")) {
            if (!askAdvanced(o, false)) return;
            continue;
        }
        if (a.kind == Answer::kCancel) return;
        if (a.kind != Answer::kValue) break;
        AcDbTracedBoundary r;
        if (!traceAt(a.point, o, r)) {
            ed().print(L"\n未找到有效的边界。");
            continue;
        }
        found.push_back(r);
    }
    if (found.empty()) return;
    int made = 0;
    for (const auto& r : found) {
        addToCurrentSpace(polylineOf(r.outer, r.elevation));
        for (const auto& island : r.islands) addToCurrentSpace(polylineOf(island, r.elevation));
        made += 1 + static_cast<int>(r.islands.size());
    }
    ed().print(hostsys::crtFormat(L"\nBOUNDARY 已创建 %d 个多段线", made));
}

// The closed outlines of the objects, each a loop that keeps its object.
void closedLoopsOf(const std::vector<AcDbObjectId>& ids, std::vector<AcDbTracedLoop>& loops)
{
    for (const auto& id : ids) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
        std::vector<AcDbCurveChain> chains;
        acdbCurveChains(ent, chains);
        ent->close();
        for (const auto& c : chains) {
            // An open chain that ends where it starts bounds an area as well; its last vertex is its first.
            const int n = c.plan.numVerts();
            const bool meets = !c.plan.closed && n >= 4 && c.plan.points[0].isEqualTo(c.plan.points[n - 1]);
            if (!c.plan.closed && !meets) continue;
            AcDbTracedLoop loop;
            for (int k = 0; k < (meets ? n - 1 : n); ++k) {
                loop.vertices.append(c.plan.points[k]);
                loop.bulges.append(c.plan.bulgeAt(k));
            }
            loop.sourceIds.append(id);
            loops.push_back(loop);
        }
    }
}

// Pattern, scale and angle of the next hatch (the HP variables keep them between hatches).
bool askPattern(std::wstring& pattern, double& scale, double& angle)
{
    SysVars& v = SysVars::instance();
    auto name = askString((L"\n输入图案名称或 [实体(S)/用户定义(U)] <" + v.text(L"HPNAME") + L">: ").c_str(), false);
    if (!name) return false;
    std::wstring n = trim(*name);
    if (!n.empty()) pattern = upper(n) == L"S" ? L"SOLID" : n;
    if (upper(pattern) == L"SOLID") return true;
    Answer s = askReal((L"\n指定图案缩放比例 <" + number(scale) + L">: ").c_str(), L"", RSG_NOZERO | RSG_NONEG);
    if (s.kind == Answer::kCancel) return false;
    if (s.kind == Answer::kValue) scale = s.number;
    Answer a = askAngle(L"\n指定图案角度 <0>: ", nullptr);
    if (a.kind == Answer::kCancel) return false;
    if (a.kind == Answer::kValue) angle = a.number;
    return true;
}

// A hatch of the pattern over the loops; an associative one keeps the objects they run along.
bool makeHatch(const std::wstring& pattern, double scale, double angle, const std::vector<AcDbTracedLoop>& loops,
               bool associative)
{
    auto* h = new AcDbHatch;
    h->setNormal(AcGeVector3d(0, 0, 1));
    h->setElevation(0.0);
    if (h->setPattern(AcDbHatch::kPreDefined, pattern.c_str()) != Acad::eOk) {
        delete h;
        ed().print(L"\n未知的填充图案 \"" + pattern + L"\"。");
        return false;
    }
    h->setPatternScale(scale);
    h->setPatternAngle(angle);
    for (size_t i = 0; i < loops.size(); ++i) {
        Adesk::Int32 type = AcDbHatch::kPolyline | (i == 0 ? AcDbHatch::kExternal : AcDbHatch::kDefault);
        h->appendLoop(type, loops[i].vertices, loops[i].bulges);
    }
    if (h->evaluateHatch() != Acad::eOk) {
        delete h;
        return false;
    }
    AcDbObjectId id = addToCurrentSpace(h);
    if (id.isNull()) return false;
    if (!associative) return true;
    // The boundary objects learn of the hatch first (that writes them, which a hatch already tied to
    // them would answer by rebuilding); then the hatch takes them as its loops' objects.
    for (const auto& loop : loops)
        for (int k = 0; k < loop.sourceIds.length(); ++k) {
            AcDbObject* obj = nullptr;
            if (acdbOpenObject(obj, loop.sourceIds[k], AcDb::kForWrite) != Acad::eOk) continue;
            obj->addPersistentReactor(id);
            obj->close();
        }
    AcDbHatch* hatch = nullptr;
    if (acdbOpenObject(hatch, id, AcDb::kForWrite) != Acad::eOk) return true;
    hatch->setAssociative(true);
    for (size_t i = 0; i < loops.size(); ++i) hatch->setAssocObjIdsAt(static_cast<int>(i), loops[i].sourceIds);
    hatch->close();
    return true;
}

void bhatchCommand()
{
    SysVars& v = SysVars::instance();
    std::wstring pattern = v.text(L"HPNAME");
    double scale = v.real(L"HPSCALE"), angle = v.real(L"HPANG");
    BoundaryOptions o;
    std::vector<AcDbTracedLoop> loops;
    while (true) {
        Answer a = askPoint(L"\n指定内部点或 [特性(P)/选择对象(S)/高级(A)]: ", L"Properties Select Advanced");
        if (a.kind == Answer::kCancel) return;
        if (a.kind == Answer::kEnter) break;
        if (a.is(L"Properties")) {
            if (!askPattern(pattern, scale, angle)) return;
        } else if (a.is(L"Advanced")) {
            if (!askAdvanced(o, true)) return;
        } else if (a.is(L"Select")) {
            closedLoopsOf(selectObjects(false), loops);
        } else if (a.kind == Answer::kValue) {
            AcDbTracedBoundary r;
            if (!traceAt(a.point, o, r)) {
                ed().print(L"\n未找到有效的填充边界。");
                continue;
            }
            loops.push_back(r.outer);
            loops.insert(loops.end(), r.islands.begin(), r.islands.end());
        }
    }
    if (loops.empty()) return;
    v.setText(L"HPNAME", pattern);
    v.setReal(L"HPSCALE", scale);
    v.setReal(L"HPANG", angle);
    // Retained boundaries come first, so that the hatch is the newest entity.
    if (o.retain)
        for (const auto& loop : loops) addToCurrentSpace(polylineOf(loop, 0.0));
    makeHatch(pattern, scale, angle, loops, o.associative);
}

// HATCH as scripts use it: pattern, scale, angle, then the boundary objects and Enter.
void hatchCommand()
{
    SysVars& v = SysVars::instance();
    std::wstring pattern = v.text(L"HPNAME");
    double scale = v.real(L"HPSCALE"), angle = v.real(L"HPANG");
    if (!askPattern(pattern, scale, angle)) return;
    std::vector<AcDbTracedLoop> loops;
    closedLoopsOf(selectObjects(false), loops);
    if (loops.empty()) {
        ed().print(L"\n未找到有效的填充边界。");
        return;
    }
    v.setText(L"HPNAME", pattern);
    makeHatch(pattern, scale, angle, loops, true);
}

// ---- MEASURE ---------------------------------------------------------------------------------

void measureCommand()
{
    ads_name name;
    ads_point pt;
    if (acedEntSel(L"\n选择要定距等分的对象: ", name, pt) != RTNORM) return;
    AcDbObjectId id = idFromName(name);
    Answer step = askDist(L"\n指定线段长度: ", nullptr, L"", RSG_NOZERO | RSG_NONEG);
    if (step.kind != Answer::kValue) return;
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) return;
    AcDbCurve* curve = AcDbCurve::cast(ent);
    std::vector<AcGePoint3d> points;
    double endParam = 0, length = 0;
    if (curve && curve->getEndParam(endParam) == Acad::eOk && curve->getDistAtParam(endParam, length) == Acad::eOk) {
        // Measured from the end nearer the pick, as the host does.
        AcGePoint3d s, e, pick(pt[X], pt[Y], pt[Z]);
        curve->getStartPoint(s);
        curve->getEndPoint(e);
        bool fromEnd = !curve->isClosed() && pick.distanceTo(e) < pick.distanceTo(s);
        for (double d = step.number; d < length - 1e-9; d += step.number) {
            AcGePoint3d p;
            if (curve->getPointAtDist(fromEnd ? length - d : d, p) == Acad::eOk) points.push_back(p);
        }
    }
    ent->close();
    if (!curve) {
        ed().print(L"\n无法定距等分该对象。");
        return;
    }
    for (const auto& p : points) addToCurrentSpace(new AcDbPoint(p));
}

const HostCommand kBoundary(L"-BOUNDARY", boundaryCommand);
const HostCommand kBhatch(L"-BHATCH", bhatchCommand);
const HostCommand kHatch(L"-HATCH", bhatchCommand);
const HostCommand kHatchScript(L"HATCH", hatchCommand);
const HostCommand kMeasure(L"MEASURE", measureCommand);

}  // namespace

}  // namespace hosted
