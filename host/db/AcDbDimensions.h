#pragma once
// Dimensions (data: the defining points, text, style and per-dimension overrides; their drawing block is
// made by whoever draws them) and the leader.
#include "db/AcDbCurve.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint.h"

#include <map>
#include <string>

// Common part: dimension style, text override ("" = the measurement, "<>" stands for it), text position,
// rotations, the drawing block and the overrides of dimension variables (by their DXF group codes).
class AcDbDimension : public AcDbEntity {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbDimension* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    ~AcDbDimension() override;

    AcDbObjectId dimensionStyle() const;
    Acad::ErrorStatus setDimensionStyle(AcDbObjectId style);
    ACHAR* dimensionText() const;
    Acad::ErrorStatus setDimensionText(const ACHAR* text);
    AcGePoint3d textPosition() const;
    Acad::ErrorStatus setTextPosition(const AcGePoint3d& pt);
    bool isUsingDefaultTextPosition() const;
    Acad::ErrorStatus useDefaultTextPosition();
    Acad::ErrorStatus useSetTextPosition();
    double textRotation() const;
    Acad::ErrorStatus setTextRotation(double angle);
    double horizontalRotation() const;
    Acad::ErrorStatus setHorizontalRotation(double angle);
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);
    double elevation() const;
    AcDbObjectId dimBlockId() const;
    Acad::ErrorStatus setDimBlockId(AcDbObjectId id);
    // The measured value (length or angle in radians) from the defining points.
    virtual Acad::ErrorStatus measurement(double& value) = 0;
    // Rebuilds the drawing block from the points, the style and the overrides (the dimension engine). A
    // dimension in no database keeps no block: it draws and explodes into freshly built parts.
    Acad::ErrorStatus recomputeDimensionBlock(bool forceUpdate = true);

    // Per-dimension overrides of the style's variables.
    double dimscale() const;
    Acad::ErrorStatus setDimscale(double v);
    double dimtxt() const;
    Acad::ErrorStatus setDimtxt(double v);
    double dimasz() const;
    Acad::ErrorStatus setDimasz(double v);
    int dimdec() const;
    Acad::ErrorStatus setDimdec(int v);
    int dimtdec() const;
    Acad::ErrorStatus setDimtdec(int v);
    ACHAR* dimpost() const;
    Acad::ErrorStatus setDimpost(const ACHAR* v);
    // Suppression of the first and the second extension line.
    bool dimse1() const;
    Acad::ErrorStatus setDimse1(bool v);
    bool dimse2() const;
    Acad::ErrorStatus setDimse2(bool v);
    double dimexe() const;
    double dimexo() const;
    double dimgap() const;
    int dimadec() const;
    int dimtad() const;
    double dimlfac() const;
    // Host-internal: the overrides by group code (the style's value applies where none is set).
    struct Override {
        double real = 0.0;
        int integer = 0;
        std::wstring text;
    };
    const std::map<int, Override>& overrides() const { return m_overrides; }
    void setOverride(int code, const Override& value);

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    // The drawing block's entities when it has any, otherwise the parts the engine builds; the caller owns them.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    // A copy (clone, deep clone) closed in a database takes a drawing block of its own.
    Acad::ErrorStatus subClose() override;

    // The dimension variables in force: each override, else the style's value, else the default style's.
    struct Vars {
        double scale = 1.0, asz = 2.5, txt = 2.5, exe = 1.25, exo = 0.625, gap = 0.625, lfac = 1.0;
        int dec = 2, adec = 0, tad = 1;
        bool se1 = false, se2 = false;
        Adesk::UInt16 clrd = 0, clre = 0, clrt = 0;
        AcDbObjectId txsty;
        std::wstring post;
    };

