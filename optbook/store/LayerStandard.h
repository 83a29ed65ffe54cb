#pragma once
// Reading the layer standard (Sys\LayerConfig.ini below the module's root) and the sheet categories
// (出图设置.ini in the installation root), and the drawing's layers they name. Every call reads the files
// anew; a missing file or section gives no entries.
#include "base/layer/LayerParam.h"
#include "db/AcCmColor.h"
#include "sys/AfxColl.h"
#include "sys/CString.h"

// The value of "ITEM" in section "系统": the layer groups.
void GetLayerGroups(CStringArray& groups);
// The value of "ITEM" in the group's section: its keys.
void GetLayerKeys(CString group, CStringArray& keys);
// The group's keys, and for each key its record; a key without an eight-field value gives a record with an
// empty key.
void ReadLayerGroup(CString group, CStringArray& keys, CArray<LayerParam, LayerParam&>& params);

// The sheet items of a category: "ITEM" of its section in the sheet-category file.
void ReadSheetItems(CString category, CStringArray& items);
// The configured layer name of the sheet item in the category's layer group; empty without a usable value.
void GetCategoryLayerName(CString category, CString item, CString& layerName);

// Renames the working drawing's layer of the old name and sets its colour; a drawing without that layer is
// left alone, a name the host refuses keeps the old one (the colour is still set).
void RenameDrawingLayer(CString oldName, CString newName, const AcCmColor& color);
// Turns on the listed layers of the working drawing and every other one off (layer 0 and the current one
// too); an empty list changes nothing and answers 0.
int ShowOnlyLayers(const CStringArray& names);
// 1 when an entry equals the text exactly.
int IsInStringArray(const CStringArray& names, CString text);
