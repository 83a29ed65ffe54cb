#pragma once
// The selections of the parcel commands: the host's selection with the command's prompt and
// "选择错误,请重新选择!", filtered by DXF names (a comma list) and a layer.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"

enum class Picked { kSome, kNone, kCancelled };

// The user's selection; with takeAllWhenEmpty an empty selection takes every such entity on the layer.
Picked SelectParcelObjects(const ACHAR* prompt, const ACHAR* dxfNames, const CString& layer, bool takeAllWhenEmpty,
                           AcDbObjectIdArray& ids);
// Every entity of the drawing of the DXF names on the layer (every layer when it is empty).
void AllOnLayer(const ACHAR* dxfNames, const CString& layer, AcDbObjectIdArray& ids);

// A point of the user coordinate system in world coordinates.
AcGePoint3d UserToWorld(const double pt[3]);
