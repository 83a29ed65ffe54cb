#pragma once
// The hatches of a parcel: made over its boundary and islands on the fill layer, chosen by land use, mixed
// use or an attribute value from its label, and restyled in place.
#include "db/AcDbObjectId.h"
#include "parcel/core/HatchRules.h"

// A "SOLID" hatch of the style's solid colour (angle 0, scale 1) or a pattern hatch of its pattern, colour,
// angle (degrees in the style) and scale, one associative loop per id, on the fill layer; null when none
// could be made.
AcDbObjectId MakeSolidFill(const ParcelFillStyle& style, const AcDbObjectIdArray& loopIds);
AcDbObjectId MakePatternFill(const ParcelFillStyle& style, const AcDbObjectIdArray& loopIds);
// Appends one default loop per island to the hatch (associative, the islands its persistent reactors).
void AppendIslandLoops(AcDbObjectId hatchId, const AcDbObjectIdArray& islandIds);

// The fill style of the parcel the label describes (land use, mixed use or attribute value, by the fill
// options of g_Optbook); the style's colours stay at their defaults and its texts empty when no rule fits.
ParcelFillStyle ChooseParcelFill(AcDbObjectId labelId);
// Restyles the parcel's existing hatches from its label; nothing is made or erased.
void ApplyParcelFill(AcDbObjectId labelId);
