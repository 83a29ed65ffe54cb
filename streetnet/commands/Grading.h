#pragma once
// The grading commands of the road tools: design elevations (K37_JSBG, K37_ZZBG, K37_CXBG, K37_BGBZ), slope
// labels (K37_PDBZ, K37_DLPDBZ) and their adjustment (K37_BGSF, K37_PDSF, K37_ZJBG, K37_JTFX).
#include "db/AcDbObjectId.h"
#include "ge/AcGe.h"

void cmdElevationsAlongGrade();
void cmdConvertElevations();
void cmdQueryElevations();
void cmdLabelElevations();

void cmdLabelSlopes();
void cmdLabelSlopesBetweenElevations();

void cmdScaleElevationLabels();
void cmdScaleSlopeLabels();
void cmdRaiseElevationLabels();
void cmdReverseSlopeArrows();

// One slope label on the current layer: the arrow block at p turned to the direction d, scaled t, and its
// texts (by style, 0 to 7) 0.7t beside the arrow line, reading left to right. Answers the texts, first first.
AcDbObjectIdArray DrawSlopeLabel(const AcGePoint3d& p, AcGeVector3d d, double slope, int decimals, double t, int style,
                                 double length, AcDbObjectId arrowId);

// A slope label along every road of the current space that has elevation labels at both ends, at a third
// of its length, pointing downhill, linked to its two labels.
void LabelSlopesAlongAllRoads(int style, int decimals, double t, AcDbObjectId arrowId);

// The records that tie a slope label to its two elevation labels: each label lists the first text, the
// first text names both labels and the second text.
void LinkSlopeLabel(AcDbObjectId firstLabel, AcDbObjectId secondLabel, const AcDbObjectIdArray& texts);
