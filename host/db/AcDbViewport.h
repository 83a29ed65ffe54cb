#pragma once
// A paper-space viewport: a rectangle of a layout (centre, width, height in paper units) through which model
// space is seen around a view centre at a scale (paper units per model unit: height / view height). The
// host draws its outline only; what it shows of model space is the renderer's business.
#include "db/AcDbEntity.h"
#include "ge/AcGePoint.h"

class AcDbViewport : public AcDbEntity {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbViewport* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDbViewport();
    ~AcDbViewport() override;

    AcGePoint3d centerPoint() const;
    Acad::ErrorStatus setCenterPoint(const AcGePoint3d& pt);
    double width() const;
    Acad::ErrorStatus setWidth(double w);
    double height() const;
    Acad::ErrorStatus setHeight(double h);
    // The model-space point at the viewport's centre (in view coordinates) and the view's target.
    AcGePoint2d viewCenter() const;
    Acad::ErrorStatus setViewCenter(const AcGePoint2d& pt);
    AcGePoint3d viewTarget() const;
    Acad::ErrorStatus setViewTarget(const AcGePoint3d& pt);
    AcGeVector3d viewDirection() const;
    Acad::ErrorStatus setViewDirection(const AcGeVector3d& dir);
    // The model-space height the viewport shows.
    double viewHeight() const;
    Acad::ErrorStatus setViewHeight(double h);
    double customScale() const;
    // Refused unless positive; the view height follows (height / scale).
    Acad::ErrorStatus setCustomScale(double scale);

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    struct Fields;
    AcGePoint3d m_center;
    double m_width = 0.0;
    double m_height = 0.0;
    AcGePoint2d m_viewCenter;
    AcGePoint3d m_viewTarget;
    AcGeVector3d m_viewDirection = AcGeVector3d::kZAxis;
    double m_viewHeight = 1.0;
};