protected:
    AcDbDimension();
    Vars vars() const;
    // The engine's parts for this kind of dimension (lines, arrows, texts); none for kinds it does not draw.
    virtual void makeParts(const Vars& vars, AcDbVoidPtrArray& parts) const;
    // The measured text: the override with "<>" standing for the measurement formatted by the variables.
    std::wstring measuredText(const Vars& vars, double value, bool angular) const;
    // The dimension type code of the exchange format (0 rotated, 1 aligned, 2 angular, 3 diameter,
    // 4 radius, 5 three-point angular, 6 ordinate).
    virtual Adesk::Int16 dimTypeCode() const = 0;
    // The defining points every subclass moves with transformBy.
    void transformCommon(const AcGeMatrix3d& xform);
    double overrideReal(int code, double dflt) const;
    int overrideInt(int code, int dflt) const;

    AcGePoint3d m_defPoint;  // group 10: the dimension line point of linear dimensions, centre of radial ones
    AcGePoint3d m_textPosition;
    Adesk::Int16 m_flags = 0;  // type code plus 32 (block used by this dimension only) and 128 (user text position)
    std::wstring m_text;
    double m_textRotation = 0.0;
    double m_horizRotation = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    AcDbObjectId m_style;
    AcDbObjectId m_block;
    std::map<int, Override> m_overrides;

private:
    // Replaces the block a copy came with by a copy of its entities, moved by what moved the copy meanwhile.
    Acad::ErrorStatus takeOwnBlock();
    // Not filed: set by reading a copy's fields, cleared once the copy has its own block.
    bool m_blockInherited = false;
    AcGeMatrix3d m_inheritedXform;
};

class AcDbAlignedDimension : public AcDbDimension {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbAlignedDimension* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDbAlignedDimension();
    AcDbAlignedDimension(const AcGePoint3d& xLine1Point, const AcGePoint3d& xLine2Point,
                         const AcGePoint3d& dimLinePoint, const ACHAR* dimText = nullptr,
                         AcDbObjectId dimStyle = AcDbObjectId::kNull);
    ~AcDbAlignedDimension() override;

    AcGePoint3d xLine1Point() const;
    Acad::ErrorStatus setXLine1Point(const AcGePoint3d& pt);
    AcGePoint3d xLine2Point() const;
    Acad::ErrorStatus setXLine2Point(const AcGePoint3d& pt);
    AcGePoint3d dimLinePoint() const;
    Acad::ErrorStatus setDimLinePoint(const AcGePoint3d& pt);
    double oblique() const;
    Acad::ErrorStatus setOblique(double angle);
    Acad::ErrorStatus measurement(double& value) override;

    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    void makeParts(const Vars& vars, AcDbVoidPtrArray& parts) const override;
    Adesk::Int16 dimTypeCode() const override { return 1; }
    struct Fields;
    AcGePoint3d m_xLine1;
    AcGePoint3d m_xLine2;
    double m_oblique = 0.0;
    double m_rotation = 0.0;  // used by the rotated form
};

// A linear dimension measured along a direction (rotation from the x axis).
class AcDbRotatedDimension : public AcDbAlignedDimension {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbRotatedDimension* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDbRotatedDimension();
    AcDbRotatedDimension(double rotation, const AcGePoint3d& xLine1Point, const AcGePoint3d& xLine2Point,
                         const AcGePoint3d& dimLinePoint, const ACHAR* dimText = nullptr,
                         AcDbObjectId dimStyle = AcDbObjectId::kNull);
    ~AcDbRotatedDimension() override;

    double rotation() const;
    Acad::ErrorStatus setRotation(double angle);
    Acad::ErrorStatus measurement(double& value) override;

    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Int16 dimTypeCode() const override { return 0; }
};

// Radius (and, below, diameter) dimensions: centre, chord point on the circle, leader length.
class AcDbRadialDimension : public AcDbDimension {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbRadialDimension* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDbRadialDimension();
    AcDbRadialDimension(const AcGePoint3d& center, const AcGePoint3d& chordPoint, double leaderLength,
                        const ACHAR* dimText = nullptr, AcDbObjectId dimStyle = AcDbObjectId::kNull);
    ~AcDbRadialDimension() override;

