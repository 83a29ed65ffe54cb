#pragma once
// The spot heights of a layer: every POINT entity on it (selected from the whole drawing), as the
// terrain commands read them.
#include "ge/AcGe.h"
#include "sys/CString.h"

// The positions of the spot heights on the layer in selection order, with the least and greatest
// elevation; false (nothing else said) with fewer than 3.
bool CollectSpotHeights(const CString& layerName, AcGePoint3dArray& spots, double& minimum, double& maximum);
