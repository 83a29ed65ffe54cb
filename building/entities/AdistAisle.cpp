/*
 * Implements a walkway entity that wraps another curve, its path, and adds two widths. Geometry
 * queries and edits go to the path, while drawing and exploding produce four parallel offsets of
 * it. The path belongs to the walkway as long as it is not in a database itself. Colour, layer and
 * the other common properties are kept the same on both objects: taken from the path when one is
 * adopted, given to it after reading. Operations that yield new curves, such as splitting or
 * offsetting, wrap the results as walkways with the same widths.
 */
#include "building/entities/AdistAisle.h"

#include <string>

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbPolylines.h"
#include "db/AcadErrorStatus.h"
#include "gi/AcGiWorldDraw.h"
#include "sys/Utf8.h"

// DXF files refer to the entity by the name VX_AISLE, so changing it would cut existing files off
// from this class.
ACRX_DXF_DEFINE_MEMBERS(AdistAisle, AcDbCurve, 29, 6, 0, VX_AISLE, Building)

namespace {

// Filed ahead of the path in both formats. A reader that meets a larger number answers
// eMakeMeProxy, so a change to the field layout needs a new number here.
const Adesk::Int16 kVersion = 1;
// The group of the inner curve's class name.
const AcDb::DxfCode kDxfInnerClass = AcDb::DxfCode(301);

// A failure while the inner curve takes a change the walkway has already accepted is an internal fault.
void CheckInner(Acad::ErrorStatus es, int line)
{
    // The line number comes from the caller's __LINE__ and tells which of the many call sites
    // failed; acrx_abort ends the host session, so nothing after a failed check runs.
    if (es == Acad::eOk) return;
    const std::string text = hostsys::toUtf8(acadErrorStatusText(es));
    acrx_abort(ACRX_T("!%s@%d: %s"), "DistAisle", line, text.c_str());
}

}  // namespace

// Starts with an empty polyline rather than no path, because most of the forwarding methods use
// m_curve without a null test.
AdistAisle::AdistAisle() : m_curve(new AcDbPolyline()) { setProperties(); }

// Adopts the curve and copies the widths from the template when there is one; without it the
// members keep their initial values. The closing setProperties gives the walkway the curve's
// colour, layer and so on.
AdistAisle::AdistAisle(AcDbCurve* curve, const AdistAisle* templ) : m_curve(curve)
{
    if (templ != nullptr) {
        m_ylWidth = templ->m_ylWidth;
        m_hlWidth = templ->m_hlWidth;
    }
    setProperties();
}

AdistAisle::~AdistAisle()
{
    // A path with an object id belongs to its database, and deleting it here would leave the
    // database with a dangling object.
    if (m_curve != nullptr && m_curve->objectId().isNull()) delete m_curve;
}

void AdistAisle::replaceInner(AcDbCurve* curve)
{
    // The comparison with the new pointer keeps a call that passes the current path from freeing
    // the curve it is about to store.
    if (m_curve != nullptr && m_curve != curve && m_curve->objectId().isNull()) delete m_curve;
    m_curve = curve;
}

// Hands the curve over to the walkway, which deletes it later unless it is in a database; the
// previous path is released under the same rule.
void AdistAisle::setCurvePtr(AcDbCurve* curve)
{
    assertWriteEnabled();
    replaceInner(curve);
    setProperties();
}

void AdistAisle::setProperties()
{
    assertWriteEnabled();
    // The copy runs from path to walkway here. After reading a file it runs the other way, since
    // the walkway's own record then holds the properties.
    if (m_curve != nullptr) CheckInner(AcDbEntity::setPropertiesFrom(m_curve, Adesk::kTrue), __LINE__);
}

Acad::ErrorStatus AdistAisle::setylWidth(const double& width)
{
    // This comes before the change because it records the state for undo as well as checking the
    // open mode; the same holds for the other modifying methods.
    assertWriteEnabled();
    m_ylWidth = width;
    return Acad::eOk;
}

Acad::ErrorStatus AdistAisle::getylWidth(double& width) const
{
    assertReadEnabled();
    width = m_ylWidth;
    return Acad::eOk;
}

Acad::ErrorStatus AdistAisle::sethlWidth(const double& width)
{
    assertWriteEnabled();
    m_hlWidth = width;
    return Acad::eOk;
}

