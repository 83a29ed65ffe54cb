#pragma once
// A 3D solid as the host keeps it: the faces of its boundary (triangles and quadrilaterals with hidden
// inner edges), made by extruding a region. It draws its visible edges, explodes into 3D faces, survives
// the drawing file, and goes into DXF as its faces (3DFACE records, read back as faces).
//
// A solid extruded from a region in a horizontal plane is also kept as a vertical prism (the plan region
// and its z range, in a frame that transforms carry along). Subtracting such solids from it records them
// as cut prisms (db/entities/AcDb3dSolidPrisms.cpp): constant work per subtraction, the volume worked out
// slab by slab over the plan regions only when asked. Display, explode and DXF show the body's faces and
// those of every cut prism, turned to face into the void.
#include <vector>

#include "db/AcDbEntity.h"
#include "db/AcDbRegion.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint.h"
#include "ge/AcGeRegion2d.h"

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

    // kBoolSubtract of a solid kept as prisms (and never cut itself) from one kept as prisms whose frames
    // agree up to a plan similarity: the other solid is emptied (consumed). eNotApplicable for the other
    // operations and the other solids; eInvalidInput for a null or the same solid.
    Acad::ErrorStatus booleanOper(AcDb::BoolOperType operation, AcDb3dSolid* solid);
    // The volume and the extents. A solid not kept as prisms gets the volume its faces enclose.
    Acad::ErrorStatus getMassProp(double& volume, AcDbExtents& extents) const;

    // Host-internal: a vertical prism of the frame, plan region between z0 < z1, added to or cut from the body.
    struct Prism {
        AcGeRegion2d plan;
        double z0 = 0, z1 = 0;
        bool cut = false;
    };
    const std::vector<Prism>& prisms() const;
    const AcGeMatrix3d& prismFrame() const;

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
    // The prism of a region in a horizontal plane (none otherwise).
    void setPrismOf(const AcDbRegion* region, double height);
    Acad::ErrorStatus writePrisms(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus readPrisms(AcDbDwgFiler* filer);

    std::vector<Face> m_faces;
    std::vector<Prism> m_prisms;
    AcGeMatrix3d m_prismFrame;  // prism coordinates to world
};
