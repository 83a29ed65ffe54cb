#pragma once
// AsdkTmDimEntity ("VX_TMDIM"): the title under a drawing or a detail: the title text, an optional scale text
// to its right and a thick underline, doubled by a thin line for type 0. The type and the text colour are not
// filed: a title read from a drawing has type 0 and colour 7.
#include "db/AcDbEntity.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"
#include "tool/ToolExport.h"

#include <string>

class AcGiWorldDraw;
class AcGiViewportDraw;

class TOOL_EXPORT AsdkTmDimEntity : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AsdkTmDimEntity);
    static const Adesk::UInt32 kCurrentVersionNumber;

    AsdkTmDimEntity();
    // Copies every field; the copy starts without pieces.
    AsdkTmDimEntity(const AsdkTmDimEntity& other);
    AsdkTmDimEntity& operator=(const AsdkTmDimEntity& other);
    ~AsdkTmDimEntity() override;

    // These store and then place the scale text beside the title.
    void setScale(double scale);
    void setTextHeight(double height);
    void setScaleTextHeight(double height);
    void setPosition(AcGePoint3d position);
    void setContent(CString title);
    // These only store.
    void setScaleContent(CString text);
    void setXs(double factor);
    void setShowScale(int show);
    void setDimType(short type);
    void setTextColorIndex(short colour);
    void setStyleId(AcDbObjectId style);
    void setScaleStyleId(AcDbObjectId style);

    double getScale() const;
    double getTextHeight() const;
    double getScaleTextHeight() const;
    double getXS() const;
    AcGePoint3d getPosition() const;
    CString getContent() const;
    CString getScaleContent() const;
    int getShowScale() const;
    short getDimType();
    short getTextColorIndex();
    AcDbObjectId getStyleId() const;
    AcDbObjectId getScaleStyleId() const;
    // Read access for the tools and tests.
    AcGePoint3d getScalePosition() const;

    // The scale text goes half a scale-text height right of the title's extents.
    void ResetTextPosition();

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
    double m_scale = 1.0;
    AcDbObjectId m_style;
    AcDbObjectId m_scaleStyle;
    double m_xs = 0.2;
    std::wstring m_title;
    std::wstring m_scaleText;
    double m_textHeight = 1.0;
    double m_scaleTextHeight = 1.0;
    AcGePoint3d m_position;
    AcGePoint3d m_scalePosition;
    int m_showScale = 1;
    short m_dimType = 0;
    short m_textColorIndex = 7;
    AcArray<void*> m_pieces;
};
