#pragma once
// What the elevation and slope commands share: the layers of the vertical design, selections on them, the
// design surface gathered from the drawing, the elevation label and its blocks.
#include "db/AcDbObjectId.h"
#include "ge/AcGe.h"
#include "sys/CString.h"

// The layer standard's layer name of the entry (empty when the standard lacks it).
CString GradingLayerName(const ACHAR* group, const ACHAR* key);

// Every entity of the drawing of the DXF types on the layer of the entry, in creation order.
AcDbObjectIdArray SelectAllOnLayer(const ACHAR* types, const ACHAR* group, const ACHAR* key);

// The user's selection of those entities with the prompt ("选择错误,请重新选择!" for removing); Enter or any
// answer that is no selection takes all of them. False when the user cancelled.
bool SelectOnLayerOrAll(const ACHAR* prompt, const ACHAR* types, const ACHAR* group, const ACHAR* key,
                        AcDbObjectIdArray& ids);

// The block of that name in the drawing, else brought in from Sys\Customer\竖向\地坪标高.dwg; null when
// neither has it.
AcDbObjectId GradingBlock(const ACHAR* name);

// Elevation labels: references of "室外标高" whose attribute "标高" holds the elevation.
double ElevationLabelSize();
CString ElevationLabelText(double elevation);
// True with the insertion point and the elevation when the reference has an attribute "标高" that starts
// with a number.
bool ReadElevationLabel(AcDbObjectId refId, AcGePoint3d& position, double& elevation);
// One label at the position in the current space (its layer the current one): scale s, the attributes centred
// on their baselines s high, turned by the angle about the position. The id is null when it failed (with the
// message).
void InsertElevationBlock(AcDbObjectId& refId, const AcGePoint3d& position, AcDbObjectId blockId, const CString& text,
                          double s, double angle);

// Appends the design spot heights (POINTs on (土方, 设计地形离散点)) or, where the list then holds fewer than
// three points, only samples every 10 along the design contours (土方, 设计等高线); 1 when the list holds
// three or more. Sampling a contour stops at a sample that cannot be taken; its end is added even to an
// empty list.
int CollectDesignSurfacePoints(AcGePoint3dArray& points);

// Appends the start and end of every road's centre path in the current space, none within pointTolerance of
// one the list holds.
void CollectRoadEndPoints(AcGePoint3dArray& points);

// The design surface of the moment: the elevation labels, then the spot heights or contour samples, as a
// triangulation. Without one (fewer than three points) it answers no elevation.
class DesignSurface {
public:
    DesignSurface();
    ~DesignSurface();
    DesignSurface(const DesignSurface&) = delete;
    DesignSurface& operator=(const DesignSurface&) = delete;

    bool exists() const { return m_points.length() >= 3; }
    // The elevation in the triangle under the point, else estimated from the surface points around it.
    bool elevationAt(const AcGePoint3d& point, double& elevation) const;

private:
    AcGePoint3dArray m_points;
    class CMyTin* m_tin = nullptr;
};
