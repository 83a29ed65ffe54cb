/*
 * Moves entities to the top or bottom of model space's draw order and regenerates the drawing to
 * show the result. The layer form gathers ids and passes them to the id form, which changes the
 * table and closes it before the regen command runs.
 */
#include "base/dict/DrawOrder.h"

#include "base/select/Selection.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSortentsTable.h"
#include "ed/acedads.h"

namespace {

// The draw-order table of model space, open for write (made and bound when missing); null on failure.
AcDbSortentsTable* GetSortentsTable()
{
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    AcDbSortentsTable* pTable = nullptr;
    if (!pDb || acdbGetSortentsTable(pDb->modelSpaceId(), pTable, AcDb::kForWrite) != Acad::eOk) return nullptr;
    return pTable;
}

}  // namespace

void dist_layer_order(AcDbObjectIdArray ids, int toTop)
{
    AcDbSortentsTable* pTable = GetSortentsTable();
    if (!pTable) return;
    // An empty list leaves the order alone but still regenerates; the layer form returns without
    // doing so when it finds no entities.
    if (ids.length() > 0) {
        if (toTop)
            pTable->moveToTop(ids);
        else
            pTable->moveToBottom(ids);
    }
    pTable->close();

    acedRestoreStatusBar();
    // The current SORTENTS is kept here because it is raised for the regen. acedCommandS returns
    // after the command has run, so the old value can be put back directly afterwards.
    int sortents = 0;
    CAD_GetVarInt(_T("SORTENTS"), sortents);
    CAD_SetvarInt(_T("SORTENTS"), 127);
    acedCommandS(RTSTR, _T("regen"), RTNONE);
    CAD_SetvarInt(_T("SORTENTS"), sortents);
}

void dist_layer_order(CString layerName, int toTop)
{
    AcDbObjectIdArray ids;
    collectLayerEntities(layerName, ids);
    if (ids.length() > 0) dist_layer_order(ids, toTop);
}
