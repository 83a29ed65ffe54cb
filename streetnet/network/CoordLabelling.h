#pragma once
// Making coordinate labels: the drag jig that places one label with the mouse, and the labelling of every road
// junction (and, when asked, every inner vertex) of the current space in one pass. Both take the settings as
// plain values.
#include "streetnet/StreetnetExport.h"
#include "ed/AcEdJig.h"
#include "ge/AcGePoint.h"

class VOZph_Coord;

// The label settings handed from the settings dialog through the command.
struct CoordLabelSettings {
    int separator = 2;
    double height = 3.0;
    int letters = 0;
    int decimals = 3;
    int cross = 0;
    int unitConversion = 0;
    int autoUpdate = 0;
    int fixedAngleOn = 0;
    double fixedAngle = 0.0;  // radians
    int coordSystem = 0;
    double baseAngle = 0.0;  // radians
};

class STREETNET_EXPORT CoordLabelJig : public AcEdJig {
public:
    CoordLabelJig(int separator, AcGePoint3d point, AcGePoint3d textPos, double height, int letters, int decimals,
                  int cross, int unitConversion, int autoUpdate, int fixedAngleOn, double fixedAngle, int coordSystem,
                  double baseAngle);
    ~CoordLabelJig() override;
    CoordLabelJig(const CoordLabelJig&) = delete;
    CoordLabelJig& operator=(const CoordLabelJig&) = delete;

    // Drags the text position of a new label and adds the label to the current space when the drag ends
    // normally; answers the appended flag.
    bool makeCoord();
    bool appended() const { return m_appended; }

    DragStatus sampler() override;
    Adesk::Boolean update() override;
    AcDbEntity* entity() const override;

private:
    CoordLabelSettings m_settings;
    double m_baseDegrees;
    AcGePoint3d m_point;
    AcGePoint3d m_textPos;
    bool m_appended = false;
    VOZph_Coord* m_pLabel = nullptr;
};

// Labels the points where two or more roads of the current space end and, with includeVertices, the inner
// vertices of their centre paths; each text lies (h + 19.5)·√2 from its point along beta + 45°.
STREETNET_EXPORT void LabelCoordinatesAlongRoad(int separator, double height, int letters, int decimals, int cross,
                                                int unitConversion, int autoUpdate, int coordSystem, double beta,
                                                int includeVertices);