Acad::ErrorStatus AdistAisle::gethlWidth(double& width) const
{
    assertReadEnabled();
    width = m_hlWidth;
    return Acad::eOk;
}

// Null when the path is some other kind of curve. Drawing and the vertex operations test for this,
// while the curve queries work for other paths too.
AcDbPolyline* AdistAisle::polyline() const { return AcDbPolyline::cast(m_curve); }

// Turns a freshly made curve into a walkway that owns it and has this one's widths. An entity that
// is not a curve comes back unchanged, so the caller still holds one object to own.
AcDbEntity* AdistAisle::wrap(AcDbEntity* curve) const
{
    AcDbCurve* c = AcDbCurve::cast(curve);
    return c != nullptr ? new AdistAisle(c, this) : curve;
}

// Wraps in place from the given index on; earlier entries were in the caller's array before and
// must keep their pointers.
void AdistAisle::wrapAll(AcDbVoidPtrArray& curves, int first) const
{
    for (int i = first; i < curves.length(); ++i) curves[i] = wrap(static_cast<AcDbEntity*>(curves[i]));
}

// Makes the four edge curves for both drawing and exploding. With a null mode they stay in the
// array and pass to the caller; otherwise they are drawn, deleted and taken off again. Returns 0
// when the path is not a polyline or is too short to offset.
int AdistAisle::AcGiFiler(AcGiWorldDraw* mode, AcDb::SaveType, AcDbVoidPtrArray& curves) const
{
    assertReadEnabled();
    AcDbPolyline* path = polyline();
    if (path == nullptr || path->numVerts() < 2) return 0;
    AcGePoint3d start, end;
    path->getStartPoint(start);
    path->getEndPoint(end);
    // Two vertices on one spot give no direction to offset from.
    if (path->numVerts() == 2 && start.distanceTo(end) < 0.0001) return 0;
    const int first = curves.length();
    const double half = m_ylWidth / 2;
    // With m_ylWidth 10 and m_hlWidth 1 the distances are 4, 5, -4 and -5: a pair of lines on
    // either side of the path, the outer ones 10 apart and the lines of a pair 1 apart.
    for (double d : {half - m_hlWidth, half, m_hlWidth - half, -half}) path->getOffsetCurves(d, curves);
    if (mode == nullptr) return 1;
    // One distance can yield several pieces, so the loop runs over what was really added instead
    // of counting to four.
    for (int i = first; i < curves.length(); ++i) {
        auto* piece = static_cast<AcDbEntity*>(curves[i]);
        piece->worldDraw(mode);
        delete piece;
    }
    // The pointers past this index are deleted by now; cutting the length back keeps them from the
    // caller and preserves the entries that were there before.
    curves.setLogicalLength(first);
    return 1;
}

Adesk::Boolean AdistAisle::subWorldDraw(AcGiWorldDraw* mode)
{
    AcDbVoidPtrArray curves;
    // A true result tells the host that the drawing is complete and no viewport-dependent pass is
    // needed.
    return AcGiFiler(mode, AcDb::kR13Save, curves) != 0;
}

void AdistAisle::saveAs(AcGiWorldDraw* mode, AcDb::SaveType st)
{
    AcDbVoidPtrArray curves;
    // AcGiFiler ignores the save type, so the saved graphics are the same four edges as on screen.
    AcGiFiler(mode, st, curves);
}

// The pieces are plain curves, since the path is offset and not the walkway, and they belong to
// the caller. A path that cannot be offset adds nothing and still answers eOk.
Acad::ErrorStatus AdistAisle::subExplode(AcDbVoidPtrArray& entitySet) const
{
    AcGiFiler(nullptr, AcDb::kR13Save, entitySet);
    return Acad::eOk;
}

// Filing

AcDbCurve* AdistAisle::makeInner(const ACHAR* className)
{
    // The name comes from the file being read. An unregistered class or one that is not a curve
    // gives null, and both readers then answer eMakeMeProxy.
    AcRxClass* cls = hostdb::rx::lookUpClass(className);
    // A walkway inside a walkway could nest without end in a crafted record.
    if (cls == nullptr || !cls->isDerivedFrom(AcDbCurve::desc()) || cls->isDerivedFrom(AdistAisle::desc()))
        return nullptr;
    AcRxObject* made = cls->create();
    AcDbCurve* curve = AcDbCurve::cast(made);
    // An object that fails the cast has no other owner, so it is deleted before null is returned.
    if (curve == nullptr) delete made;
    return curve;
}

