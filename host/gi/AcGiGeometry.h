#pragma once
// The primitives a drawable emits. Each returns true when the drawing should stop (the context's
// regeneration was aborted); drawables pass that answer up.
#include "gi/AcGi.h"
#include "ge/AcGeMatrix3d.h"

class AcGiDrawable;
class AcGiTextStyle;

class AcGiGeometry {
public:
    virtual ~AcGiGeometry() = default;

    virtual Adesk::Boolean circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) const = 0;
    virtual Adesk::Boolean circle(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) const = 0;
    // An arc from startVector (measured from center, in the plane of normal) sweeping counter-clockwise
    // about normal by sweepAngle radians (clockwise when negative).
    virtual Adesk::Boolean circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                                       const AcGeVector3d& startVector, double sweepAngle,
                                       AcGiArcType arcType = kAcGiArcSimple) const = 0;
    virtual Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                                       AcGiArcType arcType = kAcGiArcSimple) const = 0;
    virtual Adesk::Boolean polyline(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,
                                    const AcGeVector3d* pNormal = nullptr,
                                    Adesk::LongPtr lBaseSubEntMarker = -1) const = 0;
    // A closed area, filled when the traits' fill type is kAcGiFillAlways.
    virtual Adesk::Boolean polygon(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList) const = 0;
    virtual Adesk::Boolean worldLine(const AcGePoint3d pnts[2]) = 0;
    // Faces as in the shell primitive: a count n followed by n vertex indices, repeated.
    virtual Adesk::Boolean shell(Adesk::UInt32 nbVertex, const AcGePoint3d* pVertexList, Adesk::UInt32 faceListSize,
                                 const Adesk::Int32* pFaceList) const = 0;
    virtual Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                                double height, double width, double oblique, const ACHAR* pMsg) const = 0;
    // length -1 means a null-terminated message; raw texts are not scanned for %% control codes.
    virtual Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                                const ACHAR* pMsg, Adesk::Int32 length, Adesk::Boolean raw,
                                const AcGiTextStyle& textStyle) const = 0;
    virtual Adesk::Boolean xline(const AcGePoint3d& one, const AcGePoint3d& two) const = 0;
    virtual Adesk::Boolean ray(const AcGePoint3d& origin, const AcGePoint3d& through) const = 0;
    // Draws a child drawable (an entity drawn as part of another) into the same context.
    virtual Adesk::Boolean draw(AcGiDrawable* pDrawable) const = 0;

    // Model transforms nest: primitives are mapped by the product of every pushed transform.
    virtual Adesk::Boolean pushModelTransform(const AcGeMatrix3d& xMat) = 0;
    virtual Adesk::Boolean pushModelTransform(const AcGeVector3d& normal) = 0;
    virtual Adesk::Boolean popModelTransform() = 0;
    virtual AcGeMatrix3d getModelToWorldTransform() const = 0;
    virtual AcGeMatrix3d getWorldToModelTransform() const = 0;
};

class AcGiWorldGeometry : public AcGiGeometry {
public:
    // Sets the extents the host should use instead of computing them from the primitives.
    virtual void setExtents(AcGePoint3d* pNewExtents) const = 0;
};

class AcGiViewportGeometry : public AcGiGeometry {
public:
    // Pixel-space polyline and polygon, drawn without the model transform.
    virtual Adesk::Boolean polylineDc(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList) const = 0;
    virtual Adesk::Boolean polygonDc(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList) const = 0;
};
