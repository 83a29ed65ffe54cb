#pragma once
// AsdkModusDimEntity ("VX_MODUSDIM"): the construction note. A leader runs from a point on the object to the
// elbow; from there one horizontal line per text line, stacked 2h apart (h = text height × scale), each with
// a VOText. The lines are kept as one content string joined by the separator, which is not filed.
#include "db/AcDbEntity.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"
#include "sys/AfxColl.h"
#include "sys/CString.h"
#include "tool/ToolExport.h"

#include <string>

class AcGiWorldDraw;
class AcGiViewportDraw;

class TOOL_EXPORT AsdkModusDimEntity : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AsdkModusDimEntity);
    static const Adesk::UInt32 kCurrentVersionNumber;

    AsdkModusDimEntity();
    // Copies every field and the separator; the copy starts without pieces.
    AsdkModusDimEntity(const AsdkModusDimEntity& other);
    AsdkModusDimEntity& operator=(const AsdkModusDimEntity& other);
    ~AsdkModusDimEntity() override;

    // The points alone: the text point is not recomputed.
    void setFirstPt(const AcGePoint3d& pt);
    void setSecondPt(const AcGePoint3d& pt);
    void setThirdPt(const AcGePoint3d& pt);
    AcGePoint3d getFirstPt();
    AcGePoint3d getSecondPt();
    AcGePoint3d getThirdPt();
    short getDimType();
    // Keeps the text point's offset from its reference X (second point for type 1, third for type 0).
    void setDimType(short type);
    AcDbObjectId getStyleId();
    void setStyleId(AcDbObjectId style);
    double getTextHeight() const;
    void setTextHeight(double height);
    double getScale() const;
    void setScale(double scale);
    short getTextColorIndex() const;
    void setTextColorIndex(short colour);
    CString getFg();
    CString getContent();
    void setContents(const CStringArray& lines);
    void getContents(CStringArray& lines) const;
    void ResetTextPoint();
    void ResetTextPointY();
    // Read access for the tools and tests.
    AcGePoint3d getTextPoint() const;

    AcArray<void*> AcGiFiler(AcGiWorldDraw* mode) const;

    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;
    void viewportDraw(AcGiViewportDraw* mode) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus getClassID(CLSID* pClsid) const override;
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                     const AcGeMatrix3d& viewXform, AcArray<AcGePoint3d>& snapPoints,
                                     AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus getGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

private:
    int lineCount() const;
    double unit() const { return m_textHeight * m_scale; }
    double referenceX(short type) const;
    // The Y of the first (top) text line's text point.
    double textPointY() const;

    double m_scale = 1.0;
    AcGePoint3d m_textPoint;
    AcGePoint3d m_first;
    AcGePoint3d m_second;
    AcGePoint3d m_third;
    short m_dimType = 0;
    AcDbObjectId m_style;
    double m_textHeight = 3.0;
    std::wstring m_content;
    short m_textColorIndex = 7;
    CString m_separator = L"?qel?";
    AcArray<void*> m_pieces;
};
