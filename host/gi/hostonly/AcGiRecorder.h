#pragma once
// The recording world-draw context: every primitive a drawable emits is kept, in world coordinates,
// with the traits current when it was drawn. Tests assert on it, the renderer paints it and the
// explode path turns it into entities. Each drawable fills the traits first (setAttributes: an entity
// sets its own colour, layer, linetype and lineweight); the parent's traits come back afterwards.
#include "db/AcDbObjectId.h"
#include "gi/AcGiDrawable.h"
#include "gi/AcGiWorldDraw.h"

#include <memory>
#include <string>
#include <vector>

struct AcGiRecordedTraits {
    Adesk::UInt16 color = 256;  // by layer
    Adesk::UInt32 trueColor = AcGiTrueColor::byIndex(256);
    AcDbObjectId layerId, lineTypeId;
    int lineWeight = -1;  // by layer
    double lineTypeScale = 1.0, thickness = 0.0;
    double width = 0.0;  // the constant width of a wide polyline, in drawing units (0: thin)
    AcGiFillType fillType = kAcGiFillNever;
    Adesk::LongPtr selectionMarker = 0;
};

struct AcGiPrimitive {
    enum Kind { kPolyline, kPolygon, kCircle, kArc, kText, kShell, kXline, kRay };
    Kind kind = kPolyline;
    // Vertices (polyline, polygon, shell), the two defining points (xline, ray), the position (text).
    AcGePoint3dArray points;
    AcGePoint3d center;
    double radius = 0.0;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    AcGeVector3d startVector;  // arc: from the centre to the start, length 1
    double sweep = 0.0;        // arc: counter-clockwise about the normal when positive
    AcGiArcType arcType = kAcGiArcSimple;
    std::wstring text;                              // as drawn (control codes replaced unless raw)
    AcGeVector3d direction = AcGeVector3d::kXAxis;  // text baseline, length 1
    double height = 0.0, widthFactor = 1.0, oblique = 0.0;
    std::wstring fontName;
    AcArray<Adesk::Int32> faces;  // shell face list
    AcGiRecordedTraits traits;
    int depth = 0;  // how many draw() calls deep it was emitted (0: the drawable the caller drew)
};

class AcGiRecorder : public AcGiWorldDraw {
public:
    explicit AcGiRecorder(AcGiRegenType regenType = kAcGiStandardDisplay, AcDbDatabase* database = nullptr);
    ~AcGiRecorder() override;
    AcGiRecorder(const AcGiRecorder&) = delete;
    AcGiRecorder& operator=(const AcGiRecorder&) = delete;

    // Draws one drawable (an entity starts from its own properties) and answers its worldDraw result.
    Adesk::Boolean drawTop(AcGiDrawable* drawable);

    const std::vector<AcGiPrimitive>& primitives() const { return m_primitives; }
    void clear() { m_primitives.clear(); }
    void setRegenType(AcGiRegenType type) { m_regenType = type; }
    // Every later primitive call answers true, so drawables stop.
    void setRegenAbort(bool abort) { m_abort = abort; }
    void setDragging(bool dragging) { m_dragging = dragging; }
    const AcGiRecordedTraits& currentTraits() const;
    // The constant width the next primitives are drawn with (wide polylines; the traits have no slot).
    void setWidth(double width);

    // AcGiCommonDraw / AcGiWorldDraw
    AcGiRegenType regenType() const override { return m_regenType; }
    Adesk::Boolean regenAbort() const override { return m_abort; }
    AcGiSubEntityTraits& subEntityTraits() const override;
    AcGiGeometry* rawGeometry() const override;
    Adesk::Boolean isDragging() const override { return m_dragging; }
    AcGiContext* context() override;
    AcGiWorldGeometry& geometry() const override;

private:
    class Traits;
    class Geometry;
    class Context;
    friend class Geometry;

    Adesk::Boolean drawChild(AcGiDrawable* drawable);
    Adesk::Boolean add(AcGiPrimitive prim);

    AcGiRegenType m_regenType;
    bool m_abort = false, m_dragging = false;
    int m_depth = 0;
    std::vector<AcGiPrimitive> m_primitives;
    std::unique_ptr<Traits> m_traits;
    std::unique_ptr<Geometry> m_geometry;
    std::unique_ptr<Context> m_context;
};
