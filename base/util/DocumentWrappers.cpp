/*
 * Acts on the current document through the host: queues command text, cancels the command line,
 * flushes pending graphics. Each function first looks up the window or document it needs and does
 * without it quietly.
 */
#include "base/util/HostWrappers.h"

#include "db/AcDbDatabase.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEdWinMsg.h"
#include "ed/AcTransactionManager.h"
#include "ed/acedads.h"
#include "win/WinUser.h"

void CAD_SendStringToExecute(CString command, bool)
{
    if (HWND view = adsw_acadDocWnd()) SetFocus(view);
    AcApDocument* pDoc = acDocManager ? acDocManager->curDocument() : nullptr;
    if (!pDoc) return;
    // Trimming before the line end is added turns "LINE \n" into "LINE\n", not two ends.
    command.TrimRight();
    command += _T("\n");
    acDocManager->sendStringToExecute(pDoc, command, true, false, true);
}

int ClearAcadCmdLine()
{
    HWND docWindow = adsw_acadDocWnd();
    if (!docWindow) return 0;
    SendMessage(docWindow, WM_CHAR, 27, 0);
    SendMessage(docWindow, WM_CHAR, 27, 0);
    acedPostCommandPrompt();
    return 1;
}

void CAD_FlushAcadGraphicsQueue()
{
    AcApDocument* pDoc = acDocManager ? acDocManager->curDocument() : nullptr;
    if (!acdbHostApplicationServices()->workingDatabase() || !pDoc || !pDoc->transactionManager()) return;
    pDoc->transactionManager()->flushGraphics();
}
