#pragma once
// Drags a standard frame's outer border (length × width in drawing units) by its lower-left corner; "Z"
// puts the corner at the origin.
#include "db/AcDbObjectId.h"
#include "ed/AcEdJig.h"
#include "ge/AcGePoint.h"

class AcDbPolyline;

class FrameBorderJig : public AcEdJig {
public:
    FrameBorderJig(double length, double width);
    ~FrameBorderJig() override;

    // Builds, drags and appends the border; borderId stays null when the user cancels.
    void doIt();
    DragStatus sampler() override;
    Adesk::Boolean update() override;
    AcDbEntity* entity() const override;

    AcDbObjectId borderId;
    AcGePoint3d position;
    double length;
    double width;
    AcDbPolyline* border;
};
