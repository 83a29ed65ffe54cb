#pragma once
// The hatch: pattern (name, type, angle, scale, spacing), style, plane (normal and elevation), boundary loops
// and their associated objects. A loop is a polyline loop (vertices and bulges) or a list of edges (lines,
// circular and elliptical arcs, splines) in the hatch's plane. Pattern lines, evaluation and boundary tracing
// are the geometry part of the host (see AcDbHatch::evaluateHatch).
#include "db/AcDbEntity.h"
#include "db/geometry/AcDbHatchPatterns.h"
#include "ge/AcGePoint.h"

#include <string>
#include <vector>

// One edge of an edge loop, in the hatch's plane.
struct AcDbHatchEdge {
    enum Type { kLine = 1, kCirArc = 2, kEllArc = 3, kSpline = 4 };
    Type type = kLine;
    // Line: start and end. Arc: centre, radius, start and end angles, counter-clockwise flag.
    // Elliptical arc: centre, major axis end (relative to the centre), minor/major ratio, angles, flag.
    AcGePoint2d start, end;
    AcGePoint2d center;
    AcGeVector2d majorAxis;
    double radius = 0.0;
    double ratio = 1.0;
    double startAngle = 0.0, endAngle = 0.0;
    bool ccw = true;
    // Spline: degree, flags, knots, control points, weights (empty when not rational), fit data.
    int degree = 3;
    bool rational = false, periodic = false;
    AcGeDoubleArray knots;
    AcGePoint2dArray controlPoints;
    AcGeDoubleArray weights;
    AcGePoint2dArray fitPoints;
    AcGeVector2d startTangent, endTangent;
    bool operator==(const AcDbHatchEdge& o) const;
};

class AcDbHatch : public AcDbEntity {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbHatch* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    enum HatchPatternType { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
    enum HatchStyle { kNormal = 0, kOuter = 1, kIgnore = 2 };
    enum HatchLoopType {
        kDefault = 0,
        kExternal = 1,
        kPolyline = 2,
        kDerived = 4,
        kTextbox = 8,
        kOutermost = 0x10,
        kNotClosed = 0x20,
        kSelfIntersecting = 0x40,
        kTextIsland = 0x80,
        kDuplicate = 0x100
    };
    enum HatchEdgeType { kLine = 1, kCirArc = 2, kEllArc = 3, kSpline = 4 };
    AcDbHatch();
    ~AcDbHatch() override;

    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    double elevation() const;
    Acad::ErrorStatus setElevation(double elevation);
    HatchPatternType patternType() const;
    const ACHAR* patternName() const;
    // The predefined names the host knows (and user-defined and custom patterns by name) are kept; an
    // empty name is refused.
    Acad::ErrorStatus setPattern(HatchPatternType patType, const ACHAR* patName);
    double patternAngle() const;
    Acad::ErrorStatus setPatternAngle(double angle);
    double patternScale() const;
    Acad::ErrorStatus setPatternScale(double scale);
    double patternSpace() const;
    Acad::ErrorStatus setPatternSpace(double space);
    bool patternDouble() const;
    Acad::ErrorStatus setPatternDouble(bool isDouble);
    // The pattern's lines (angle in radians, base point, offset to the next line, dashes), at the hatch's
    // angle and scale: for a predefined or custom pattern those a file gave, else the named pattern's
    // (acdbHatchPatternLines, taken when the pattern is set or a hatch without lines is read); they follow
    // later changes of angle and scale. A user-defined pattern's come from its angle, spacing and crossing.
    int numPatternDefinitions() const;
    Acad::ErrorStatus getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY, double& offsetX,
                                             double& offsetY, AcGeDoubleArray& dashes) const;
    bool isSolidFill() const;
    HatchStyle hatchStyle() const;
    Acad::ErrorStatus setHatchStyle(HatchStyle style);
    bool associative() const;
    Acad::ErrorStatus setAssociative(bool isAssociative);

