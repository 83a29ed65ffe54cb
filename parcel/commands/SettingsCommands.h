#pragma once
// The commands of the parcel configuration: the settings dialog (K37_DKCS), the attribute settings (sxsz),
// the indicator defaults (SETDEF) and the batch attribute editor (K37_SXBJ).
#include "db/AcDbObjectId.h"
#include "sys/AfxColl.h"

void cmdParcelSettings();
void cmdAttributeSettings();
void cmdIndicatorDefaults();
void cmdBatchAttributeEdit();

// The tags of the labels' block definitions, each once in first-met order, then the key tags in front.
void CollectLabelTags(const AcDbObjectIdArray& labels, CStringArray& tags);
