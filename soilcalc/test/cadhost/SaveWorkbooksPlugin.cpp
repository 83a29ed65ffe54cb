// Test plug-in: SAVEWORKBOOKS saves every workbook the running spreadsheet program holds open, as the user
// would before leaving it.
#include "base/test/BaseTestPlugin.h"
#include "ed/acedads.h"
#include "office/ComError.h"
#include "office/Excel.h"

namespace {

void SaveWorkbooks()
{
    _Application app;
    // Only a running instance is used: with none found, the command prints a line and returns.
    if (!app.AttachToRunning(_T("Excel.Application"))) {
        acutPrintf(_T("\nno spreadsheet program runs"));
        return;
    }
    // A failing call ends the whole loop: workbooks saved before it stay saved, later ones are not
    // reached, and the error's description is printed.
    try {
        Workbooks books = app.GetWorkbooks();
        // The collection counts from 1, and its size is asked again on each pass.
        for (long i = 1; i <= books.GetCount(); ++i) {
            _Workbook book = books.GetItem(COleVariant(i));
            book.Save();
            acutPrintf(_T("\nsaved %s"), static_cast<LPCTSTR>(book.GetName()));
        }
    } catch (const _com_error& e) {
        acutPrintf(_T("\n%s"), static_cast<LPCTSTR>(e.Description()));
    }
}

const TestCommand kCommands[] = {{L"SAVEWORKBOOKS", SaveWorkbooks}};

}  // namespace

extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    return RunTestPlugin(msg, appId, kCommands, int(sizeof kCommands / sizeof kCommands[0]));
}
