// Editing: ERASE, MOVE, COPY, ROTATE, SCALE, MIRROR, EXPLODE, and the commands whose entity calls
// the road reactors follow: GRIP_STRETCH (moveGripPointsAt), EXTEND (extend at the picked end),
// BREAK and TRIM (getSplitCurves at parameters; the first piece kept goes into the original
// object, which is modified, the other kept pieces are appended, the cut-away piece is dropped).
#include <cmath>
#include <limits>

#include "db/AcDbCurve.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"  // before the block reference, which needs the attribute class
#include "db/AcDbBlockReference.h"
#include "db/geometry/AcDbIntersect.h"
#include "ed/AcEdDragPreview.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "ed/commands/HostCommand.h"
#include "ed/internal/Editor.h"
#include "ed/internal/Selection.h"
#include "ed/internal/SysVars.h"
#include "ge/AcGeMatrix3d.h"
#include "sys/Crt.h"

namespace hosted {

namespace {

void eraseCommand()
{
    std::vector<AcDbObjectId> ids = selectObjects();
    for (const auto& id : ids) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, id, AcDb::kForWrite) != Acad::eOk) continue;
        ent->erase();
        ent->close();
    }
}

// Base point and second point of MOVE and COPY; false when cancelled.
bool askDisplacement(const std::vector<AcDbObjectId>& ids, AcGeVector3d& v, bool& repeat)
{
    Answer base = askPoint(L"\n指定基点或 [位移(D)] <位移>: ", L"Displacement");
    if (base.kind == Answer::kCancel) return false;
    if (base.kind != Answer::kValue) {
        Answer d = askPoint(L"\n指定位移 <0.0000, 0.0000, 0.0000>: ");
        if (d.kind != Answer::kValue) return false;
        v = d.point - AcGePoint3d(0, 0, 0);
        repeat = false;
        return true;
    }
    Answer second;
    {
        const AcGePoint3d from = base.point;
        ScopedDragObserver preview(
            [&ids, from](const AcGePoint3d& at) { recordDragPreview(ids, AcGeMatrix3d::translation(at - from)); });
        second = askPoint(L"\n指定第二个点或 <使用第一个点作为位移>: ", L"", &base.point);
    }
    if (second.kind == Answer::kCancel) return false;
    v = second.kind == Answer::kValue ? second.point - base.point : base.point - AcGePoint3d(0, 0, 0);
    repeat = second.kind == Answer::kValue;
    return true;
}

void moveCommand()
{
    std::vector<AcDbObjectId> ids = selectObjects();
    if (ids.empty()) return;
    AcGeVector3d v;
    bool repeat = false;
    if (!askDisplacement(ids, v, repeat)) return;
    transformAll(ids, AcGeMatrix3d::translation(v));
}

// The transformed copies, appended; their ids.
std::vector<AcDbObjectId> copyAll(const std::vector<AcDbObjectId>& ids, const AcGeMatrix3d& xform)
{
    std::vector<AcDbObjectId> made;
    for (const auto& id : ids) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
        AcDbEntity* copy = nullptr;
        Acad::ErrorStatus es = ent->getTransformedCopy(xform, copy);
        ent->close();
        if (es == Acad::eOk && copy) made.push_back(addToCurrentSpace(copy));
    }
    return made;
}

// Copies until Enter, as the host's COPY does; Undo erases the last copies, a displacement makes one copy.
void copyCommand()
{
    std::vector<AcDbObjectId> ids = selectObjects();
    if (ids.empty()) return;
    Answer base = askPoint(L"\n指定基点或 [位移(D)] <位移>: ", L"Displacement");
    if (base.kind == Answer::kCancel) return;
    if (base.kind != Answer::kValue) {
        Answer d = askPoint(L"\n指定位移 <0.0000, 0.0000, 0.0000>: ");
        if (d.kind == Answer::kValue) copyAll(ids, AcGeMatrix3d::translation(d.point - AcGePoint3d(0, 0, 0)));
        return;
    }
    std::vector<std::vector<AcDbObjectId>> made;
    while (true) {
        Answer second = askPoint(L"\n指定第二个点或 [退出(E)/放弃(U)] <退出>: ", L"Exit Undo", &base.point);
        if (second.is(L"Undo")) {
            if (made.empty()) continue;
            for (const auto& id : made.back()) {
                AcDbEntity* ent = nullptr;
                if (acdbOpenAcDbEntity(ent, id, AcDb::kForWrite) != Acad::eOk) continue;
                ent->erase();
                ent->close();
            }
            made.pop_back();
            continue;
        }
        if (second.kind != Answer::kValue) return;
        made.push_back(copyAll(ids, AcGeMatrix3d::translation(second.point - base.point)));
    }
}