Acad::ErrorStatus AdistAisle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    // An id translation filer is interested only in object ids, so it stops after the base class;
    // dwgInFields skips the same fields, which keeps writing and reading in step.
    if (es != Acad::eOk || filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
    filer->writeInt16(kVersion);
    filer->writeDouble(m_ylWidth);
    filer->writeDouble(m_hlWidth);
    // The class name goes before the path's fields because the reader has to create the object
    // before it can read into it.
    filer->writeString(m_curve->isA()->name());
    m_curve->dwgOutFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus AdistAisle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    if (filer->filerType() != AcDb::kIdXlateFiler) {
        Adesk::Int16 version = 0;
        if (filer->readInt16(&version) != Acad::eOk) return filer->filerStatus();
        if (version > kVersion) return Acad::eMakeMeProxy;
        // Values are read into locals first, so a record that breaks off leaves the widths and
        // path as they were.
        double yl = 0, hl = 0;
        std::wstring className;
        filer->readDouble(&yl);
        filer->readDouble(&hl);
        filer->readString(className);
        if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
        AcDbCurve* inner = makeInner(className.c_str());
        if (inner == nullptr) return Acad::eMakeMeProxy;
        es = inner->dwgInFields(filer);
        // The new path is not yet owned by the walkway, so a failed read has to delete it here.
        if (es != Acad::eOk) {
            delete inner;
            return es;
        }
        m_ylWidth = yl;
        m_hlWidth = hl;
        replaceInner(inner);
    }
    // Runs for id translation as well, which passes the walkway's translated layer and linetype
    // ids on to the path.
    m_curve->setPropertiesFrom(this, Adesk::kTrue);
    return filer->filerStatus();
}

Acad::ErrorStatus AdistAisle::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AdistAisle"));
    filer->writeInt16(AcDb::kDxfInt16, kVersion);
    filer->writeString(kDxfInnerClass, m_curve->isA()->name());
    // The marker separates the path's groups from the walkway's, so the path can read its own
    // codes without mistaking them; dxfInFields expects it in the same place.
    filer->writeEmbeddedObjectStart();
    m_curve->dxfOutFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus AdistAisle::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    // The groups are expected exactly in the order dxfOutFields writes them: marker, version,
    // class name, embedded object. Anything else is refused as a bad sequence.
    if (!filer->atSubclassData(ACRX_T("AdistAisle"))) return Acad::eBadDxfSequence;
    resbuf rb;
    if (filer->readItem(&rb) != Acad::eOk || rb.restype != AcDb::kDxfInt16) return Acad::eBadDxfSequence;
    if (rb.resval.rint > kVersion) return Acad::eMakeMeProxy;
    if (filer->readItem(&rb) != Acad::eOk || rb.restype != kDxfInnerClass) return Acad::eBadDxfSequence;
    // A std::wstring cannot be built from a null pointer, hence the test.
    const std::wstring className = rb.resval.rstring != nullptr ? rb.resval.rstring : L"";
    AcDbCurve* inner = makeInner(className.c_str());
    if (inner == nullptr) return Acad::eMakeMeProxy;
    if (!filer->atEmbeddedObjectStart()) {
        delete inner;
        return Acad::eBadDxfSequence;
    }
    es = inner->dxfInFields(filer);
    if (es != Acad::eOk) {
        delete inner;
        return es;
    }
    // The old path is given up only now, after the new one has been read completely.
    replaceInner(inner);
    m_curve->setPropertiesFrom(this, Adesk::kTrue);
    return filer->filerStatus();
}

// Common properties: the inner curve first, then the walkway.

Acad::ErrorStatus AdistAisle::setColor(const AcCmColor& color, Adesk::Boolean d)
{
    assertWriteEnabled();
    // A refusal by the path aborts before the walkway changes, so the two do not drift apart. The
    // status returned is that of the walkway's own change. The setters that follow keep to the
    // same pattern.
    if (m_curve != nullptr) CheckInner(m_curve->setColor(color, d), __LINE__);
    return AcDbCurve::setColor(color, d);
}

