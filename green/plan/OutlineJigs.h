#pragma once
// Forest outlines drawn by moving the mouse: a vertex falls every step along the mouse path, and a click
// closes the outline back to its start with the same pattern. Scallops bulge all to one side of the path;
// the toothed outline adds a small pointed tooth to the right of every step.
#include "db/AcDbObjectId.h"
#include "ed/AcEdJig.h"

class AcDbPolyline;

// True when the triangle of the outline's first vertex, its middle (by length) and its last vertex winds
// clockwise, or when no winding can be told.
bool IsPathClockwise(AcDbPolyline* outline);

class ScallopOutlineJig : public AcEdJig {
public:
    ScallopOutlineJig(const AcGePoint3d& start, double step);
    ~ScallopOutlineJig() override;
    ScallopOutlineJig(const ScallopOutlineJig&) = delete;
    ScallopOutlineJig& operator=(const ScallopOutlineJig&) = delete;

    // On acceptance the closed outline is appended to the current space; on cancel nothing is.
    void run();

    DragStatus sampler() override;
    Adesk::Boolean update() override;
    AcDbEntity* entity() const override;

protected:
    // The vertices from the outline's end back towards its start, whole steps only.
    virtual void CloseBack();
    virtual UserInputControls InputControls() const;

    AcGePoint3d m_last;
    double m_step;
    AcDbPolyline* m_outline = nullptr;
};

class ToothOutlineJig : public ScallopOutlineJig {
public:
    ToothOutlineJig(const AcGePoint3d& start, double step);

    Adesk::Boolean update() override;

    const double m_arcAngle;
    const double m_arcBulge;

protected:
    void CloseBack() override;
    UserInputControls InputControls() const override;

private:
    // Tooth base, tip, second base and the step's end from q to next.
    void AppendToothStep(const AcGePoint3d& q, const AcGePoint3d& next);
};
