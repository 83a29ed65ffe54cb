#pragma once
// Section lines of a region: laid parallel to a direction or across an axis, each with its label "断面-%d"
// and a row of "dmbg" sample blocks in one group; the region's section list and labels in its records.
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"

class CTfQyDmDict;

// The block "dmbg" from Sys\dmbg.dwg (the message when it is missing); null then.
AcDbObjectId ImportSectionBlock();
// The region at a point the user gives inside it ("\n指定区内一点:"), with its sections record; false after
// "\n没有包含该点的区域:" when no region holds the point, silently when the region has no sections.
bool PickSectionedRegion(AcDbObjectId& region, CTfQyDmDict& record);
// The line's ends, its label anchor and reading angle (its direction, turned by π where it would read upside
// down: the anchor is then the start); 0 when it is no LINE.
int SectionReading(AcDbObjectId line, AcGePoint3d& start, AcGePoint3d& end, AcGePoint3d& anchor, double& angle);
// The label "断面-%d" (height 2.0) at the anchor, kept in the line's labels record; null when not added.
AcDbObjectId LabelSection(AcDbObjectId line, int number, AcGePoint3d anchor, double angle);

// Sections across the region along the direction, from the base point on, stepping by step × spacing until
// a line meets the outline in no or an odd number of points; one LINE per pair of crossings sorted along
// the line.
void MakeRaySections(AcDbObjectId region, AcGePoint3d base, AcGeVector3d direction, AcGeVector3d step, double spacing,
                     AcDbObjectIdArray& ids);
// Sections across the region normal to the axis (a lightweight polyline) from the base point's station on,
// stepping by the signed step while the station stays on the axis; their stations in parallel.
void MakeAxisSections(AcDbObjectId region, AcDbObjectId axis, AcGePoint3d base, double step, AcDbObjectIdArray& ids,
                      AcGeDoubleArray& stations);
// The label and the sample blocks of one section: the design elevation of a sample is zAxis less the cross
// slope of its side times its distance from the section's middle ("%0.2f"; "0.0" for a base-line layout);
// the label id also alone.
void DressSection(AcDbObjectId line, int number, double sampling, double leftSlope, double rightSlope, double zAxis,
                  bool baseLine, AcDbObjectId block, AcDbObjectIdArray& ids, AcDbObjectId& label);
// Erases the region's sections (their lines, the blocks standing on them, their labels) and empties the list.
void RemoveOldSections(AcDbObjectId region);
// The entries that still open as LINEs, in their order.
void DropDeadSections(AcDbObjectIdArray& ids);
void RewriteSectionList(AcDbObjectId region, const AcDbObjectIdArray& ids);
int AxisElevationAt(AcDbObjectId line, AcGePoint3d middle, AcDbObjectId axis, double start, double end, double& zAxis);

// The most samples a section layout may place over its region.
const int kMaxSectionSamples = 1000000;

void cmdLaySections();       // K37_BDMX
void cmdAddSection();        // K37_TJDM
void cmdRenumberSections();  // K37_DMCP
