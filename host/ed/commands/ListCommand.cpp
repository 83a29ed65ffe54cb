// LIST: each selected entity prints what its list() says, in selection order.
#include "db/AcDbEntity.h"
#include "db/AcDbOpen.h"
#include "ed/commands/HostCommand.h"

namespace hosted {

namespace {

void listCommand()
{
    for (const AcDbObjectId& id : selectObjects()) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
        ent->list();
        ent->close();
    }
}

const HostCommand kList(L"LIST", listCommand, ACRX_CMD_USEPICKSET);

}  // namespace

}  // namespace hosted
