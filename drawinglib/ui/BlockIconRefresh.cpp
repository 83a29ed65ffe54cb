#include "drawinglib/ui/BlockIconRefresh.h"

#include "drawinglib/ui/LibraryListing.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEdCommandLine.h"
#include "ed/acedads.h"
#include "sys/Crt.h"
#include "win/AfxDocument.h"
#include "win/afxwin.h"

namespace drawinglib {

namespace {

constexpr size_t kPathBuffer = 1024;

// As if typed into the command line: the text, then the carriage return that ends it.
void SendTyped(AcApDocument* document, const ACHAR* text)
{
    acDocManager->sendStringToExecute(document, text, true, false, true);
    if (CWnd* commandLine = acedGetAcadDockCmdLine()) commandLine->SendMessage(WM_CHAR, 13, 0);
}

}  // namespace

void RefreshBlockIcons(const CString& path)
{
    ACHAR buffer[kPathBuffer] = {0};
    wcsncpy(buffer, path.GetString(), kPathBuffer - 1);
    if (acDocManager->curDocument()) acDocManager->executeInApplicationContext(RefreshBlockIconsInAppContext, buffer);
}

void RefreshBlockIconsInAppContext(void* data)
{
    const ACHAR* path = static_cast<const ACHAR*>(data);
    AcApDocument* current = acDocManager->curDocument();
    if (!acDocManager->isApplicationContext()) {
        acutPrintf(_T("\nERROR: in Document context : %s\n"), current ? current->fileName() : _T(""));
        return;
    }
    acutPrintf(_T("\nSucessfully Switched to App. Context\n"));
    // What is sent goes to the current document: unless the library drawing is that document now, the
    // user's own drawing would get the icons, the save and the close.
    AcApDocument* library = nullptr;
    if (acDocManager->appContextOpenDocument(path) != Acad::eOk || !FindOpenDocument(path, library) ||
        acDocManager->curDocument() != library) {
        acutPrintf(_T("\n无法打开图库文件%s,未更新图块预览\n"), path);
        return;
    }
    SendTyped(library, _T("blockIcon *"));
    library->cDoc()->SetModifiedFlag(FALSE);
    SendTyped(library, _T("qsave "));
    SendTyped(library, _T("close "));
    acutPrintf(_T("\nOpened a document synchronously:%s.\n"), path);
}

}  // namespace drawinglib
