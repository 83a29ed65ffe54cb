// Test plug-in over building's exported walkway class: AISLEWRAP replaces a picked polyline by a walkway
// around it (the walkway width asked, Enter keeping 20), AISLELIST prints every walkway of model space.
#include <memory>

#include "building/entities/AdistAisle.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbProxy.h"
#include "ed/AcEdCommandStack.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "ed/acrx.h"

namespace {

void WrapPolyline()
{
    ads_name picked;
    ads_point at;
    if (acedEntSel(L"\n选择多义线:", picked, at) != RTNORM) return;
    AcDbObjectId id;
    if (acdbGetObjectId(id, picked) != Acad::eOk) return;
    ads_real width = 20.0;
    if (acedGetReal(L"\n廊道宽度<20>:", &width) == RTCAN) return;
    AcDbObjectPointer<AcDbPolyline> path(id, AcDb::kForWrite);
    if (path.openStatus() != Acad::eOk) {
        acutPrintf(L"\n不是多义线");
        return;
    }
    auto aisle = std::make_unique<AdistAisle>();
    aisle->setCurvePtr(static_cast<AcDbPolyline*>(path->clone()));
    aisle->setylWidth(width);
    AcDbObjectPointer<AcDbBlockTableRecord> space(path->ownerId(), AcDb::kForWrite);
    if (space.openStatus() != Acad::eOk || space->appendAcDbEntity(aisle.get()) != Acad::eOk) return;
    aisle.release()->close();
    path->erase();
}

void ListWalkways()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    if (space.openStatus() != Acad::eOk || space->newIterator(it) != Acad::eOk) return;
    for (; !it->done(); it->step()) {
        AcDbEntity* ent = nullptr;
        if (it->getEntity(ent) != Acad::eOk) continue;
        if (const AdistAisle* aisle = AdistAisle::cast(ent)) {
            double w = 0, h = 0;
            aisle->getylWidth(w);
            aisle->gethlWidth(h);
            acutPrintf(L"\nWALKWAY w=%g h=%g verts=%u", w, h, aisle->numVerts());
        } else if (const AcDbProxyEntity* proxy = AcDbProxyEntity::cast(ent)) {
            acutPrintf(L"\nPROXY %ls", proxy->originalClassName());
        }
        ent->close();
    }
    delete it;
}

const struct {
    const wchar_t* global;
    const wchar_t* local;
    AcRxFunctionPtr handler;
} kCommands[] = {{L"_AISLEWRAP", L"AISLEWRAP", WrapPolyline}, {L"_AISLELIST", L"AISLELIST", ListWalkways}};

}  // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    for (const auto& c : kCommands) {
        if (msg == AcRx::kInitAppMsg)
            acedRegCmds->addCommand(L"ASDKKESTRA", c.global, c.local, ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET,
                                    c.handler);
        else if (msg == AcRx::kUnloadAppMsg)
            acedRegCmds->removeCmd(L"ASDKKESTRA", c.global);
    }
    if (msg == AcRx::kInitAppMsg) acrxUnlockApplication(appId);
    return AcRx::kRetOK;
}
