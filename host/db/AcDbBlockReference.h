#pragma once
// The block reference (an insertion of a block definition) with its attributes. The reference owns its
// attributes: they are filed with it, walked with attributeIterator()->entity(), transformed with it and
// changed through it (open the reference for write first).
#include "db/AcDbEntity.h"
#include "db/AcDbPolylines.h"
#include "ge/AcGeMatrix3d.h"

#include <vector>

class AcDbAttribute;

class AcDbBlockReference : public AcDbEntity {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbBlockReference* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDbBlockReference();
    AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRec);
    ~AcDbBlockReference() override;

    AcDbObjectId blockTableRecord() const;
    Acad::ErrorStatus setBlockTableRecord(AcDbObjectId id);
    AcGePoint3d position() const;
    Acad::ErrorStatus setPosition(const AcGePoint3d& pt);
    AcGeScale3d scaleFactors() const;
    // Refused (eInvalidInput) when a factor is zero or not finite.
    Acad::ErrorStatus setScaleFactors(const AcGeScale3d& scale);
    double rotation() const;
    Acad::ErrorStatus setRotation(double angle);
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);
    // Block definition coordinates to world: minus the block's origin, scaled, rotated about the normal in the
    // reference's plane, then moved to the position.
    AcGeMatrix3d blockTransform() const;
    // Takes position, scale, rotation and normal from a matrix made of those (no shear).
    Acad::ErrorStatus setBlockTransform(const AcGeMatrix3d& xform);

    // The reference takes the attribute (delete it no more); attributeId stays null.
    Acad::ErrorStatus appendAttribute(AcDbAttribute* pAttr);
    Acad::ErrorStatus appendAttribute(AcDbObjectId& attributeId, AcDbAttribute* pAttr);
    AcDbObjectIterator* attributeIterator() const;
    int numAttributes() const { return int(m_attributes.size()); }
    AcDbAttribute* attributeAt(int index) const;

    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    // The definition's entities drawn through the block transform, then the attributes.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    void subList() const override;
    // Moves the insertion and carries the attributes.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    // Copies of the definition's entities transformed by the block transform (attribute definitions among
    // them), then the attributes as texts; the reference itself stays.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setLayer(const ACHAR* newVal, Adesk::Boolean doSubents = true,
                               bool allowHiddenLayer = false) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

    // Host-internal (the exchange format files the attributes as entities of their own after the reference).
    std::vector<AcDbEntity*> subEntities() const;
    Acad::ErrorStatus adoptSubEntity(AcDbEntity* entity);

private:
    struct Fields;
    void clearAttributes();
    void fileAttributesForUndo() const;
    AcDbObjectId m_block;
    AcGePoint3d m_position;
    AcGeScale3d m_scale;
    double m_rotation = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    std::vector<AcDbAttribute*> m_attributes;
};