    AcGePoint3d center() const;
    Acad::ErrorStatus setCenter(const AcGePoint3d& pt);
    AcGePoint3d chordPoint() const;
    Acad::ErrorStatus setChordPoint(const AcGePoint3d& pt);
    double leaderLength() const;
    Acad::ErrorStatus setLeaderLength(double length);
    Acad::ErrorStatus measurement(double& value) override;

    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    struct Fields;
    void makeParts(const Vars& vars, AcDbVoidPtrArray& parts) const override;
    Adesk::Int16 dimTypeCode() const override { return 4; }
    AcGePoint3d m_chord;
    double m_leaderLength = 0.0;
};

// Diameter: the two chord points at the ends of the diameter (group 10 the far one, 15 the near one).
class AcDbDiametricDimension : public AcDbDimension {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbDiametricDimension* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDbDiametricDimension();
    AcDbDiametricDimension(const AcGePoint3d& chordPoint, const AcGePoint3d& farChordPoint, double leaderLength,
                           const ACHAR* dimText = nullptr, AcDbObjectId dimStyle = AcDbObjectId::kNull);
    ~AcDbDiametricDimension() override;

    AcGePoint3d chordPoint() const;
    Acad::ErrorStatus setChordPoint(const AcGePoint3d& pt);
    AcGePoint3d farChordPoint() const;
    Acad::ErrorStatus setFarChordPoint(const AcGePoint3d& pt);
    double leaderLength() const;
    Acad::ErrorStatus setLeaderLength(double length);
    Acad::ErrorStatus measurement(double& value) override;

    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    struct Fields;
    void makeParts(const Vars& vars, AcDbVoidPtrArray& parts) const override;
    Adesk::Int16 dimTypeCode() const override { return 3; }
    AcGePoint3d m_chord;
    double m_leaderLength = 0.0;
};

// Angle between the lines from the centre (vertex) to the two extension-line points; the arc passes through
// the arc point.
class AcDb3PointAngularDimension : public AcDbDimension {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDb3PointAngularDimension* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDb3PointAngularDimension();
    AcDb3PointAngularDimension(const AcGePoint3d& centerPoint, const AcGePoint3d& xLine1Point,
                               const AcGePoint3d& xLine2Point, const AcGePoint3d& arcPoint,
                               const ACHAR* dimText = nullptr, AcDbObjectId dimStyle = AcDbObjectId::kNull);
    ~AcDb3PointAngularDimension() override;

    AcGePoint3d arcPoint() const;
    Acad::ErrorStatus setArcPoint(const AcGePoint3d& pt);
    AcGePoint3d xLine1Point() const;
    Acad::ErrorStatus setXLine1Point(const AcGePoint3d& pt);
    AcGePoint3d xLine2Point() const;
    Acad::ErrorStatus setXLine2Point(const AcGePoint3d& pt);
    AcGePoint3d centerPoint() const;
    Acad::ErrorStatus setCenterPoint(const AcGePoint3d& pt);
    Acad::ErrorStatus measurement(double& value) override;

    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    struct Fields;
    void makeParts(const Vars& vars, AcDbVoidPtrArray& parts) const override;
    Adesk::Int16 dimTypeCode() const override { return 5; }
    AcGePoint3d m_xLine1;
    AcGePoint3d m_xLine2;
    AcGePoint3d m_center;
};

// Angle between two lines (each given by two points); the arc passes through the arc point.
class AcDb2LineAngularDimension : public AcDbDimension {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDb2LineAngularDimension* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDb2LineAngularDimension();
    AcDb2LineAngularDimension(const AcGePoint3d& xLine1Start, const AcGePoint3d& xLine1End,
                              const AcGePoint3d& xLine2Start, const AcGePoint3d& xLine2End, const AcGePoint3d& arcPoint,
                              const ACHAR* dimText = nullptr, AcDbObjectId dimStyle = AcDbObjectId::kNull);
    ~AcDb2LineAngularDimension() override;

