#pragma once
// VOText ("VX_TEXT"): the masked single-line text. It keeps every text property in its own fields (the host
// text level underneath is neither set nor filed), aligns on nine points from the measured width, draws the
// markup "^1".."^4" (symbols), "^L..^L" (lowered), "^U..^U" (raised) and "^C..^C" (circled), and can lay a solid
// mask in the background colour behind itself. It owns its text and a hidden shadow text that follows
// transformations so that the rotation of a mirrored text comes out right.
#include "db/AcDbTexts.h"
#include "ge/AcArray.h"
#include "sys/AfxColl.h"
#include "sys/CString.h"
#include "tool/ToolExport.h"

#include <string>

class AcGiViewportDraw;
class AcGiWorldDraw;
class AcDbExtents;

class TOOL_EXPORT VOText : public AcDbText {
public:
    ACRX_DECLARE_MEMBERS(VOText);

    VOText();
    VOText(const VOText& other);
    VOText& operator=(const VOText& other);
    ~VOText() override;

    // Every value but the scale; the alignment point, text, style, height and rotation also go to the shadow.
    void set(AcGePoint3d alignment, const ACHAR* text, double rotation, int mode, double height, AcDbObjectId style,
             int screenBack);

    Acad::ErrorStatus setTextString(const ACHAR* text) override;
    // A new copy the caller releases (free).
    ACHAR* textString() const override;
    Acad::ErrorStatus setRotation(double rotation) override;
    double rotation() const override;
    Acad::ErrorStatus setHeight(double height) override;
    Acad::ErrorStatus height(double& height);
    Acad::ErrorStatus setPosition(const AcGePoint3d& pt) override;
    Acad::ErrorStatus setAlignmentPoint(const AcGePoint3d& pt) override;
    Acad::ErrorStatus getAlignmentPoint(AcGePoint3d& pt);
    // The start of the baseline worked out from the alignment point with the height alone (no scale).
    AcGePoint3d position() const override;
    Acad::ErrorStatus setAllMode(const short& mode);
    Acad::ErrorStatus allMode(short& mode);
    Acad::ErrorStatus setTextStyle(const AcDbObjectId& style);
    Acad::ErrorStatus textstyle(AcDbObjectId& style);
    Acad::ErrorStatus setScreenBack(const int& screenBack);
    Acad::ErrorStatus getScreenBack(int& screenBack);
    void setScale(double scale);
    double getScale() const;
    Acad::ErrorStatus get_GeomExtents(AcDbExtents& extents) const;

    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus getClassID(CLSID* pClsid) const override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                     const AcGeMatrix3d& viewXform, AcArray<AcGePoint3d>& snapPoints,
                                     AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus getGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

    // The shadow text (owned; read only).
    const AcDbText* shadowText() const { return m_pShadow; }

private:
    // The builder: with a context each piece is drawn and released, without one (explode) it is appended.
    int AcGiFiler(AcGiWorldDraw* mode, AcArray<void*>& pieces) const;
    Acad::ErrorStatus DrawFun(AcGiWorldDraw* mode, AcGiViewportDraw* vd);
    // The start of the baseline and the total width at the text size h.
    AcGePoint3d baselineStart(double h, double& total) const;

    AcGePoint3d m_alignment;
    std::wstring m_text;
    double m_rotation = 0.0;
    AcDbObjectId m_style;
    double m_height = 0.0;
    short m_allMode = 0;
    AcDbText* m_pShadow = nullptr;
    int m_screenBack = 0;
    double m_scale = 1.0;
};

// Splits the text at its markup into pieces with their widths at the size, and the total width.
TOOL_EXPORT void SplitMarkupText(AcDbObjectId style, const CString& text, double size, CStringArray& pieces,
                                 AcGeDoubleArray& widths, double& total);
// 0 for a piece that begins with "^L", 1 for "^U", 2 for "^C", -1 for three characters or fewer or anything else.
TOOL_EXPORT int GetMarkupKind(const CString& piece);
// The width of the raw text (no markup or control codes interpreted) in the style at the size.
TOOL_EXPORT void MeasureTextWidth(AcDbObjectId style, double& width, double size, const CString& text);
