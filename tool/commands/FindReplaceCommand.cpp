/*
 * Collects the texts selected before the command started, clears that selection, and hands the ids
 * to a modal find and replace dialog.
 */
#include "tool/commands/FindReplaceCommand.h"

#include "base/select/Selection.h"
#include "ed/AcApDocManager.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "tool/module/ToolModule.h"
#include "tool/ui/CzthDlg.h"

void cmdFindReplace()
{
    AcDbObjectIdArray picked;
    resbuf* filter = acutBuildList(RTDXF0, kFindTextTypes, 0);
    ads_name ss;
    if (acedSSGet(L"I", nullptr, nullptr, filter, ss) == RTNORM) {
        SSToIds(ss, picked);
        acedSSFree(ss);
    }
    acutRelRb(filter);
    acedSSSetFirst(nullptr, nullptr);
    acDocManager->pushResourceHandle(toolmodule::Instance());
    {
        // The inner block destroys the dialog before its module's resource handle is popped.
        CCzthDlg dlg;
        dlg.m_targets = picked;
        dlg.DoModal();
    }
    acDocManager->popResourceHandle();
}