    AcGePoint3d arcPoint() const;
    Acad::ErrorStatus setArcPoint(const AcGePoint3d& pt);
    AcGePoint3d xLine1Start() const;
    AcGePoint3d xLine1End() const;
    AcGePoint3d xLine2Start() const;
    AcGePoint3d xLine2End() const;
    Acad::ErrorStatus setXLine1Start(const AcGePoint3d& pt);
    Acad::ErrorStatus setXLine1End(const AcGePoint3d& pt);
    Acad::ErrorStatus setXLine2Start(const AcGePoint3d& pt);
    Acad::ErrorStatus setXLine2End(const AcGePoint3d& pt);
    Acad::ErrorStatus measurement(double& value) override;

    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    struct Fields;
    Adesk::Int16 dimTypeCode() const override { return 2; }
    AcGePoint3d m_line1Start, m_line1End, m_line2Start, m_arcPoint;  // group 10 is the second line's end
};

// Ordinate: the x or y distance of the defining point from the origin (group 10).
class AcDbOrdinateDimension : public AcDbDimension {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbOrdinateDimension* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDbOrdinateDimension();
    AcDbOrdinateDimension(Adesk::Boolean useXAxis, const AcGePoint3d& definingPoint, const AcGePoint3d& leaderEndPoint,
                          const ACHAR* dimText = nullptr, AcDbObjectId dimStyle = AcDbObjectId::kNull);
    ~AcDbOrdinateDimension() override;

    Adesk::Boolean isUsingXAxis() const;
    Acad::ErrorStatus useXAxis();
    Acad::ErrorStatus useYAxis();
    AcGePoint3d origin() const;
    Acad::ErrorStatus setOrigin(const AcGePoint3d& pt);
    AcGePoint3d definingPoint() const;
    Acad::ErrorStatus setDefiningPoint(const AcGePoint3d& pt);
    AcGePoint3d leaderEndPoint() const;
    Acad::ErrorStatus setLeaderEndPoint(const AcGePoint3d& pt);
    Acad::ErrorStatus measurement(double& value) override;

    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    struct Fields;
    Adesk::Int16 dimTypeCode() const override { return 6; }
    AcGePoint3d m_definingPoint;
    AcGePoint3d m_leaderEnd;
};

// A leader: vertices from the arrow head on, dimension style and scale, an optional annotation (an MText
// or other entity by id) and whether the arrow is drawn.
class AcDbLeader : public AcDbCurve {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbLeader* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDbLeader();
    ~AcDbLeader() override;

    int numVertices() const;
    Adesk::Boolean appendVertex(const AcGePoint3d& pt);
    void removeLastVertex();
    AcGePoint3d firstVertex() const;
    AcGePoint3d lastVertex() const;
    AcGePoint3d vertexAt(int i) const;
    Adesk::Boolean setVertexAt(int i, const AcGePoint3d& pt);
    AcDbObjectId dimensionStyle() const;
    void setDimensionStyle(const AcDbHardPointerId& style);
    double dimscale() const;
    Acad::ErrorStatus setDimscale(double v);
    bool hasArrowHead() const;
    void enableArrowHead();
    void disableArrowHead();
    bool isSplined() const;
    void setToSplineLeader();
    void setToStraightLeader();
    AcDbObjectId annotationObjId() const;
    Acad::ErrorStatus attachAnnotation(const AcDbObjectId& annoId);
    Acad::ErrorStatus detachAnnotation();
    AcGeVector3d normal() const;
    // Moves the last vertex to the annotation's attachment side when an MText is attached.
    Acad::ErrorStatus evaluateLeader();

    Adesk::Boolean isPlanar() const override { return true; }
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    AcGePoint3dArray m_vertices;
    AcDbObjectId m_style;
    AcDbObjectId m_annotation;
    double m_dimscale = 1.0;
    bool m_arrow = true;
    bool m_splined = false;
    double m_textHeight = 0.0;
    double m_textWidth = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    AcGeVector3d m_horizontal = AcGeVector3d::kXAxis;
};
