#pragma once
// A 3D solid as the host keeps it: the faces of its boundary (triangles and quadrilaterals with hidden
// inner edges), made by extruding a region. It draws its visible edges, explodes into 3D faces, survives
// the drawing file, and goes into DXF as its faces (3DFACE records, read back as faces).
#include <vector>

#include "db/AcDbEntity.h"
#include "ge/AcGePoint.h"

class AcDbRegion;

class AcDb3dSolid : public AcDbEntity {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDb3dSolid* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDb3dSolid();
    ~AcDb3dSolid() override;

    // One boundary face: four corners (a triangle repeats its third), edge i from corner i to i + 1 hidden
    // when bit i of `hidden` is set.
    struct Face {
        AcGePoint3d corners[4];
        Adesk::Int16 hidden = 0;
    };

    // Replaces the solid by the region swept along its normal over the height (negative: the other way).
    // Only a taper of 0 is supported (eNotApplicable otherwise); eInvalidInput for an empty region or a zero
    // height.
    Acad::ErrorStatus extrude(const AcDbRegion* region, double height, double taperAngle = 0.0);
    const std::vector<Face>& faces() const;
    bool isNull() const;

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    // One AcDbFace per boundary face, with its hidden edges.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    std::vector<Face> m_faces;
};