// ROTATE's angle: typed or shown, or by reference (the new angle less the reference angle); copy is set by
// the Copy option. False when cancelled.
bool askRotation(const AcGePoint3d& base, double& angle, bool& copy)
{
    while (true) {
        Answer a = askAngle(L"\n指定旋转角度，或 [复制(C)/参照(R)] <0>: ", &base, L"Copy Reference");
        if (a.is(L"Copy")) {
            copy = true;
            continue;
        }
        if (a.kind == Answer::kCancel) return false;
        if (!a.is(L"Reference")) {
            angle = a.kind == Answer::kValue ? a.number : 0.0;
            return true;
        }
        Answer from = askAngle(L"\n指定参照角 <0>: ", nullptr);
        if (from.kind == Answer::kCancel) return false;
        Answer to = askAngle(L"\n指定新角度 <0>: ", &base);
        if (to.kind == Answer::kCancel) return false;
        angle = (to.kind == Answer::kValue ? to.number : 0.0) - (from.kind == Answer::kValue ? from.number : 0.0);
        return true;
    }
}

void rotateCommand()
{
    std::vector<AcDbObjectId> ids = selectObjects();
    if (ids.empty()) return;
    Answer base = askPoint(L"\n指定基点: ");
    if (base.kind != Answer::kValue) return;
    double angle = 0;
    bool copy = false;
    if (!askRotation(base.point, angle, copy)) return;
    AcGeMatrix3d m = AcGeMatrix3d::rotation(angle, AcGeVector3d(0, 0, 1), base.point);
    if (copy)
        copyAll(ids, m);
    else
        transformAll(ids, m);
}

// SCALE's factor: typed or shown, or by reference (the new length over the reference length); copy is set
// by the Copy option. False when cancelled or not given.
bool askScale(const AcGePoint3d& base, double& factor, bool& copy)
{
    while (true) {
        Answer f = askDist(L"\n指定比例因子或 [复制(C)/参照(R)]: ", &base, L"Copy Reference", RSG_NOZERO | RSG_NONEG);
        if (f.is(L"Copy")) {
            copy = true;
            continue;
        }
        if (!f.is(L"Reference")) {
            factor = f.number;
            return f.kind == Answer::kValue;
        }
        Answer from = askDist(L"\n指定参照长度 <1.0000>: ", nullptr, L"", RSG_NOZERO | RSG_NONEG);
        if (from.kind == Answer::kCancel) return false;
        Answer to = askDist(L"\n指定新的长度 <1.0000>: ", &base, L"", RSG_NOZERO | RSG_NONEG);
        if (to.kind == Answer::kCancel) return false;
        factor = (to.kind == Answer::kValue ? to.number : 1.0) / (from.kind == Answer::kValue ? from.number : 1.0);
        return true;
    }
}

void scaleCommand()
{
    std::vector<AcDbObjectId> ids = selectObjects();
    if (ids.empty()) return;
    Answer base = askPoint(L"\n指定基点: ");
    if (base.kind != Answer::kValue) return;
    double factor = 1;
    bool copy = false;
    if (!askScale(base.point, factor, copy)) return;
    AcGeMatrix3d m = AcGeMatrix3d::scaling(factor, base.point);
    if (copy)
        copyAll(ids, m);
    else
        transformAll(ids, m);
}

