#pragma once
// The values of the generation dialog as its edit boxes hold them (texts converted when applied: a leading
// number, else 0), in the dialog's declaration order, and what they do to a building. The dialog drives
// one of these; tests drive it without a window.
#include "sys/Tchar.h"
#include "sys/CString.h"

class DistBuilding;

struct BuildingValues {
    CString bldType = _T("住宅");
    CString shadowAngle = _T("135");
    CString shadowHeight = _T("0.2");
    int showHatch = 1;
    int showLayer = 1;
    int showShadow = 1;
    int showSubLine = 0;
    CString lineWidth = _T("0.8");
    CString floorCount = _T("6");
    CString floorElevation = _T("0.0");
    CString offsetDist = _T("1.6");
    CString sunDist = _T("1.2");
    CString textHeight = _T("2.5");
    CString wallHeight = _T("1.0");
    CString floorHeight = _T("3.0");
    int pendingAction = -1;  // the last button's action code, -1 before the first
    Adesk::UInt16 shadowColor = 8;
    Adesk::UInt16 hatchColor = 2;
    int metreForm = 1;  // the three length fields are shown in metres

    // Floor height, base elevation and parapet height into the drawing's unit, once per change of unit.
    void SyncLengthUnits(bool millimetres);
    // Whether every number can be taken: lengths, angle and factor finite, the floor count within what the
    // building keeps (0 to 65535); each refused field is named on the command line.
    bool Readable() const;
    // Every value in the order the building takes them, then the scale.
    void ApplyTo(DistBuilding* pBuilding, double scale) const;
    // The building's values in its own units ("%0.2f", floors "%d"); the unit form stays.
    void ReadFrom(const DistBuilding* pBuilding);
};

// The types offered by the type combos.
extern const wchar_t* const kBuildingTypes[11];
