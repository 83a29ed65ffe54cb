#pragma once
// AsdkYcDimEntity ("VX_YCDIM"): the leader note. Leaders run from points on objects to a common elbow, a
// horizontal line runs from the elbow, a text sits above and one below it, and each leader start carries a
// marker (0 arrow, 1 dot, 2 cross, 3 none). Dragging one leader start onto another merges them; with Ctrl
// held the drag adds a leader instead.
#include "db/AcDbEntity.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"
#include "tool/ToolExport.h"

#include <string>

class AcGiWorldDraw;
class AcGiViewportDraw;

class TOOL_EXPORT AsdkYcDimEntity : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AsdkYcDimEntity);
    static const Adesk::UInt32 kCurrentVersionNumber;

    AsdkYcDimEntity();
    // Copies every field; the copy starts without pieces.
    AsdkYcDimEntity(const AsdkYcDimEntity& other);
    AsdkYcDimEntity& operator=(const AsdkYcDimEntity& other);
    ~AsdkYcDimEntity() override;

    // The first leader start, (0,0,0) without leaders.
    AcGePoint3d getFirstPt();
    void setSecondPt(const AcGePoint3d& pt);
    AcGePoint3d getSecondPt();
    void setThirdPt(const AcGePoint3d& pt);
    AcGePoint3d getThirdPt();
    void addOtherPt(const AcGePoint3d& pt);
    void setOtherPts(const AcGePoint3dArray& pts);
    // Drops the last leader start while more than one is left.
    void removeLastPt();
    // Read access for the tools and tests.
    const AcGePoint3dArray& getOtherPts() const;
    AcGePoint3d getTopTextPoint() const;
    AcGePoint3d getBottomTextPoint() const;

    void setXs(double factor);
    double getXs() const;
    void setTextHeight(double height);
    double getTextHeight() const;
    void setScale(double scale);
    double getScale() const;
    void setJtHeight(double size);
    double getJtHeight() const;
    void setJtType(short type);
    short getJtType() const;
    void setDimType(short type);
    short getDimType();
    void setTextColorIndex(short colour);
    short getTextColorIndex() const;
    void setStyleId(AcDbObjectId style);
    AcDbObjectId getStyleId() const;
    void setTopContent(CString text);
    void setBottomContent(CString text);
    CString getTopContent() const;
    CString getBottomContent() const;
    // Both text points at the third point, raised and lowered by d = text height × distance factor × scale.
    void RsetTextPoint();
    void RsetTextPointY();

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
    double textDistance() const { return m_textHeight * m_xs * m_scale; }

    double m_scale = 1.0;
    double m_xs = 0.3;
    double m_jtHeight = 3.0;
    double m_textHeight = 3.0;
    AcGePoint3d m_second;
    AcGePoint3d m_third;
    AcDbObjectId m_style;
    short m_dimType = 0;
    short m_jtType = 0;
    short m_textColorIndex = 7;
    std::wstring m_topText;
    std::wstring m_bottomText;
    AcGePoint3dArray m_otherPts;
    short m_count = 0;
    AcGePoint3d m_topTextPoint;
    AcGePoint3d m_bottomTextPoint;
    AcArray<void*> m_pieces;
};
