#pragma once
// Natural or design elevations of corner elevation blocks, section markers and square-grid corner points
// by one of eight methods: the spot-height surface, one height, a raise, three kinds of design plane, a
// surface through four points, or typed point by point.
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"

struct ElevationMethod {
    enum {
        kSpotHeights = 0,
        kUniform = 1,
        kRaise = 2,
        kOnePointSlopes = 3,
        kTwoPointsSlope = 4,
        kThreePoints = 5,
        kFourPoints = 6,
        kTyped = 7
    };
    int method = kSpotHeights;
    bool natural = false;  // the target: natural elevations, else design ones
    double uniform = 0, raise = 0;
    double angle1 = 0, slope1 = 0, angle2 = 90, slope2 = 0;  // degrees, percent downhill
    AcGePoint3d points[4];
};

// Each worker answers 1 when every object got its value, 0 when the method could not run (no spot
// heights, no usable plane, too few samples) or the typing was cancelled; what was done stays.
// Corner elevation blocks: the target attribute and "高差", "%0.2f".
int DefineCornerBlockElevations(const AcDbObjectIdArray& blocks, const ElevationMethod& method);
// Section markers: CTfJdDict1, the attribute "自然高程" / "设计高程" and their linked texts.
int DefineSectionMarkerElevations(const AcDbObjectIdArray& markers, const ElevationMethod& method);
// Square-grid corner POINTs: CTfJdDict1 and their linked label texts.
int DefineCornerPointElevations(const AcDbObjectIdArray& points, const ElevationMethod& method);
// The corner POINTs on (土方, 土方区标高点) whose CTfJdDict names the region number.
void CollectRegionCornerPoints(int number, AcDbObjectIdArray& ids);
// The design plane z = kx·x + ky·y + c written into the corner elevation blocks of the region.
void ApplyRegionDesignPlane(int number, double kx, double ky, double c);
