#pragma once
// The spot heights of a layer: every POINT entity on it (selected from the whole drawing), as the
// terrain commands read them.
#include "db/AcDbObjectId.h"
#include "ge/AcGe.h"
#include "sys/CString.h"

// The positions of the spot heights on the layer in selection order, with the least and greatest
// elevation; false (nothing else said) with fewer than 3.
bool CollectSpotHeights(const CString& layerName, AcGePoint3dArray& spots, double& minimum, double& maximum);

// A selection with the prompt (and "选择错误,请重新选择!" for a wrong pick) of entities of the types, on the
// layer when one is named; false (ids untouched) for anything but a normal selection.
bool SelectWithPrompt(const ACHAR* prompt, const ACHAR* types, const CString& layerName, AcDbObjectIdArray& ids);
