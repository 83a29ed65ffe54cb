/*
 * Adds a plug-in's command table to the host on the init message and takes it out again on unload,
 * and walks the current space for a callback.
 */
#include "base/test/BaseTestPlugin.h"

#include <string>

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"

AcRx::AppRetCode RunTestPlugin(AcRx::AppMsgCode msg, void* appId, const TestCommand* commands, int count)
{
    for (int i = 0; i < count; ++i) {
        // The global name is the local one with an underscore in front: K37_TREAD is also
        // _K37_TREAD. Removal goes by this name, so both messages must build it alike.
        std::wstring global = std::wstring(L"_") + commands[i].name;
        if (msg == AcRx::kInitAppMsg)
            acedRegCmds->addCommand(L"ASDKKESTRA", global.c_str(), commands[i].name,
                                    ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, commands[i].handler);
        else if (msg == AcRx::kUnloadAppMsg)
            acedRegCmds->removeCmd(L"ASDKKESTRA", global.c_str());
    }
    if (msg == AcRx::kInitAppMsg) acrxUnlockApplication(appId);
    return AcRx::kRetOK;
}

void ForEachInCurrentSpace(void (*fn)(AcDbEntity*))
{
    AcDbBlockTableRecord* pSpace = nullptr;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (acdbOpenObject(pSpace, db->currentSpaceId(), AcDb::kForRead) != Acad::eOk) return;
    AcDbBlockTableRecordIterator* pIter = nullptr;
    pSpace->newIterator(pIter);
    for (; !pIter->done(); pIter->step()) {
        AcDbEntity* pEnt = nullptr;
        // An entity that cannot be opened is skipped and the walk goes on. The others are closed
        // here after fn returns, so fn must neither close nor keep the pointer.
        if (pIter->getEntity(pEnt, AcDb::kForRead) != Acad::eOk) continue;
        fn(pEnt);
        pEnt->close();
    }
    delete pIter;
    pSpace->close();
}
