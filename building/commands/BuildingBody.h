#pragma once
// The 3D building body with window openings: the outline grown by 0.333 and extruded by its thickness, a
// box cut out of it along every window (a lightweight polyline on the window layer: start to end, twice
// its first width across, from its elevation up by its thickness) and a 0.04-thick pane in each opening.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"

class AcDbRegion;

// The body over the outline on the layer; false (the id null) when none could be made.
bool BuildBuildingBody(AcDbObjectId outlineId, AcDbObjectId& bodyId, const CString& layer);
// A box of length L along d about M, half width s across, from z0 up by H; null when none could be made.
AcDbObjectId BuildSegmentBox(const AcGePoint3d& mid, double length, double halfWidth, double z0, double height,
                             const AcGeVector3d& dir);
// The opening (half width = the window's first width) and the pane of a window.
bool BuildWindowOpening(AcDbObjectId windowId, AcDbObjectId& openingId);
bool BuildWindowGlass(AcDbObjectId windowId, AcDbObjectId& paneId, double halfWidth);
// Each window's opening cut from the body, in order, and its pane put in, both on the layer (openings
// colour 256, panes 6); windows that give no opening are skipped.
void CutWindows(AcDbObjectId bodyId, const AcDbObjectIdArray& windows, const CString& layer);
// The tools cut from the body in order; the tools emptied by their cut are erased. The number cut.
int SubtractSolids(AcDbObjectId bodyId, const AcDbObjectIdArray& toolIds);
// A new solid extruded from the region by the height, colour 4, in the current space; null on failure.
AcDbObjectId ExtrudeRegion(const AcDbRegion* region, double height);
// The layers of exactly these names switched on or off.
void SwitchLayersOn(const AcArray<CString>& names);
void SwitchLayersOff(const AcArray<CString>& names);
bool NameInList(const AcArray<CString>& names, const CString& name);
