#pragma once
// The context a drawable draws into: its purpose (regeneration type), abort and drag state, the
// traits of the next primitives and the geometry sink. AcGiViewportDraw adds the viewport.
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"

class AcDbDatabase;

class AcGiContext {
public:
    virtual ~AcGiContext() = default;
    virtual Adesk::Boolean isPsOut() const { return Adesk::kFalse; }
    virtual Adesk::Boolean isPlotGeneration() const { return Adesk::kFalse; }
    virtual AcDbDatabase* database() const = 0;
};

class AcGiCommonDraw {
public:
    virtual ~AcGiCommonDraw() = default;
    virtual AcGiRegenType regenType() const = 0;
    virtual Adesk::Boolean regenAbort() const = 0;
    virtual AcGiSubEntityTraits& subEntityTraits() const = 0;
    virtual AcGiGeometry* rawGeometry() const = 0;
    virtual Adesk::Boolean isDragging() const = 0;
    virtual AcGiContext* context() = 0;
    // Chord height the context wants curves tessellated to (drawing units).
    virtual double deviation(const AcGiDeviationType, const AcGePoint3d&) const { return 0.0; }
    virtual Adesk::UInt32 numberOfIsolines() const { return 4; }
};

class AcGiWorldDraw : public AcGiCommonDraw {
public:
    virtual AcGiWorldGeometry& geometry() const = 0;
};

class AcGiViewport {
public:
    virtual ~AcGiViewport() = default;
    virtual void getModelToEyeTransform(AcGeMatrix3d& xMat) const = 0;
    virtual void getCameraLocation(AcGePoint3d& location) const = 0;
    virtual void getCameraTarget(AcGePoint3d& target) const = 0;
    virtual void getCameraUpVector(AcGeVector3d& upVector) const = 0;
    virtual Adesk::Boolean isPerspective() const = 0;
    virtual Adesk::LongPtr viewportId() const = 0;
};

class AcGiViewportDraw : public AcGiCommonDraw {
public:
    virtual AcGiViewport& viewport() const = 0;
    virtual AcGiViewportGeometry& geometry() const = 0;
    virtual Adesk::UInt32 sequenceNumber() const = 0;
};
