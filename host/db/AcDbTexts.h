#pragma once
// Texts: the single-line text, its attribute definition and attribute forms, and the multiline text.
// Single-line text: the position is the start of the baseline; for every alignment but left/baseline the
// alignment point is what the user placed and adjustAlignment (or closing the text in a database) moves the
// position to match it, measured with the host's text metrics model (gi/hostonly/AcGiTextMetrics.h).
#include "db/AcDbEntity.h"
#include "ge/AcGePoint.h"

#include <string>

enum AcDbTextHorzMode { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
enum AcDbTextVertMode { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };
namespace AcDb {
using ::AcDbTextHorzMode;
using ::AcDbTextVertMode;
using ::kTextLeft;
using ::kTextCenter;
using ::kTextRight;
using ::kTextAlign;
using ::kTextMid;
using ::kTextFit;
using ::kTextBase;
using ::kTextBottom;
using ::kTextVertMid;
using ::kTextTop;
}  // namespace AcDb

// The setters are virtual so a derived text class can keep the values in its own fields.
class AcDbText : public AcDbEntity {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbText* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDbText();
    AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style = AcDbObjectId::kNull,
             double height = 0.0, double rotation = 0.0);
    ~AcDbText() override;

    virtual AcGePoint3d position() const;
    virtual Acad::ErrorStatus setPosition(const AcGePoint3d& pt);
    virtual AcGePoint3d alignmentPoint() const;
    virtual Acad::ErrorStatus setAlignmentPoint(const AcGePoint3d& pt);
    bool isDefaultAlignment() const { return m_horzMode == kTextLeft && m_vertMode == kTextBase; }
    // A copy the caller frees (free/acutDelString).
    virtual ACHAR* textString() const;
    const ACHAR* textStringConst() const
    {
        assertReadEnabled();
        return m_text.c_str();
    }
    virtual Acad::ErrorStatus setTextString(const ACHAR* text);
    virtual double height() const;
    virtual Acad::ErrorStatus setHeight(double height);
    virtual double rotation() const;
    virtual Acad::ErrorStatus setRotation(double rotation);
    virtual double widthFactor() const;
    virtual Acad::ErrorStatus setWidthFactor(double factor);
    virtual double oblique() const;
    virtual Acad::ErrorStatus setOblique(double angle);
    virtual AcDbObjectId textStyle() const;
    virtual Acad::ErrorStatus setTextStyle(AcDbObjectId style);
    virtual AcDbTextHorzMode horizontalMode() const;
    virtual Acad::ErrorStatus setHorizontalMode(AcDbTextHorzMode mode);
    virtual AcDbTextVertMode verticalMode() const;
    virtual Acad::ErrorStatus setVerticalMode(AcDbTextVertMode mode);
    double thickness() const;
    Acad::ErrorStatus setThickness(double t);
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);
    // Text generation flags: 2 mirrored in X (backwards), 4 mirrored in Y (upside down).
    bool isMirroredInX() const;
    Acad::ErrorStatus mirrorInX(bool mirror);
    bool isMirroredInY() const;
    Acad::ErrorStatus mirrorInY(bool mirror);
    // Recomputes the position from the alignment point (the database gives the style's width factor).
    virtual Acad::ErrorStatus adjustAlignment(const AcDbDatabase* pDb = nullptr);
    // The width of the text on its baseline (the metrics model's advance sum).
    double textWidth() const;

    Adesk::Boolean isPlanar() const override { return true; }
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    void subList() const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    // The text level's filing without the trailing subclass the attribute forms replace.
    Acad::ErrorStatus textDxfOut(AcDbDxfFiler* filer, bool withVerticalMode) const;
    Acad::ErrorStatus textDxfIn(AcDbDxfFiler* filer, bool withVerticalMode);
    // The box of the text in its own frame: baseline start at the origin, x along the text.
    void localBox(double& x0, double& y0, double& x1, double& y1) const;
    AcGeMatrix3d textFrame() const;

    AcGePoint3d m_position;
    AcGePoint3d m_alignment;
    std::wstring m_text;
    double m_height = 0.0;
    double m_rotation = 0.0;
    double m_widthFactor = 1.0;
    double m_oblique = 0.0;
    AcDbObjectId m_style;
    Adesk::Int16 m_generation = 0;
    Adesk::Int16 m_horzMode = kTextLeft;
    Adesk::Int16 m_vertMode = kTextBase;
    double m_thickness = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};

struct resbuf;
namespace hostdb::text {
// What an attribute definition and an attribute both keep and file: the tag, the flags and the field length.
struct AttributeFields {
    enum Flag : Adesk::Int16 { kInvisible = 1, kConstant = 2, kVerify = 4, kPreset = 8 };
    std::wstring tag;
    Adesk::Int16 flags = 0;
    Adesk::Int16 fieldLength = 0;

    bool has(Flag flag) const { return (flags & flag) != 0; }
    void set(Flag flag, bool value) { flags = Adesk::Int16(value ? (flags | flag) : (flags & ~flag)); }
    void dwgOut(AcDbDwgFiler* filer) const;
    void dwgIn(AcDbDwgFiler* filer);
    // The tag, flags, field length and the text's vertical mode (74), which these forms carry here.
    void dxfOut(AcDbDxfFiler* filer, Adesk::Int16 vertMode) const;
    // Takes the item if it is one of those.
    void dxfIn(const resbuf& rb, Adesk::Int16& vertMode);
};
}  // namespace hostdb::text

