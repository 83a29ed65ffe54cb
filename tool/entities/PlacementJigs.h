#pragma once
// The jigs that place annotation objects by dragging: each owns its entity until it is appended (or, for the
// viewport outline, always), moves one point of it with the cursor, and ignores moves under 0.2 units.
#include "db/AcDbEntity.h"
#include "db/AcDbObjectId.h"
#include "ed/AcEdJig.h"
#include "sys/CString.h"
#include "tool/ToolExport.h"

class VOText;
class AsdkTmDimEntity;
class AsdkDczEntity;

// Drags a masked text by its alignment point.
class TOOL_EXPORT AsdkTextJig : public AcEdJig {
public:
    AsdkTextJig(const AcGePoint3d& start, CString text, double rotation, int mode, double height, double scale,
                AcDbObjectId style, int mask);
    ~AsdkTextJig() override;
    AsdkTextJig(const AsdkTextJig&) = delete;
    AsdkTextJig& operator=(const AsdkTextJig&) = delete;

    DragStatus sampler() override;
    Adesk::Boolean update() override;
    AcDbEntity* entity() const override;
    // A normal end appends the text and sets the placed flag; any other end deletes it.
    DragStatus doIt();

    int m_placed = 0;
    AcGePoint3d m_current;

private:
    VOText* m_pText = nullptr;
    AcGePoint3d m_start;
    CString m_content;
    double m_rotation, m_height, m_scale;
    int m_mode, m_mask;
    AcDbObjectId m_style;
};

// Drags a drawing title by its position.
class TOOL_EXPORT AsdkTmDimJig : public AcEdJig {
public:
    AsdkTmDimJig(const AcGePoint3d& start, CString title, CString scaleText, double titleHeight, double scale,
                 double scaleTextHeight, AcDbObjectId titleStyle, AcDbObjectId scaleStyle, int type, int showScale);
    ~AsdkTmDimJig() override;
    AsdkTmDimJig(const AsdkTmDimJig&) = delete;
    AsdkTmDimJig& operator=(const AsdkTmDimJig&) = delete;

    DragStatus sampler() override;
    Adesk::Boolean update() override;
    AcDbEntity* entity() const override;
    DragStatus doIt();

    int m_placed = 0;
    AcGePoint3d m_current;

private:
    AsdkTmDimEntity* m_pTitle = nullptr;
    AcGePoint3d m_start;
    CString m_title, m_scaleText;
    double m_titleHeight, m_scale, m_scaleTextHeight;
    AcDbObjectId m_titleStyle, m_scaleStyle;
    int m_type, m_showScale;
};

// Drags the end point of a symmetry axis from its start point.
class TOOL_EXPORT AsdkDczJig : public AcEdJig {
public:
    AsdkDczJig(const AcGePoint3d& start, double scale);
    ~AsdkDczJig() override;
    AsdkDczJig(const AsdkDczJig&) = delete;
    AsdkDczJig& operator=(const AsdkDczJig&) = delete;

    DragStatus sampler() override;
    Adesk::Boolean update() override;
    AcDbEntity* entity() const override;
    DragStatus doIt();

    int m_placed = 0;
    AcGePoint3d m_end;

private:
    AsdkDczEntity* m_pAxis = nullptr;
    AcGePoint3d m_start;
    double m_scale;
};

// The outline of a paper-space viewport: never registered, appended or filed.
class TOOL_EXPORT AsdkViewportFrameEntity : public AcDbEntity {
public:
    AsdkViewportFrameEntity(const AcGePoint3d& corner, double width, double height, double factor);
    ~AsdkViewportFrameEntity() override;
    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;

    AcGePoint3d m_corner;
    double m_width, m_height, m_factor;
};

// Drags the lower-left corner of a viewport outline; Enter puts it at the origin.
class TOOL_EXPORT AsdkViewportJig : public AcEdJig {
public:
    AsdkViewportJig(double width, double height, double factor);
    ~AsdkViewportJig() override;
    AsdkViewportJig(const AsdkViewportJig&) = delete;
    AsdkViewportJig& operator=(const AsdkViewportJig&) = delete;

    DragStatus sampler() override;
    Adesk::Boolean update() override;
    AcDbEntity* entity() const override;
    DragStatus doIt();

    int m_done = 0;
    AcGePoint3d m_corner;

private:
    AsdkViewportFrameEntity* m_pFrame = nullptr;
    double m_width, m_height, m_factor;
};