    int numLoops() const;
    Adesk::Int32 loopTypeAt(int loopIndex) const;
    // A polyline loop from vertices and bulges (bulges may be fewer than vertices: the rest are 0).
    Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                 const AcGeDoubleArray& bulges);
    Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const std::vector<AcDbHatchEdge>& edges);
    // A loop from closed boundary objects: a closed lightweight or 2D polyline, a circle or a full ellipse give
    // their geometry (the loop remembers them when the hatch is associative). Several ids must be open curves
    // (lines, arcs, open polylines) that join end to end, either way round, into exactly one closed loop,
    // stored as a polyline loop (a hatch lying flat only: eNotApplicable otherwise). Anything else is refused.
    Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const AcDbObjectIdArray& dbObjIds);
    Acad::ErrorStatus insertLoopAt(int loopIndex, Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                   const AcGeDoubleArray& bulges);
    Acad::ErrorStatus removeLoopAt(int loopIndex);
    Acad::ErrorStatus getLoopAt(int loopIndex, Adesk::Int32& loopType, AcGePoint2dArray& vertices,
                                AcGeDoubleArray& bulges) const;
    Acad::ErrorStatus getLoopAt(int loopIndex, Adesk::Int32& loopType, std::vector<AcDbHatchEdge>& edges) const;
    Acad::ErrorStatus getAssocObjIdsAt(int loopIndex, AcDbObjectIdArray& dbObjIds) const;
    Acad::ErrorStatus getAssocObjIds(AcDbObjectIdArray& dbObjIds) const;
    Acad::ErrorStatus setAssocObjIdsAt(int loopIndex, const AcDbObjectIdArray& dbObjIds);
    Acad::ErrorStatus removeAssocObjIds();
    // Seed points of the islands detection (kept and filed).
    int numSeedPoints() const { return m_seeds.length(); }
    const AcGePoint2dArray& seedPoints() const { return m_seeds; }
    Acad::ErrorStatus setSeedPoints(const AcGePoint2dArray& seeds);

    // Associativity (db/geometry/AcDbHatchAssociativity.cpp): as a persistent reactor of its boundary
    // objects, an associative hatch rebuilds the loops that run along a changed object; a loop whose
    // objects no longer close keeps its geometry and loses the association.
    void modified(const AcDbObject* dbObj) override;
    // An erased boundary object leaves every loop's associations; with none left the hatch is no longer
    // associative. The loops keep their geometry.
    void erased(const AcDbObject* dbObj, Adesk::Boolean erasing = true) override;

    // Checks that the hatch can be drawn: at least one loop, every loop closed and of finite coordinates.
    Acad::ErrorStatus evaluateHatch(bool underEstimateNumLines = false);
    // The area enclosed by the loops (outer loops minus islands by the even-odd rule of the host's style).
    Acad::ErrorStatus getArea(double& area) const;

    Adesk::Boolean isPlanar() const override { return true; }
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    void subList() const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

    struct Loop {
        Adesk::Int32 type = kDefault;
        AcGePoint2dArray vertices;  // polyline loops
        AcGeDoubleArray bulges;
        std::vector<AcDbHatchEdge> edges;  // edge loops
        AcDbObjectIdArray assocIds;
    };
    // Host-internal: the loops as stored.
    const std::vector<Loop>& loops() const { return m_loops; }

private:
    Acad::ErrorStatus appendJoinedLoop(Adesk::Int32 loopType, const AcDbObjectIdArray& dbObjIds);
    bool validIndex(int i) const { return i >= 0 && i < int(m_loops.size()); }
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_elevation = 0.0;
    Adesk::Int16 m_patternType = kPreDefined;
    std::wstring m_patternName = L"SOLID";
    double m_patternAngle = 0.0;
    double m_patternScale = 1.0;
    double m_patternSpace = 1.0;
    bool m_patternDouble = false;
    using PatternLine = AcDbHatchPatternLine;
    std::vector<PatternLine> patternLines() const;
    void fillMissingPatternLines();
    std::vector<PatternLine> m_patternLines;  // predefined and custom patterns
    Adesk::Int16 m_style = kNormal;
    bool m_associative = false;
    std::vector<Loop> m_loops;
    AcGePoint2dArray m_seeds;
};