Acad::ErrorStatus AdistAisle::setColorIndex(Adesk::UInt16 color, Adesk::Boolean d)
{
    assertWriteEnabled();
    if (m_curve != nullptr) CheckInner(m_curve->setColorIndex(color, d), __LINE__);
    return AcDbCurve::setColorIndex(color, d);
}

Acad::ErrorStatus AdistAisle::setLinetype(AcDbObjectId v, Adesk::Boolean d)
{
    assertWriteEnabled();
    if (m_curve != nullptr) CheckInner(m_curve->setLinetype(v, d), __LINE__);
    return AcDbCurve::setLinetype(v, d);
}

Acad::ErrorStatus AdistAisle::setLinetype(const ACHAR* v, Adesk::Boolean d)
{
    assertWriteEnabled();
    if (m_curve != nullptr) CheckInner(m_curve->setLinetype(v, d), __LINE__);
    return AcDbCurve::setLinetype(v, d);
}

Acad::ErrorStatus AdistAisle::setLinetypeScale(double v, Adesk::Boolean d)
{
    assertWriteEnabled();
    if (m_curve != nullptr) CheckInner(m_curve->setLinetypeScale(v, d), __LINE__);
    return AcDbCurve::setLinetypeScale(v, d);
}

Acad::ErrorStatus AdistAisle::setLineWeight(AcDb::LineWeight v, Adesk::Boolean d)
{
    assertWriteEnabled();
    if (m_curve != nullptr) CheckInner(m_curve->setLineWeight(v, d), __LINE__);
    return AcDbCurve::setLineWeight(v, d);
}

Acad::ErrorStatus AdistAisle::setLayer(const ACHAR* v, Adesk::Boolean d, bool hidden)
{
    assertWriteEnabled();
    if (m_curve != nullptr) CheckInner(m_curve->setLayer(v, d, hidden), __LINE__);
    return AcDbCurve::setLayer(v, d, hidden);
}

Acad::ErrorStatus AdistAisle::setLayer(AcDbObjectId v, Adesk::Boolean d, bool hidden)
{
    assertWriteEnabled();
    if (m_curve != nullptr) CheckInner(m_curve->setLayer(v, d, hidden), __LINE__);
    return AcDbCurve::setLayer(v, d, hidden);
}

// Vertex operations

Acad::ErrorStatus AdistAisle::addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge, double startWidth,
                                          double endWidth)
{
    assertWriteEnabled();
    // A refusal by the polyline, for a bad index say, goes to CheckInner and not back to the
    // caller. With a path of another kind nothing happens and the answer is eOk.
    if (AcDbPolyline* path = polyline())
        CheckInner(path->addVertexAt(index, pt, bulge, startWidth, endWidth), __LINE__);
    return Acad::eOk;
}

Acad::ErrorStatus AdistAisle::setPointAt(unsigned int index, const AcGePoint2d& pt)
{
    assertWriteEnabled();
    if (AcDbPolyline* path = polyline()) CheckInner(path->setPointAt(index, pt), __LINE__);
    return Acad::eOk;
}

Acad::ErrorStatus AdistAisle::getBulgeAt(unsigned int index, double& bulge) const
{
    assertReadEnabled();
    // The bulge keeps the caller's value when the path is not a polyline, so it should be
    // initialised before the call.
    if (AcDbPolyline* path = polyline()) CheckInner(path->getBulgeAt(index, bulge), __LINE__);
    return Acad::eOk;
}

unsigned int AdistAisle::numVerts() const
{
    assertReadEnabled();
    AcDbPolyline* path = polyline();
    // Zero stands both for an empty polyline and for a path that has no vertices to count.
    return path != nullptr ? path->numVerts() : 0;
}

// The three below answer the polyline's status (an index past the end is refused, not reported done).
Acad::ErrorStatus AdistAisle::removeLastPt()
{
    assertWriteEnabled();
    AcDbPolyline* path = polyline();
    if (path == nullptr) return Acad::eNotApplicable;
    // The count is unsigned, so taking 1 from 0 would wrap round to a huge index.
    if (path->numVerts() == 0) return Acad::eInvalidIndex;
    return path->removeVertexAt(path->numVerts() - 1);
}

