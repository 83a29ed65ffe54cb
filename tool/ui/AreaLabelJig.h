#pragma once
// Area labels dragged into place: the label entity shows the area text at its point while the jig moves it
// and, once placed, its builder writes that text into the drawing. The entity itself is never registered
// or appended.
#include "db/AcDbEntity.h"
#include "db/AcDbObjectId.h"
#include "ed/AcEdJig.h"
#include "sys/CString.h"
#include "tool/ToolExport.h"

class TOOL_EXPORT AsdkAreaLabelEntity : public AcDbEntity {
public:
    AsdkAreaLabelEntity(double area, double scale, AcDbObjectId style, const AcGePoint3d& point);
    ~AsdkAreaLabelEntity() override;

    // The label's look from the area dialog's settings: the text around the area and its plotted height.
    void setLabel(const CString& prefix, const CString& suffix, int decimals, double height);
    void setPoint(const AcGePoint3d& point) { m_point = point; }
    // Draws the label's text through the context, or appends it to the current space without one.
    void build(AcGiWorldDraw* mode);
    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;

    double m_area, m_scale;
    AcDbObjectId m_style;
    AcGePoint3d m_point;
    CString m_text;
    double m_height = 3.0;
};

class TOOL_EXPORT AsdkAreaLabelJig : public AcEdJig {
public:
    AsdkAreaLabelJig(double area, double scale, AcDbObjectId style);
    ~AsdkAreaLabelJig() override;
    AsdkAreaLabelJig(const AsdkAreaLabelJig&) = delete;
    AsdkAreaLabelJig& operator=(const AsdkAreaLabelJig&) = delete;

    DragStatus sampler() override;
    Adesk::Boolean update() override;
    AcDbEntity* entity() const override;
    // A normal end writes the label into the drawing and sets the flag; any other end discards it.
    DragStatus doIt();

    int m_placed = 0;
    AcGePoint3d m_point;
    CString m_prefix, m_suffix;

private:
    AsdkAreaLabelEntity* m_pLabel = nullptr;
    double m_area, m_scale;
    AcDbObjectId m_style;
};