// An attribute definition of a block: tag, prompt, default text (the text string), flags and field length.
class AcDbAttributeDefinition : public AcDbText {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbAttributeDefinition* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDbAttributeDefinition();
    AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag, const ACHAR* prompt,
                            AcDbObjectId style = AcDbObjectId::kNull);
    ~AcDbAttributeDefinition() override;

    ACHAR* prompt() const;
    Acad::ErrorStatus setPrompt(const ACHAR* prompt);
    ACHAR* tag() const;
    const ACHAR* tagConst() const
    {
        assertReadEnabled();
        return m_attr.tag.c_str();
    }
    Acad::ErrorStatus setTag(const ACHAR* tag);
    Adesk::Boolean isInvisible() const;
    Acad::ErrorStatus setInvisible(Adesk::Boolean value);
    Adesk::Boolean isConstant() const;
    Acad::ErrorStatus setConstant(Adesk::Boolean value);
    Adesk::Boolean isVerifiable() const;
    Acad::ErrorStatus setVerifiable(Adesk::Boolean value);
    Adesk::Boolean isPreset() const;
    Acad::ErrorStatus setPreset(Adesk::Boolean value);
    Adesk::UInt16 fieldLength() const;
    Acad::ErrorStatus setFieldLength(Adesk::UInt16 length);

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    std::wstring m_prompt;
    hostdb::text::AttributeFields m_attr;
};

// An attribute of a block reference, owned by it.
class AcDbAttribute : public AcDbText {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbAttribute* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDbAttribute();
    AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                  AcDbObjectId style = AcDbObjectId::kNull);
    ~AcDbAttribute() override;

    ACHAR* tag() const;
    const ACHAR* tagConst() const
    {
        assertReadEnabled();
        return m_attr.tag.c_str();
    }
    Acad::ErrorStatus setTag(const ACHAR* tag);
    Adesk::Boolean isInvisible() const;
    Acad::ErrorStatus setInvisible(Adesk::Boolean value);
    Adesk::Boolean isConstant() const;
    Adesk::Boolean isVerifiable() const;
    Adesk::Boolean isPreset() const;
    Adesk::UInt16 fieldLength() const;
    Acad::ErrorStatus setFieldLength(Adesk::UInt16 length);
    // Takes the definition's text properties, tag and flags, placed by the block transform.
    Acad::ErrorStatus setAttributeFromBlock(const AcDbAttributeDefinition* attdef, const AcGeMatrix3d& blkXform);
    Acad::ErrorStatus setAttributeFromBlock(const AcGeMatrix3d& blkXform);

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    hostdb::text::AttributeFields m_attr;
};

// Multiline text: insertion point, contents (with the format codes of the text), character height, reference
// width, attachment, direction and line spacing.
class AcDbMText : public AcDbEntity {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbMText* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    enum AttachmentPoint {
        kTopLeft = 1,
        kTopCenter = 2,
        kTopRight = 3,
        kMiddleLeft = 4,
        kMiddleCenter = 5,
        kMiddleRight = 6,
        kBottomLeft = 7,
        kBottomCenter = 8,
        kBottomRight = 9
    };
    enum FlowDirection { kLtoR = 1, kRtoL = 2, kTtoB = 3, kBtoT = 4, kByStyle = 5 };
    AcDbMText();
    ~AcDbMText() override;

    AcGePoint3d location() const;
    Acad::ErrorStatus setLocation(const AcGePoint3d& pt);
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);
    AcGeVector3d direction() const;
    Acad::ErrorStatus setDirection(const AcGeVector3d& dir);
    double rotation() const;
    Acad::ErrorStatus setRotation(double angle);
    double width() const;
    Acad::ErrorStatus setWidth(double width);
    double textHeight() const;
    Acad::ErrorStatus setTextHeight(double height);
    AttachmentPoint attachment() const;
    Acad::ErrorStatus setAttachment(AttachmentPoint attachment);
    FlowDirection flowDirection() const;
    Acad::ErrorStatus setFlowDirection(FlowDirection dir);
    AcDbObjectId textStyle() const;
    Acad::ErrorStatus setTextStyle(AcDbObjectId style);
    // A copy the caller frees.
    ACHAR* contents() const;
    const ACHAR* contentsConst() const
    {
        assertReadEnabled();
        return m_contents.c_str();
    }
    Acad::ErrorStatus setContents(const ACHAR* text);
    // The contents without format codes, one string per line.
    std::wstring text() const;
    double lineSpacingFactor() const;
    Acad::ErrorStatus setLineSpacingFactor(double factor);
    // Size of the laid-out text from the metrics model.
    double actualHeight() const;
    double actualWidth() const;

    Adesk::Boolean isPlanar() const override { return true; }
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    void subList() const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    // One single-line text per line.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    void lines(std::vector<std::wstring>& out) const;
    AcGePoint3d m_location;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    AcGeVector3d m_direction = AcGeVector3d::kXAxis;
    double m_width = 0.0;
    double m_height = 2.5;
    Adesk::Int16 m_attachment = kTopLeft;
    Adesk::Int16 m_flow = kLtoR;
    AcDbObjectId m_style;
    std::wstring m_contents;
    double m_lineSpacing = 1.0;
};
