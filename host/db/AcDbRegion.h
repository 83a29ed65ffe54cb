#pragma once
// A region: a bounded planar area given by closed loops of bulged segments in the region's plane (outer
// boundaries counter-clockwise, holes clockwise). This class holds and files the data; creation from curves
// and the booleans are the geometry part of the host.
#include "db/AcDbEntity.h"
#include "ge/AcGePoint.h"

#include <vector>

namespace AcDb {
enum BoolOperType { kBoolUnite = 0, kBoolIntersect = 1, kBoolSubtract = 2 };
}

class AcDbRegion : public AcDbEntity {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbRegion* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    struct Loop {
        AcGePoint2dArray vertices;
        AcGeDoubleArray bulges;
    };
    AcDbRegion();
    ~AcDbRegion() override;

    AcGeVector3d normal() const;
    double elevation() const;
    // Host-internal: the plane and the loops.
    Acad::ErrorStatus setPlane(const AcGeVector3d& normal, double elevation);
    const std::vector<Loop>& loops() const { return m_loops; }
    Acad::ErrorStatus setLoops(const std::vector<Loop>& loops);
    bool isNull() const { return m_loops.empty(); }

    // Regions from the curves (db/geometry/AcDbRegionGeometry.cpp): one per closed curve and one per
    // loop of open curves that chain end to end; new entities the caller owns. eInvalidInput when no
    // region could be made.
    static Acad::ErrorStatus createFromCurves(const AcDbVoidPtrArray& curveSegments, AcDbVoidPtrArray& regions);
    // Combines the other region into this one; the other is emptied (consumed), as the platform does.
    Acad::ErrorStatus booleanOper(AcDb::BoolOperType operation, AcDbRegion* otherRegion);

    // The signed areas of the loops added up (holes count negative).
    Acad::ErrorStatus getArea(double& regionArea) const;
    Acad::ErrorStatus getPerimeter(double& perimeter) const;

    Adesk::Boolean isPlanar() const override { return true; }
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    // One closed lightweight polyline per loop.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_elevation = 0.0;
    std::vector<Loop> m_loops;
};