Acad::ErrorStatus AdistAisle::removeVertexAt(unsigned int index)
{
    assertWriteEnabled();
    AcDbPolyline* path = polyline();
    return path != nullptr ? path->removeVertexAt(index) : Acad::eNotApplicable;
}

Acad::ErrorStatus AdistAisle::getPointAt(unsigned int index, AcGePoint3d& pt) const
{
    assertReadEnabled();
    AcDbPolyline* path = polyline();
    return path != nullptr ? path->getPointAt(index, pt) : Acad::eNotApplicable;
}

// Entity protocol, forwarded

Adesk::Boolean AdistAisle::isPlanar() const
{
    assertReadEnabled();
    return m_curve->isPlanar();
}

Acad::ErrorStatus AdistAisle::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    return m_curve->getPlane(plane, planarity);
}

void AdistAisle::getEcs(AcGeMatrix3d& retVal) const
{
    assertReadEnabled();
    m_curve->getEcs(retVal);
}

void AdistAisle::subList() const
{
    assertReadEnabled();
    // Lists the walkway's common data first, then the path's own listing.
    AcDbCurve::subList();
    m_curve->list();
}

Acad::ErrorStatus AdistAisle::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    // The transformation reaches the path but not the widths: scaling by 2 doubles the length and
    // leaves the edges the same distance apart.
    m_curve->transformBy(xform);
    return Acad::eOk;
}

Acad::ErrorStatus AdistAisle::subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const
{
    assertReadEnabled();
    AcDbEntity* copy = nullptr;
    const Acad::ErrorStatus es = m_curve->getTransformedCopy(xform, copy);
    // The transformed copy is one of the path alone, so it is wrapped to come back as a walkway;
    // on failure ent stays untouched.
    if (es == Acad::eOk) ent = wrap(copy);
    return es;
}

Acad::ErrorStatus AdistAisle::subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                               AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    // Grip indices are the path's own. subMoveGripPointsAt passes them back to the same curve, so
    // the two must keep forwarding to one object; the stretch points work likewise.
    return m_curve->getGripPoints(gripPoints, osnapModes, geomIds);
}

Acad::ErrorStatus AdistAisle::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    return m_curve->moveGripPointsAt(indices, offset);
}

Acad::ErrorStatus AdistAisle::subGetStretchPoints(AcArray<AcGePoint3d>& stretchPoints) const
{
    assertReadEnabled();
    return m_curve->getStretchPoints(stretchPoints);
}

Acad::ErrorStatus AdistAisle::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    return m_curve->moveStretchPointsAt(indices, offset);
}

Acad::ErrorStatus AdistAisle::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    return m_curve->getGeomExtents(extents);
}

AcDbEntity* AdistAisle::subSubentPtr(const AcDbFullSubentPath& id) const
{
    assertReadEnabled();
    return m_curve->subentPtr(id);
}

// Curve protocol, forwarded

Adesk::Boolean AdistAisle::isClosed() const
{
    assertReadEnabled();
    return m_curve->isClosed();
}

Adesk::Boolean AdistAisle::isPeriodic() const
{
    assertReadEnabled();
    return m_curve->isPeriodic();
}

// Writes one const query that checks read access and forwards to the path. Signature and call can
// be single macro arguments because their commas stand inside parentheses. Parameters, distances
// and points are therefore measured along the path and not along the drawn edges.
#define AISLE_QUERY(SIGNATURE, CALL)                                                                                   \
    Acad::ErrorStatus AdistAisle::SIGNATURE const                                                                      \
    {                                                                                                                  \
        assertReadEnabled();                                                                                           \
        return m_curve->CALL;                                                                                          \
    }
