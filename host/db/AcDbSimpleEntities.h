/*
 * Declares three entities that hold their geometry directly in a few members and share one shape
 * of interface. Accessors read and change single values, the sub methods serve drawing, extents
 * and transforms, and two pairs of In and Out methods file the same members as DWG and DXF. A
 * member added to one of them therefore has to be handled in both pairs, or it is lost on a save
 * and reload. The face keeps world coordinates, while the solid's corners depend on its normal.
 */
#pragma once
// Point, 3D face and solid (the filled quadrilateral): entities that are a few points and nothing else.
#include "db/AcDbEntity.h"
#include "ge/AcGePoint.h"

class AcDbPoint : public AcDbEntity {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbPoint* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDbPoint();
    // explicit keeps a bare coordinate from silently turning into an entity where a function
    // expects an AcDbPoint.
    explicit AcDbPoint(const AcGePoint3d& position);
    ~AcDbPoint() override;

    AcGePoint3d position() const;
    Acad::ErrorStatus setPosition(const AcGePoint3d& pt);
    double thickness() const;
    Acad::ErrorStatus setThickness(double t);
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);
    // The x axis angle the point's display (PDMODE) is drawn with.
    double ecsRotation() const;
    Acad::ErrorStatus setEcsRotation(double angle);

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    void subList() const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    // The positions in gripPoints are what the indices of subMoveGripPointsAt() refer to, so the
    // two methods must agree on the order of the grips.
    Acad::ErrorStatus subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    // Declared without its body, so users of this header don't depend on it; as a nested type it
    // can reach the private members.
    struct Fields;
    AcGePoint3d m_position;
    double m_thickness = 0.0;
    // The default puts a new point in a plane parallel to the world XY plane, with any thickness
    // measured along Z.
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_ecsRotation = 0.0;
};

// A 3D face: four corners in world coordinates (a triangle repeats one), each edge visible or not.
class AcDbFace : public AcDbEntity {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbFace* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDbFace();
    AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3,
             Adesk::Boolean e0vis = true, Adesk::Boolean e1vis = true, Adesk::Boolean e2vis = true,
             Adesk::Boolean e3vis = true);
    // Still takes four edge flags with three corners, because the face stores four corners and
    // four edges in either case.
    AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, Adesk::Boolean e0vis = true,
             Adesk::Boolean e1vis = true, Adesk::Boolean e2vis = true, Adesk::Boolean e3vis = true);
    ~AcDbFace() override;

    Acad::ErrorStatus getVertexAt(Adesk::UInt16 index, AcGePoint3d& point) const;
    Acad::ErrorStatus setVertexAt(Adesk::UInt16 index, const AcGePoint3d& point);
    // Gives the reverse of the stored bit: with m_invisible equal to 4, bit 2 is set, so edge 2 is
    // reported as not visible and the other three as visible.
    Acad::ErrorStatus isEdgeVisibleAt(Adesk::UInt16 index, Adesk::Boolean& visible) const;
    Acad::ErrorStatus makeEdgeVisibleAt(Adesk::UInt16 index);
    Acad::ErrorStatus makeEdgeInvisibleAt(Adesk::UInt16 index);

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    struct Fields;
    AcGePoint3d m_p0, m_p1, m_p2, m_p3;
    // Zero therefore means that all edges show. Hiding edges 0 and 2 gives 1 + 4 = 5, and making
    // edge 0 visible again leaves 4.
    Adesk::Int16 m_invisible = 0;  // bit i set: edge i hidden
};

// The solid: a filled triangle or quadrilateral in its plane. Corners are in object coordinates and filed in
// the platform's order (the third and fourth corners are crossed over when drawn).
class AcDbSolid : public AcDbEntity {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbSolid* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDbSolid();
    AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3);
    AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2);
    ~AcDbSolid() override;

    Acad::ErrorStatus getPointAt(Adesk::UInt16 index, AcGePoint3d& pointRes) const;
    Acad::ErrorStatus setPointAt(Adesk::UInt16 index, const AcGePoint3d& point);
    double thickness() const;
    Acad::ErrorStatus setThickness(double t);
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    struct Fields;
    // Going round the outline means taking first, second, fourth, third. A unit square is thus
    // held as (0,0), (1,0), (0,1), (1,1); storing it in outline order would draw a bow tie.
    AcGePoint3d m_p0, m_p1, m_p2, m_p3;
    double m_thickness = 0.0;
    // The corners are read in the coordinate system this direction defines, so the same four
    // points lie elsewhere in the world under another normal. Code that changes one has to
    // consider the other.
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};
