#pragma once
// Every symbol table and record.
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbTableRecords.h"