AISLE_QUERY(getStartParam(double& p), getStartParam(p))
AISLE_QUERY(getEndParam(double& p), getEndParam(p))
AISLE_QUERY(getStartPoint(AcGePoint3d& p), getStartPoint(p))
AISLE_QUERY(getEndPoint(AcGePoint3d& p), getEndPoint(p))
AISLE_QUERY(getPointAtParam(double t, AcGePoint3d& p), getPointAtParam(t, p))
AISLE_QUERY(getParamAtPoint(const AcGePoint3d& p, double& t), getParamAtPoint(p, t))
AISLE_QUERY(getDistAtParam(double t, double& d), getDistAtParam(t, d))
AISLE_QUERY(getParamAtDist(double d, double& t), getParamAtDist(d, t))
AISLE_QUERY(getDistAtPoint(const AcGePoint3d& p, double& d), getDistAtPoint(p, d))
AISLE_QUERY(getPointAtDist(double d, AcGePoint3d& p), getPointAtDist(d, p))
AISLE_QUERY(getFirstDeriv(const AcGePoint3d& p, AcGeVector3d& v), getFirstDeriv(p, v))
AISLE_QUERY(getFirstDeriv(double t, AcGeVector3d& v), getFirstDeriv(t, v))
AISLE_QUERY(getSecondDeriv(const AcGePoint3d& p, AcGeVector3d& v), getSecondDeriv(p, v))
AISLE_QUERY(getSecondDeriv(double t, AcGeVector3d& v), getSecondDeriv(t, v))
AISLE_QUERY(getClosestPointTo(const AcGePoint3d& g, const AcGeVector3d& d, AcGePoint3d& p, Adesk::Boolean e),
            getClosestPointTo(g, d, p, e))
AISLE_QUERY(getClosestPointTo(const AcGePoint3d& g, AcGePoint3d& p, Adesk::Boolean e), getClosestPointTo(g, p, e))
AISLE_QUERY(getSpline(AcDbSpline*& spline), getSpline(spline))
AISLE_QUERY(getArea(double& a), getArea(a))
#undef AISLE_QUERY

Acad::ErrorStatus AdistAisle::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projCrv) const
{
    assertReadEnabled();
    AcDbCurve* c = nullptr;
    const Acad::ErrorStatus es = m_curve->getOrthoProjectedCurve(plane, c);
    // The projected path becomes a walkway with these widths unprojected; projCrv is set only when
    // a curve was really made.
    if (es == Acad::eOk && c != nullptr) projCrv = new AdistAisle(c, this);
    return es;
}

Acad::ErrorStatus AdistAisle::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projDir,
                                                AcDbCurve*& projCrv) const
{
    assertReadEnabled();
    AcDbCurve* c = nullptr;
    const Acad::ErrorStatus es = m_curve->getProjectedCurve(plane, projDir, c);
    if (es == Acad::eOk && c != nullptr) projCrv = new AdistAisle(c, this);
    return es;
}

Acad::ErrorStatus AdistAisle::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    // Remembers where the new entries begin, so curves the caller already had in the array are not
    // wrapped.
    const int first = offsetCurves.length();
    // The results are walkways about the offset path. AcGiFiler calls the path's method and not
    // this one, otherwise drawing a piece would draw another walkway and never end.
    const Acad::ErrorStatus es = m_curve->getOffsetCurves(offsetDist, offsetCurves);
    if (es == Acad::eOk) wrapAll(offsetCurves, first);
    return es;
}

Acad::ErrorStatus AdistAisle::getSplitCurves(const AcArray<AcGePoint3d>& points, AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    const int first = curveSegments.length();
    const Acad::ErrorStatus es = m_curve->getSplitCurves(points, curveSegments);
    // Each segment becomes a walkway of its own; on failure nothing is wrapped.
    if (es == Acad::eOk) wrapAll(curveSegments, first);
    return es;
}

Acad::ErrorStatus AdistAisle::getSplitCurves(const AcArray<double>& params, AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    const int first = curveSegments.length();
    const Acad::ErrorStatus es = m_curve->getSplitCurves(params, curveSegments);
    if (es == Acad::eOk) wrapAll(curveSegments, first);
    return es;
}

Acad::ErrorStatus AdistAisle::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
    assertWriteEnabled();
    return m_curve->extend(extendStart, toPoint);
}

Acad::ErrorStatus AdistAisle::extend(double newParam)
{
    assertWriteEnabled();
    return m_curve->extend(newParam);
}

// The path turns round (the edges swap sides); the inner curve's status is the answer.
Acad::ErrorStatus AdistAisle::reverseCurve()
{
    assertWriteEnabled();
    return m_curve->reverseCurve();
}

// Markers, snaps and intersections: the walkway's 32-bit forms and the host's forms answer alike.

Acad::ErrorStatus AdistAisle::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath&, AcArray<int>&) const
{
    assertReadEnabled();
    // The walkway reports no markers and leaves the array as it came.
    return Acad::eOk;
}

