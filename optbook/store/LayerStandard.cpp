/*
 * Reads blank-separated name lists from two ini files and applies layer names to the working
 * drawing. The list functions differ only in section and file and share ReadItemList; the layer
 * records behind the names come from GetLayerParam. The drawing functions work directly on the
 * layer table and close the table and each record they open.
 */
#include "optbook/store/LayerStandard.h"

#include "base/string/StringUtils.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "optbook/module/OptbookModule.h"
#include "sys/Profile.h"

namespace {

CString LayerStandardPath()
{
    CString root;
    GetModuleRoot(root);
    return root + _T("Sys\\LayerConfig.ini");
}

CString SheetCategoryPath()
{
    CString root;
    GetSoftPath(root);
    return root + _T("出图设置.ini");
}

// "ITEM" of the section split at blanks; at most 255 characters are read.
void ReadItemList(const CString& section, const CString& path, CStringArray& parts)
{
    ACHAR buffer[256] = {0};
    GetPrivateProfileString(section, _T("ITEM"), _T(""), buffer, 256, path);
    JxString(buffer, _T(" "), parts);
}

}  // namespace

void GetLayerGroups(CStringArray& groups) { ReadItemList(_T("系统"), LayerStandardPath(), groups); }

void GetLayerKeys(CString group, CStringArray& keys) { ReadItemList(group, LayerStandardPath(), keys); }

void ReadLayerGroup(CString group, CStringArray& keys, CArray<LayerParam, LayerParam&>& params)
{
    // The loop starts behind the keys the caller passed in, so params gains records only for keys
    // from this index on.
    const int first = static_cast<int>(keys.GetSize());
    GetLayerKeys(group, keys);
    for (int i = first; i < keys.GetSize(); ++i) {
        LayerParam param;
        GetLayerParam(group, keys[i], param);
        params.Add(param);
    }
}

void ReadSheetItems(CString category, CStringArray& items) { ReadItemList(category, SheetCategoryPath(), items); }

void GetCategoryLayerName(CString category, CString item, CString& layerName)
{
    LayerParam param;
    GetLayerParam(category, item, param);
    layerName = param.layerName;
}

void RenameDrawingLayer(CString oldName, CString newName, const AcCmColor& color)
{
    AcDbLayerTable* pTable = nullptr;
    if (acdbHostApplicationServices()->workingDatabase()->getLayerTable(pTable, AcDb::kForRead) != Acad::eOk) return;
    AcDbLayerTableRecord* pLayer = nullptr;
    const bool found = pTable->getAt(oldName, pLayer, AcDb::kForWrite) == Acad::eOk;
    // The layer record stays open without its table, so the table can close before the result is
    // tested and both paths leave it closed.
    pTable->close();
    if (!found) return;
    pLayer->setName(newName);
    pLayer->setColor(color);
    pLayer->close();
}

int ShowOnlyLayers(const CStringArray& names)
{
    if (names.GetSize() == 0) return 0;
    AcDbLayerTable* pTable = nullptr;
    if (acdbHostApplicationServices()->workingDatabase()->getLayerTable(pTable, AcDb::kForWrite) != Acad::eOk) return 0;
    AcDbLayerTableIterator* pIter = nullptr;
    // The two flags start the iterator at the beginning and skip erased layers.
    pTable->newIterator(pIter, true, true);
    for (; pIter && !pIter->done(); pIter->step()) {
        AcDbLayerTableRecord* pLayer = nullptr;
        // A layer that cannot be opened keeps its state, and the loop goes on with the next one.
        if (pIter->getRecord(pLayer, AcDb::kForWrite) != Acad::eOk) continue;
        const ACHAR* name = nullptr;
        pLayer->getName(name);
        // With the list holding only "A", layer "A" gets setIsOff(false) and layer "B" gets
        // setIsOff(true).
        pLayer->setIsOff(!IsInStringArray(names, name));
        pLayer->close();
    }
    // newIterator allocates the iterator for the caller, so it has to be deleted here.
    delete pIter;
    return pTable->close();
}

int IsInStringArray(const CStringArray& names, CString text)
{
    for (int i = 0; i < names.GetSize(); ++i)
        if (names[i] == text) return 1;
    return 0;
}
