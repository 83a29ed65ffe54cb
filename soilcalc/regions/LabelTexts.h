#pragma once
// Volume labels of cells and the restyling of volume and corner elevation texts.
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"

// The value with exactly that many decimals ("%0.nf").
CString FormatFixed(double value, int decimals);
// The fill label above the point and the cut label below it (each only when its volume is not within 1e-6
// of 0), in "方" (unit 0) or "千方"; each text carries CTfTextData with the raw volume. Ids appended.
void WriteVolumeLabels(AcGePoint3d point, double fill, double cut, int unit, int decimals, int number, double height,
                       AcDbObjectIdArray& ids);
// Every TEXT on (土方, 角点标高) / (土方, 土方标注); 1 when one was found.
int CollectCornerTexts(AcDbObjectIdArray& ids);
int CollectVolumeTexts(AcDbObjectIdArray& ids);
void UpdateCornerText(AcDbObjectId text, int show, double height, int decimals);
void UpdateVolumeText(AcDbObjectId text, int show, double height, int decimals, int unit);