Acad::ErrorStatus AdistAisle::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath&, AcArray<Adesk::GsMarker>&) const
{
    assertReadEnabled();
    return Acad::eOk;
}

Acad::ErrorStatus AdistAisle::subGetOsnapPoints(AcDb::OsnapMode osnapMode, int gsSelectionMark,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d& viewXform, AcArray<AcGePoint3d>& snapPoints,
                                                AcDbIntArray& geomIds) const
{
    // The conversion to GsMarker picks the other overload; passing the int as it is would call
    // this same method again without end.
    return subGetOsnapPoints(osnapMode, Adesk::GsMarker(gsSelectionMark), pickPoint, lastPoint, viewXform, snapPoints,
                             geomIds);
}

Acad::ErrorStatus AdistAisle::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d& viewXform, AcArray<AcGePoint3d>& snapPoints,
                                                AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    // Snap points are those of the path, so an end snap finds the end of the centre line and not a
    // corner of the edges.
    return m_curve->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
}

Acad::ErrorStatus AdistAisle::subIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                               const AcGePlane& projPlane, AcArray<AcGePoint3d>& points, int a,
                                               int b) const
{
    // Both markers are converted so that the call reaches the wide overload and not itself.
    return subIntersectWith(ent, intType, projPlane, points, Adesk::GsMarker(a), Adesk::GsMarker(b));
}

Acad::ErrorStatus AdistAisle::subIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                               AcArray<AcGePoint3d>& points, int a, int b) const
{
    return subIntersectWith(ent, intType, points, Adesk::GsMarker(a), Adesk::GsMarker(b));
}

Acad::ErrorStatus AdistAisle::subIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                               AcArray<AcGePoint3d>& points, Adesk::GsMarker a, Adesk::GsMarker b) const
{
    assertReadEnabled();
    // The other entity is intersected with the path, so the points lie on the centre line and not
    // where the drawn edges are crossed.
    return m_curve->intersectWith(ent, intType, points, a, b);
}

Acad::ErrorStatus AdistAisle::subIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                               const AcGePlane& projPlane, AcArray<AcGePoint3d>& points,
                                               Adesk::GsMarker a, Adesk::GsMarker b) const
{
    assertReadEnabled();
    return m_curve->intersectWith(ent, intType, projPlane, points, a, b);
}

Acad::ErrorStatus AdistAisle::getSubentPathsAtGsMarker(int type, int gsMark, const AcGePoint3d& pickPoint,
                                                       const AcGeMatrix3d& viewXform, int& numPaths,
                                                       AcDbFullSubentPath*& subentPaths, int numInserts,
                                                       AcDbObjectId* entAndInsertStack) const
{
    // Widens the marker and leaves the work to the host's form, so there is one place that
    // forwards to the path.
    return subGetSubentPathsAtGsMarker(type, Adesk::GsMarker(gsMark), pickPoint, viewXform, numPaths, subentPaths,
                                       numInserts, entAndInsertStack);
}

Acad::ErrorStatus AdistAisle::subGetSubentPathsAtGsMarker(int type, Adesk::GsMarker gsMark,
                                                          const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewXform,
                                                          int& numPaths, AcDbFullSubentPath*& subentPaths,
                                                          int numInserts, AcDbObjectId* entAndInsertStack) const
{
    assertReadEnabled();
    return m_curve->getSubentPathsAtGsMarker(type, gsMark, pickPoint, viewXform, numPaths, subentPaths, numInserts,
                                             entAndInsertStack);
}

// The host's box intersection of the inner curve: the walkway's extents are the inner curve's.
Acad::ErrorStatus AdistAisle::boundingBoxIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                                       const AcGePlane& projPlane, AcArray<AcGePoint3d>& points, int a,
                                                       int b) const
{
    assertReadEnabled();
    // The qualified name bypasses virtual dispatch, so the call reaches the host's version and
    // cannot come back here.
    return AcDbEntity::boundingBoxIntersectWith(ent, intType, projPlane, points, a, b);
}

Acad::ErrorStatus AdistAisle::boundingBoxIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                                       AcArray<AcGePoint3d>& points, int a, int b) const
{
    assertReadEnabled();
    return AcDbEntity::boundingBoxIntersectWith(ent, intType, points, a, b);
}
