#pragma once
// An object with graphics, owned by a block table record: common properties (layer, colour, linetype and
// scale, lineweight, visibility) and the graphical protocol. Each protocol call is a public virtual that by
// default forwards to its sub* virtual; host classes override the sub* form, a plug-in may override either.
#include "db/AcCmColor.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObject.h"
#include "ge/AcGePoint.h"
#include "gi/AcGiDrawable.h"

class AcGeMatrix3d;
class AcGePlane;
class AcGeVector3d;
class AcDbFullSubentPath;
class AcDbSubentId;

namespace Adesk {
typedef IntPtr GsMarker;
}
namespace AcDb {
enum Planarity { kNonPlanar = 0, kPlanar = 1, kLinear = 2 };
}

typedef AcArray<AcGePoint3d> AcDbEntityPointArray;

// A drawable as well, so a drawable's geometry().draw(entity) draws it.
class AcDbEntity : public AcDbObject, public AcGiDrawable {
public:
    ~AcDbEntity() override;
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbEntity* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();

    // The owning block table record.
    AcDbObjectId blockId() const { return ownerId(); }

    // Common properties. layer() and linetype() hand out a copy the caller frees (free/acutDelString).
    AcCmColor color() const;
    virtual Acad::ErrorStatus setColor(const AcCmColor& color, Adesk::Boolean doSubents = true);
    Adesk::UInt16 colorIndex() const;
    virtual Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents = true);
    ACHAR* layer() const;
    AcDbObjectId layerId() const;
    // Refused (eKeyNotFound) for an unknown layer name; a hidden layer only with allowHiddenLayer.
    virtual Acad::ErrorStatus setLayer(const ACHAR* newVal, Adesk::Boolean doSubents = true,
                                       bool allowHiddenLayer = false);
    virtual Acad::ErrorStatus setLayer(AcDbObjectId newVal, Adesk::Boolean doSubents = true,
                                       bool allowHiddenLayer = false);
    ACHAR* linetype() const;
    AcDbObjectId linetypeId() const;
    // An unknown linetype name leaves the entity unchanged and answers eKeyNotFound.
    virtual Acad::ErrorStatus setLinetype(const ACHAR* newVal, Adesk::Boolean doSubents = true);
    virtual Acad::ErrorStatus setLinetype(AcDbObjectId newVal, Adesk::Boolean doSubents = true);
    double linetypeScale() const;
    virtual Acad::ErrorStatus setLinetypeScale(double newval, Adesk::Boolean doSubents = true);
    AcDb::LineWeight lineWeight() const;
    virtual Acad::ErrorStatus setLineWeight(AcDb::LineWeight newVal, Adesk::Boolean doSubents = true);
    AcDb::Visibility visibility() const;
    virtual Acad::ErrorStatus setVisibility(AcDb::Visibility newVal, Adesk::Boolean doSubents = true);
    // Copies layer, colour, linetype and scale, lineweight and visibility from the other entity.
    Acad::ErrorStatus setPropertiesFrom(const AcDbEntity* pEntity, Adesk::Boolean doSubents = true);
    // The current layer, colour, linetype and scale, lineweight of the database (the working one when null).
    // Appending an entity to a block table record does the same for each of these never set.
    virtual void setDatabaseDefaults(AcDbDatabase* pDb = nullptr);
    virtual void subSetDatabaseDefaults(AcDbDatabase* pDb) {}

    // Planarity (the default entity answers not planar).
    virtual Adesk::Boolean isPlanar() const { return false; }
    virtual Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const;
    virtual void getEcs(AcGeMatrix3d& retVal) const;

    // Drawing.
    virtual Adesk::Boolean worldDraw(AcGiWorldDraw* mode);
    virtual void viewportDraw(AcGiViewportDraw* mode);
    virtual Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) { return true; }
    virtual void subViewportDraw(AcGiViewportDraw* mode) {}
    // Fills the traits the entity's primitives start from: its colour, layer, linetype, lineweight and
    // linetype scale; thickness, fill and selection marker take their defaults.
    virtual Adesk::UInt32 setAttributes(AcGiDrawableTraits* traits) { return subSetAttributes(traits); }
    virtual Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits);
    // Proxy graphics for an older save format.
    virtual void saveAs(AcGiWorldDraw* mode, AcDb::SaveType st);
    void recordGraphicsModified(Adesk::Boolean setModified = true);
    Acad::ErrorStatus highlight(const AcDbFullSubentPath* subId = nullptr, bool highlightAll = false) const;
    Acad::ErrorStatus unhighlight(const AcDbFullSubentPath* subId = nullptr, bool highlightAll = false) const;
    bool isHighlighted() const { return m_highlighted; }
    virtual Acad::ErrorStatus subHighlight(const AcDbFullSubentPath* subId, bool highlightAll) const;
    virtual Acad::ErrorStatus subUnhighlight(const AcDbFullSubentPath* subId, bool highlightAll) const;

    // Listing on the command line.
    virtual void list() const { subList(); }
    virtual void subList() const;

    // Geometry.
    virtual Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const { return subGetGeomExtents(extents); }
    virtual Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const;
    virtual Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) { return subTransformBy(xform); }
    virtual Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform);
    virtual Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const
    {
        return subGetTransformedCopy(xform, ent);
    }
    // Default: a clone transformed by the matrix.
    virtual Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const;
    // Pieces (entities not in a database, owned by the caller) appended to the array.
    virtual Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const { return subExplode(entitySet); }
    virtual Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const;

    virtual Acad::ErrorStatus intersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                            AcArray<AcGePoint3d>& points, Adesk::GsMarker thisGsMarker = 0,
                                            Adesk::GsMarker otherGsMarker = 0) const
    {
        return subIntersectWith(ent, intType, points, thisGsMarker, otherGsMarker);
    }
    virtual Acad::ErrorStatus intersectWith(const AcDbEntity* ent, AcDb::Intersect intType, const AcGePlane& projPlane,
                                            AcArray<AcGePoint3d>& points, Adesk::GsMarker thisGsMarker = 0,
                                            Adesk::GsMarker otherGsMarker = 0) const
    {
        return subIntersectWith(ent, intType, projPlane, points, thisGsMarker, otherGsMarker);
    }
    virtual Acad::ErrorStatus subIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                               AcArray<AcGePoint3d>& points, Adesk::GsMarker thisGsMarker,
                                               Adesk::GsMarker otherGsMarker) const;
    virtual Acad::ErrorStatus subIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                               const AcGePlane& projPlane, AcArray<AcGePoint3d>& points,
                                               Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const;

    // Snaps, grips, stretch points.
    virtual Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                             const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                             const AcGeMatrix3d& viewXform, AcArray<AcGePoint3d>& snapPoints,
                                             AcDbIntArray& geomIds) const
    {
        return subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    }
    virtual Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d& viewXform, AcArray<AcGePoint3d>& snapPoints,
                                                AcDbIntArray& geomIds) const;
    // The form for an entity inside a block reference: by default the form above.
    virtual Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                             const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                             const AcGeMatrix3d& viewXform, AcArray<AcGePoint3d>& snapPoints,
                                             AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const
    {
        return subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds,
                                 insertionMat);
    }
    virtual Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d& viewXform, AcArray<AcGePoint3d>& snapPoints,
                                                AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const
    {
        return subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    }
    virtual Acad::ErrorStatus getGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                            AcDbIntArray& geomIds) const
    {
        return subGetGripPoints(gripPoints, osnapModes, geomIds);
    }
    virtual Acad::ErrorStatus subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                               AcDbIntArray& geomIds) const;
    virtual Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
    {
        return subMoveGripPointsAt(indices, offset);
    }
    virtual Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
    virtual Acad::ErrorStatus getStretchPoints(AcArray<AcGePoint3d>& stretchPoints) const
    {
        return subGetStretchPoints(stretchPoints);
    }
    // Default: the grip points.
    virtual Acad::ErrorStatus subGetStretchPoints(AcArray<AcGePoint3d>& stretchPoints) const;
    virtual Acad::ErrorStatus moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
    {
        return subMoveStretchPointsAt(indices, offset);
    }
    // Default: moves the grip points with the same indices.
    virtual Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);

    // Sub-entities (the default entity has none).
    virtual Acad::ErrorStatus getSubentPathsAtGsMarker(int type, Adesk::GsMarker gsMark, const AcGePoint3d& pickPoint,
                                                       const AcGeMatrix3d& viewXform, int& numPaths,
                                                       AcDbFullSubentPath*& subentPaths, int numInserts = 0,
                                                       AcDbObjectId* entAndInsertStack = nullptr) const
    {
        return subGetSubentPathsAtGsMarker(type, gsMark, pickPoint, viewXform, numPaths, subentPaths, numInserts,
                                           entAndInsertStack);
    }
    virtual Acad::ErrorStatus subGetSubentPathsAtGsMarker(int type, Adesk::GsMarker gsMark,
                                                          const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewXform,
                                                          int& numPaths, AcDbFullSubentPath*& subentPaths,
                                                          int numInserts, AcDbObjectId* entAndInsertStack) const;
    virtual Acad::ErrorStatus getGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                       AcArray<Adesk::GsMarker>& gsMarkers) const
    {
        return subGetGsMarkersAtSubentPath(subPath, gsMarkers);
    }
    virtual Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                          AcArray<Adesk::GsMarker>& gsMarkers) const
    {
        return Acad::eNotApplicable;
    }
    virtual AcDbEntity* subentPtr(const AcDbFullSubentPath& id) const { return subSubentPtr(id); }
    virtual AcDbEntity* subSubentPtr(const AcDbFullSubentPath& id) const { return nullptr; }

    // Filing of the common properties (subclass "AcDbEntity").
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    AcDbEntity();
    // Intersections of the two entities' extents boxes (the corners of the overlap), for classes without exact
    // intersections.
    Acad::ErrorStatus boundingBoxIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                               AcArray<AcGePoint3d>& points, Adesk::GsMarker thisGsMarker,
                                               Adesk::GsMarker otherGsMarker) const;
    Acad::ErrorStatus boundingBoxIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                               const AcGePlane& projPlane, AcArray<AcGePoint3d>& points,
                                               Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const;

private:
    AcCmColor m_color;
    AcDbObjectId m_layerId;
    AcDbObjectId m_linetypeId;
    double m_linetypeScale = 1.0;
    AcDb::LineWeight m_lineWeight = AcDb::kLnWtByLayer;
    AcDb::Visibility m_visibility = AcDb::kVisible;
    mutable bool m_highlighted = false;
    // The common properties given a value (by a setter, the database defaults or filing); appending takes the
    // database's current value for the others.
    enum : Adesk::UInt8 {
        kLayerSet = 1,
        kLinetypeSet = 2,
        kColorSet = 4,
        kLtScaleSet = 8,
        kLineWeightSet = 16,
        kAllSet = 31
    };
    Adesk::UInt8 m_propertiesSet = 0;
    friend class AcDbBlockTableRecord;
    void takeCurrentProperties(AcDbDatabase* db);
};
