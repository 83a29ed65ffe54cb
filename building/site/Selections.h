#pragma once
// The selections of the commands: of the whole drawing without prompting, and the interactive one.
#include "db/AcDbObjectId.h"
#include "sys/CString.h"

// Every entity of the DXF type (any type when null) on the layer (any layer when empty), in creation order.
void SelectWholeDrawing(const ACHAR* dxfType, const CString& layerName, AcDbObjectIdArray& ids);
// The user's selection in mode ":$" with the prompt and "选择错误,请重新选择!", filtered to the DXF type; on
// failure or cancel "\n选择实体错误!" and false.
bool SelectWithPrompt(const ACHAR* prompt, const ACHAR* dxfType, AcDbObjectIdArray& ids);