// The way a text or multiline text reads, in plan; false for other entities.
bool readingDirection(const AcDbEntity* ent, AcGeVector3d& v)
{
    if (const AcDbText* t = AcDbText::cast(ent)) {
        const double s = t->isMirroredInX() ? -1.0 : 1.0;
        v = AcGeVector3d(s * std::cos(t->rotation()), s * std::sin(t->rotation()), 0.0);
        return true;
    }
    if (const AcDbMText* m = AcDbMText::cast(ent)) {
        v = m->direction();
        return true;
    }
    return false;
}

// With MIRRTEXT 0 a mirrored text reads forwards again: its flags stay as they were, and it runs along its
// mirrored baseline whichever way lies nearer its old direction (upwards when both lie as near), from its
// mirrored alignment point.
void readForwards(AcDbEntity* ent, const AcGeVector3d& before, const AcGeMatrix3d& m)
{
    AcGeVector3d mirrored = before;
    mirrored.transformBy(m);
    const double along = before.dotProduct(mirrored);
    const bool mirroredWay = along > 1e-9 || (along > -1e-9 && mirrored.y > 0);
    if (AcDbMText* mt = AcDbMText::cast(ent)) {
        mt->setDirection(mirroredWay ? mirrored : -mirrored);
        return;
    }
    AcDbText* t = AcDbText::cast(ent);
    if (!t) return;
    t->mirrorInX(!t->isMirroredInX());
    if (mirroredWay) t->setRotation(std::fmod(t->rotation() + AcGe::kPi, 2 * AcGe::kPi));
    // Aligned and fitted texts run from their position to their alignment point.
    const AcGeVector3d run = t->alignmentPoint() - t->position();
    if ((t->horizontalMode() == kTextAlign || t->horizontalMode() == kTextFit) &&
        run.x * std::cos(t->rotation()) + run.y * std::sin(t->rotation()) < 0) {
        const AcGePoint3d p = t->position();
        t->setPosition(t->alignmentPoint());
        t->setAlignmentPoint(p);
    }
}

// Mirrors the entities (or copies of them); texts keep reading forwards unless MIRRTEXT is 1.
void mirrorAll(const std::vector<AcDbObjectId>& ids, const AcGeMatrix3d& m, bool copies)
{
    const bool mirrorTexts = SysVars::instance().integer(L"MIRRTEXT") != 0;
    for (const auto& id : ids) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, id, copies ? AcDb::kForRead : AcDb::kForWrite) != Acad::eOk) continue;
        AcGeVector3d before;
        const bool text = !mirrorTexts && readingDirection(ent, before);
        AcDbEntity* target = ent;
        if (copies) {
            target = nullptr;
            if (ent->getTransformedCopy(m, target) != Acad::eOk) target = nullptr;
        } else if (ent->transformBy(m) != Acad::eOk) {
            target = nullptr;
        }
        if (target && text) readForwards(target, before, m);
        ent->close();
        if (copies && target) addToCurrentSpace(target);
    }
}

void mirrorCommand()
{
    std::vector<AcDbObjectId> ids = selectObjects();
    if (ids.empty()) return;
    Answer a = askPoint(L"\n指定镜像线的第一点: ");
    if (a.kind != Answer::kValue) return;
    Answer b = askPoint(L"\n指定镜像线的第二点: ", L"", &a.point);
    if (b.kind != Answer::kValue) return;
    Answer erase = askKeyword(L"\n要删除源对象吗？[是(Y)/否(N)] <否>: ", L"Yes No");
    if (erase.kind == Answer::kCancel) return;
    if (a.point.isEqualTo(b.point)) return;
    mirrorAll(ids, AcGeMatrix3d::mirroringLine(a.point, b.point), !erase.is(L"Yes"));
}

void explodeCommand()
{
    std::vector<AcDbObjectId> ids = selectObjects();
    for (const auto& id : ids) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, id, AcDb::kForWrite) != Acad::eOk) continue;
        AcDbVoidPtrArray parts;
        if (ent->explode(parts) != Acad::eOk || parts.length() == 0) {
            ent->close();
            for (int i = 0; i < parts.length(); ++i) delete static_cast<AcDbEntity*>(parts[i]);
            Editor::instance().print(L"\n该对象不能分解。");
            continue;
        }
        // The explode of a reference ends with its visible attributes as texts; the command leaves only the
        // attribute definitions.
        int kept = parts.length();
        if (const AcDbBlockReference* ref = AcDbBlockReference::cast(ent))
            for (int i = 0; i < ref->numAttributes(); ++i)
                if (!ref->attributeAt(i)->isInvisible()) delete static_cast<AcDbEntity*>(parts[--kept]);
        ent->erase();
        ent->close();
        for (int i = 0; i < kept; ++i) appendAsIs(static_cast<AcDbEntity*>(parts[i]));
    }
}

