#pragma once
// The polyline jig behind DrawD: straight segments and arcs (continuing the direction, through a second
// point, by included angle, centre or radius), widths, a segment of given length, undo, close and an ortho
// switch of its own, with a rubber-band preview of the segment being drawn. The polyline enters the
// drawing with its first segment and grows segment by segment; a cancel erases it.
#include "base/BaseExport.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbPolylines.h"
#include "ed/AcEdJig.h"
#include "ge/AcGePoint.h"

class BASE_EXPORT AsdkCadPolylineJig : public AcEdJig {
public:
    AsdkCadPolylineJig();
    ~AsdkCadPolylineJig() override;
    AsdkCadPolylineJig(const AsdkCadPolylineJig&) = delete;
    AsdkCadPolylineJig& operator=(const AsdkCadPolylineJig&) = delete;

    DragStatus sampler() override;
    Adesk::Boolean update() override;
    AcDbEntity* entity() const override;

    // The prompt loop; afterwards polylineId() is the drawn polyline (null when nothing was drawn).
    void doIt();
    AcDbObjectId polylineId() const { return m_plineId; }

    // Shared by every use while base is loaded: the widths of the next segment and the ortho switch.
    static double& startWidth();
    static double& endWidth();
    static bool& orthoOn();

private:
    enum class Step { kGoOn, kEnd };
    Step lineAnswer(DragStatus status, const std::wstring& keyword);
    Step arcAnswer(DragStatus status, const std::wstring& keyword);
    void addVertex(const AcGePoint3d& point);
    void askWidths(bool half);
    void askLength();
    void askDirection();
    void askSecondPoint();
    // The arc options by included angle, centre or radius: the bulge, then the end point.
    void askArcBy(const std::wstring& option);
    void undo();
    void close();
    void cancel();
    AcGePoint3d orthoPoint(const AcGePoint3d& cursor) const;
    double continuingBulge(const AcGePoint3d& from, const AcGePoint3d& to) const;

    AcDbPolyline* m_preview = nullptr;
    AcGePoint3d m_cursor, m_segStart, m_second;
    AcDbObjectId m_plineId;
    bool m_arcMode = false, m_secondOn = false;
    AcGeVector3d m_direction;
    double m_bulge = 0.0;
};
