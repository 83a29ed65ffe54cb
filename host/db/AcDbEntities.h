#pragma once
// Every standard entity class of the host.
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDimensions.h"
#include "db/AcDbHatch.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbRegion.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbTexts.h"