// The grip of the entity nearest the point, within the pick box.
int nearestGrip(AcDbEntity* ent, const AcGePoint3d& at, double tol)
{
    AcGePoint3dArray grips;
    AcDbIntArray modes, geom;
    if (ent->getGripPoints(grips, modes, geom) != Acad::eOk) return -1;
    int best = -1;
    double bestD = tol;
    for (int i = 0; i < grips.length(); ++i) {
        double d = std::hypot(grips[i].x - at.x, grips[i].y - at.y);
        if (d <= bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

// A grip dragged in stretch mode: the entity is taken from the pick-first set (or picked), the grip
// nearest the given point is moved to the stretch point. The pick-first set is left as it was.
void gripStretchCommand()
{
    Selection& sel = Selection::instance();
    std::vector<AcDbObjectId> ids = sel.pickFirst;
    if (ids.empty()) {
        ads_name name;
        ads_point pt;
        if (acedEntSel(L"\n选择对象: ", name, pt) != RTNORM) return;
        ids.push_back(idFromName(name));
        sel.pickFirst = ids;
    }
    Answer grip = askPoint(L"\n指定夹点: ");
    if (grip.kind != Answer::kValue) return;
    Answer to = askPoint(L"\n** 拉伸 **\n指定拉伸点: ", L"", &grip.point);
    if (to.kind != Answer::kValue) return;
    double tol = pickTolerance();
    for (const auto& id : ids) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, id, AcDb::kForWrite) != Acad::eOk) continue;
        int index = nearestGrip(ent, grip.point, tol);
        if (index >= 0) {
            AcDbIntArray indices;
            indices.append(index);
            ent->moveGripPointsAt(indices, to.point - grip.point);
        }
        ent->close();
    }
}

// The entity's own intersectWith; the host's plan geometry for an entity class that has none.
void intersect(const AcDbEntity* a, const AcDbEntity* b, AcDb::Intersect mode, AcGePoint3dArray& hits)
{
    if (a->intersectWith(b, mode, hits) == Acad::eOk) return;
    hits.setLogicalLength(0);
    acdbIntersectEntities(a, b, mode, nullptr, hits);
}

// Boundary objects of EXTEND and TRIM: a selection (remembered as the previous one) or, on Enter, all.
std::vector<AcDbObjectId> askEdges(const wchar_t* title)
{
    Editor::instance().print(title);
    ads_name ss;
    const ACHAR* prompts[2] = {L"\n选择对象或 <全部选择>: ", L"\n删除对象: "};
    int rc = acedSSGet(L":$", prompts, nullptr, nullptr, ss);
    if (rc == RTCAN) return {};
    std::vector<AcDbObjectId> ids;
    if (rc == RTNORM) {
        ids = *Selection::instance().find(ss);
        acedSSFree(ss);
    } else {
        ids = allEntities();
        Selection::instance().previous = ids;
    }
    return ids;
}

