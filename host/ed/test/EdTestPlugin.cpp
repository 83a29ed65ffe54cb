// A plug-in as the suite's modules are built: commands in "ASDKKESTRA" with global "_" + local
// names, registered at kInitAppMsg and removed at kUnloadAppMsg, and a document reactor that notes the
// drawings it was told were created (K37_CREATED says whether the current one was). It refuses to load when
// the environment asks it to, so the loader's refusal path can be tested.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ed/AcApDocManager.h"
#include "ed/AcEdCommandStack.h"
#include "ed/acedads.h"
#include "ed/acrx.h"
#include "sys/Module.h"
#include "win/AfxDialog.h"
#include "win/Resources.h"

namespace {

HINSTANCE g_instance = nullptr;

void hello()
{
    ads_point p;
    acedInitGet(0, L"Exit");
    int rc = acedGetPoint(nullptr, L"\n指定点或 [退出(E)]: ", p);
    if (rc == RTNORM)
        acutPrintf(L"\nHELLO %g,%g", p[X], p[Y]);
    else if (rc == RTKWORD)
        acutPrintf(L"\nHELLO keyword");
    else
        acutPrintf(L"\nHELLO %d", rc);
}

void where()
{
    wchar_t path[260];
    DWORD n = GetModuleFileName(g_instance, path, 260);
    acutPrintf(L"\nMODULE %ls", n ? path : L"");
}

void peek() { acutPrintf(L"\nPEEK"); }

// A dialog, a progress meter left short of its end and a message box, as the suite's commands show them.
constexpr UINT kAskDialog = 9001;
enum { kWidth = 1001, kRemember = 1002, kKind = 1003 };

class CAskDlg : public CDialog {
public:
    CAskDlg() : CDialog(kAskDialog) {}
    CString m_width = L"7.5";
    BOOL m_remember = TRUE;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, kWidth, m_width);
        DDX_Check(pDX, kRemember, m_remember);
    }
};

void ask()
{
    win::RegisterDialog(
        nullptr,
        win::MakeDialog(
            kAskDialog, L"测试参数", 200, 80,
            {win::LText(-1, L"宽度:", 5, 5, 30, 10), win::EditText(kWidth, 40, 5, 60, 12),
             win::AutoCheckBox(kRemember, L"记住", 110, 5, 60, 10),
             win::ComboBoxControl(kKind, 40, 20, 60, 60, CBS_DROPDOWNLIST | WS_TABSTOP, {L"一块板", L"两块板"}),
             win::DefPushButton(IDOK, L"确定", 100, 60, 40, 14), win::PushButton(IDCANCEL, L"取消", 150, 60, 40, 14)}));
    CAskDlg dlg;
    INT_PTR rc = dlg.DoModal();
    acutPrintf(L"\nASK %d %ls", (int)rc, dlg.m_width.GetString());
    acedSetStatusBarProgressMeter(L"正在处理倒角", 0, 10);
    acedSetStatusBarProgressMeterPos(5);
    acedRestoreStatusBar();
    acutPrintf(L"\nANSWER %d", MessageBoxW(nullptr, L"继续吗?", L"测试", MB_YESNO));
}

struct CreatedDocuments : AcApDocManagerReactor {
    std::vector<AcApDocument*> created;
    void documentCreated(AcApDocument* doc) override { created.push_back(doc); }
    void documentToBeDestroyed(AcApDocument* doc) override
    {
        created.erase(std::remove(created.begin(), created.end(), doc), created.end());
    }
} g_documents;

void created()
{
    const auto& c = g_documents.created;
    acutPrintf(std::find(c.begin(), c.end(), acDocManager->curDocument()) != c.end() ? L"\nCREATED yes"
                                                                                     : L"\nCREATED no");
}

struct Command {
    const wchar_t* name;
    int flags;
    AcRxFunctionPtr fn;
};
const Command kCommands[] = {
    {L"K37_HELLO", ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, hello},
    {L"k37_where", ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, where},
    {L"K37_PEEK", ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, peek},
    {L"K37_ASK", ACRX_CMD_MODAL, ask},
    {L"K37_CREATED", ACRX_CMD_MODAL, created},
};

void registerCommands()
{
    for (const auto& c : kCommands)
        acedRegCmds->addCommand(L"ASDKKESTRA", (std::wstring(L"_") + c.name).c_str(), c.name, c.flags, c.fn);
}

void removeCommands()
{
    for (const auto& c : kCommands) acedRegCmds->removeCmd(L"ASDKKESTRA", (std::wstring(L"_") + c.name).c_str());
}

}  // namespace

// What the dependent test modules import, as plug-ins import base's functions.
extern "C" int edTestPluginValue() { return 42; }

extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) g_instance = instance;
    return TRUE;
}

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    switch (msg) {
        case AcRx::kInitAppMsg:
            acrxUnlockApplication(appId);
            acrxRegisterAppMDIAware(appId);
            registerCommands();  // before the module's own checks, as the suite's frame does
            acDocManager->addReactor(&g_documents);
            if (const char* refuse = std::getenv("EDTEST_REFUSE"); refuse && *refuse == '1') return AcRx::kRetError;
            return AcRx::kRetOK;
        case AcRx::kUnloadAppMsg:
            removeCommands();
            acDocManager->removeReactor(&g_documents);
            return AcRx::kRetOK;
        default: return AcRx::kRetOK;
    }
}
