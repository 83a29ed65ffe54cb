/*
 * Turns a line's derivative into its normal's angle, then folds that angle and lays a label's tick
 * and text along it.
 */
#include "vertical/core/ChainageLabel.h"

#include <cmath>

double NormalAngle(const AcGeVector3d& derivative)
{
    double a = std::atan2(derivative.x, -derivative.y);
    if (a < 0) a += 2 * M_PI;
    return a;
}

ChainageLabelPlace PlaceChainageLabel(const AcGePoint3d& at, double normalAngle, int placement, double tickLength)
{
    double a = normalAngle;
    // A normal of 3π/2 becomes 5π/2, then π/2.
    if (a > M_PI && a < 2 * M_PI) a += M_PI;
    if (a > 2 * M_PI) a -= 2 * M_PI;
    const bool rightSide = a > 0 && a < M_PI / 2;
    const AcGeVector3d u(std::cos(a), std::sin(a), 0);
    ChainageLabelPlace place;
    // The text never runs into the left half plane.
    place.rotation = a > M_PI / 2 ? a + M_PI : a;
    if (placement == 0) {
        place.tickFrom = at - u * (tickLength / 2);
        place.tickTo = at + u * (tickLength / 2);
        place.textAt = at;
        place.horizontal = 1;
        place.vertical = 1;
    } else {
        place.tickFrom = at;
        place.tickTo = at + u * tickLength;
        place.textAt = place.tickTo;
        // At 45° the text reads outward and starts at the tick's end; at 135° it is turned to 315°
        // and reads inward, so it must end there.
        place.horizontal = rightSide ? 0 : 2;
        place.vertical = 2;
    }
    return place;
}