void extendCommand()
{
    std::vector<AcDbObjectId> edges = askEdges(L"\n选择边界的边...");
    if (edges.empty()) return;
    while (true) {
        AcDbObjectId id;
        AcGePoint3d pick;
        Pick rc = pickEntity(L"\n选择要延伸的对象: ", id, pick);
        if (rc == Pick::kMissed) continue;
        if (rc != Pick::kPicked) return;
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, id, AcDb::kForWrite) != Acad::eOk) continue;
        AcDbCurve* curve = AcDbCurve::cast(ent);
        AcGePoint3d s, e;
        if (!curve || curve->isClosed() || curve->getStartPoint(s) != Acad::eOk || curve->getEndPoint(e) != Acad::eOk) {
            ent->close();
            Editor::instance().print(L"\n无法延伸该对象。");
            continue;
        }
        bool atStart = pick.distanceTo(s) < pick.distanceTo(e);
        const AcGePoint3d& from = atStart ? s : e;
        const AcGePoint3d& other = atStart ? e : s;
        AcGePoint3d best;
        double bestD = std::numeric_limits<double>::max();
        for (const auto& edgeId : edges) {
            if (edgeId == id) continue;
            AcDbEntity* edge = nullptr;
            if (acdbOpenAcDbEntity(edge, edgeId, AcDb::kForRead) != Acad::eOk) continue;
            AcGePoint3dArray hits;
            intersect(curve, edge, AcDb::kExtendThis, hits);
            edge->close();
            for (int i = 0; i < hits.length(); ++i) {
                double param;
                if (curve->getParamAtPoint(hits[i], param) == Acad::eOk) continue;    // on the curve already
                if (hits[i].distanceTo(from) >= hits[i].distanceTo(other)) continue;  // beyond the other end
                double d = hits[i].distanceTo(from);
                if (d > 1e-9 && d < bestD) {
                    bestD = d;
                    best = hits[i];
                }
            }
        }
        if (bestD < std::numeric_limits<double>::max())
            curve->extend(atStart, best);
        else
            Editor::instance().print(L"\n对象未与边界边相交。");
        ent->close();
    }
}

// Replaces the curve by the pieces kept: the first into the original object, the rest appended.
void keepPieces(AcDbEntity* original, std::vector<AcDbEntity*>& kept)
{
    if (kept.empty()) {
        original->erase();
        original->close();
        return;
    }
    original->copyFrom(kept.front());
    original->close();
    delete kept.front();
    for (size_t i = 1; i < kept.size(); ++i) appendAsIs(kept[i]);
}

// Splits the curve at the points (ordered along it) and drops the piece that holds `drop`.
void splitAndDrop(const AcDbObjectId& id, std::vector<AcGePoint3d> points, const AcGePoint3d& drop)
{
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForWrite) != Acad::eOk) return;
    AcDbCurve* curve = AcDbCurve::cast(ent);
    if (!curve) {
        ent->close();
        return;
    }
    std::sort(points.begin(), points.end(), [&](const AcGePoint3d& a, const AcGePoint3d& b) {
        double pa = 0, pb = 0;
        curve->getParamAtPoint(a, pa);
        curve->getParamAtPoint(b, pb);
        return pa < pb;
    });
    // The curve is split at the parameters of the cut points, the form a custom curve answers with pieces that
    // know which of its ends they hold; a curve without that form is split at the points.
    AcGeDoubleArray params;
    AcGePoint3dArray at;
    for (const auto& p : points) {
        double param = 0;
        if (curve->getParamAtPoint(p, param) == Acad::eOk) params.append(param);
        at.append(p);
    }
    AcDbVoidPtrArray pieces;
    if (params.length() != at.length() || curve->getSplitCurves(params, pieces) != Acad::eOk || pieces.length() < 2) {
        for (int i = 0; i < pieces.length(); ++i) delete static_cast<AcDbEntity*>(pieces[i]);
        pieces.removeAll();
        curve->getSplitCurves(at, pieces);
    }
    if (pieces.length() < 2) {
        ent->close();
        for (int i = 0; i < pieces.length(); ++i) delete static_cast<AcDbEntity*>(pieces[i]);
        Editor::instance().print(L"\n无法打断该对象。");
        return;
    }
    std::vector<AcDbEntity*> kept;
    int dropIndex = -1;
    double dropDist = std::numeric_limits<double>::max();
    for (int i = 0; i < pieces.length(); ++i) {
        AcDbCurve* piece = AcDbCurve::cast(static_cast<AcRxObject*>(pieces[i]));
        AcGePoint3d c;
        if (piece && piece->getClosestPointTo(drop, c) == Acad::eOk && c.distanceTo(drop) < dropDist) {
            dropDist = c.distanceTo(drop);
            dropIndex = i;
        }
    }
    for (int i = 0; i < pieces.length(); ++i) {
        auto* piece = static_cast<AcDbEntity*>(pieces[i]);
        if (i == dropIndex)
            delete piece;
        else
            kept.push_back(piece);
    }
    keepPieces(ent, kept);
}

