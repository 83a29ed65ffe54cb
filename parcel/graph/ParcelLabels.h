#pragma once
// Parcel labels: block references of an indicator style whose attributes are the parcel's indicators.
#include "base/settings/OptbookRecords.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/AfxColl.h"
#include "sys/CString.h"

// "Sys\customer\地块\指标样式\<style>.dwg" below the installation root.
CString IndicatorStylePath(const CString& style);
// The names of the style drawings (".DWG" files of the styles folder, without their extension).
void IndicatorStyleNames(CStringArray& names);
// The style's block, read in from its drawing when the drawing has none of that name; null when the
// drawing cannot be read.
AcDbObjectId BringInIndicatorStyle(const CString& style);

// The tags and values a parcel created for the land-use code gets: the code as parcel code; the land use
// and the default indicators only for entries of the attribute list (the indicators only when the code
// has a default record).
void CreationIndicators(const CString& code, CStringArray& tags, CStringArray& values);
// The tags and values of a label placed for the code: the eight default indicators (empty without a
// default record), then the parcel code and the land use.
void GetDefaultIndicators(const CString& code, CStringArray& tags, CStringArray& values);

// A label of the block at the point with uniform scale and rotation, its attributes filled by tag, moved
// to the label layer; null when it could not be made.
AcDbObjectId InsertParcelLabel(AcDbObjectId blockId, const AcGePoint3d& point, double scale, double rotation,
                               const CStringArray& tags, const CStringArray& values);
// The old label's records (its parcel graph, sheet copy and statistics row) and the back-links to it, all
// pointing at the new label instead.
void HandOverLabelRecords(AcDbObjectId oldLabel, AcDbObjectId newLabel);
// The area in hectares as the labels show it: area / 10 000 with two decimals.
CString HectareText(double area);
// The label's area attribute and that of its indicator-table block and sheet copy, from its record.
void UpdateParcelArea(AcDbObjectId labelId);