void breakCommand()
{
    ads_name name;
    ads_point pt;
    if (acedEntSel(L"\n选择对象: ", name, pt) != RTNORM) return;
    AcDbObjectId id = idFromName(name);
    AcGePoint3d first(pt[X], pt[Y], pt[Z]);
    Answer second = askPoint(L"\n指定第二个打断点 或 [第一点(F)]: ", L"First");
    if (second.is(L"First")) {
        Answer f = askPoint(L"\n指定第一个打断点: ");
        if (f.kind != Answer::kValue) return;
        first = f.point;
        second = askPoint(L"\n指定第二个打断点: ");
    }
    if (second.kind != Answer::kValue) return;
    // Both points go onto the curve; the piece between them is removed.
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) return;
    AcDbCurve* curve = AcDbCurve::cast(ent);
    AcGePoint3d a, b;
    bool ok = curve && curve->getClosestPointTo(first, a) == Acad::eOk &&
              curve->getClosestPointTo(second.point, b) == Acad::eOk;
    AcGePoint3d middle;
    if (ok) {
        double pa = 0, pb = 0;
        curve->getParamAtPoint(a, pa);
        curve->getParamAtPoint(b, pb);
        ok = curve->getPointAtParam((pa + pb) / 2, middle) == Acad::eOk;
    }
    ent->close();
    if (!ok) {
        Editor::instance().print(L"\n无法打断该对象。");
        return;
    }
    std::vector<AcGePoint3d> points = {a};
    if (!a.isEqualTo(b)) points.push_back(b);
    splitAndDrop(id, points, points.size() == 2 ? middle : AcGePoint3d(1e300, 1e300, 0));
}

void trimCommand()
{
    std::vector<AcDbObjectId> edges = askEdges(L"\n选择剪切边...");
    if (edges.empty()) return;
    while (true) {
        AcDbObjectId id;
        AcGePoint3d pick;
        Pick rc = pickEntity(L"\n选择要修剪的对象: ", id, pick);
        if (rc == Pick::kMissed) continue;
        if (rc != Pick::kPicked) return;
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
        std::vector<AcGePoint3d> cuts;
        for (const auto& edgeId : edges) {
            if (edgeId == id) continue;
            AcDbEntity* edge = nullptr;
            if (acdbOpenAcDbEntity(edge, edgeId, AcDb::kForRead) != Acad::eOk) continue;
            AcGePoint3dArray hits;
            intersect(ent, edge, AcDb::kOnBothOperands, hits);
            edge->close();
            for (int i = 0; i < hits.length(); ++i) cuts.push_back(hits[i]);
        }
        ent->close();
        if (cuts.empty()) {
            Editor::instance().print(L"\n对象未与剪切边相交。");
            continue;
        }
        splitAndDrop(id, cuts, pick);
    }
}

const HostCommand kErase(L"ERASE", eraseCommand, ACRX_CMD_USEPICKSET);
const HostCommand kMove(L"MOVE", moveCommand, ACRX_CMD_USEPICKSET);
const HostCommand kCopy(L"COPY", copyCommand, ACRX_CMD_USEPICKSET);
const HostCommand kRotate(L"ROTATE", rotateCommand, ACRX_CMD_USEPICKSET);
const HostCommand kScale(L"SCALE", scaleCommand, ACRX_CMD_USEPICKSET);
const HostCommand kMirror(L"MIRROR", mirrorCommand, ACRX_CMD_USEPICKSET);
const HostCommand kExplode(L"EXPLODE", explodeCommand, ACRX_CMD_USEPICKSET);
const HostCommand kGrip(L"GRIP_STRETCH", gripStretchCommand, ACRX_CMD_USEPICKSET | ACRX_CMD_REDRAW);
const HostCommand kExtend(L"EXTEND", extendCommand);
const HostCommand kBreak(L"BREAK", breakCommand);
const HostCommand kTrim(L"TRIM", trimCommand);

}  // namespace

}  // namespace hosted
