#pragma once
// The host's command stack: groups of commands, each with a global name (the language-neutral
// "_" + local name by the suite's convention) and a local name, looked up without regard to case.
#include "db/AcadErrorStatus.h"
#include "sys/Tchar.h"
#include "sys/WinTypes.h"

typedef void (*AcRxFunctionPtr)();

#define ACRX_CMD_MODAL 0x00000000
#define ACRX_CMD_TRANSPARENT 0x00000001
#define ACRX_CMD_USEPICKSET 0x00000002
#define ACRX_CMD_REDRAW 0x00000004
#define ACRX_CMD_NOPERSPECTIVE 0x00000008
#define ACRX_CMD_NOMULTIPLE 0x00000010
#define ACRX_CMD_NOTILEMODE 0x00000020
#define ACRX_CMD_NOPAPERSPACE 0x00000040
#define ACRX_CMD_SESSION 0x00200000

class AcEdUIContext;

class AcEdCommand {
public:
    virtual ~AcEdCommand() = default;
    virtual const ACHAR* globalName() const = 0;
    virtual const ACHAR* localName() const = 0;
    virtual const ACHAR* groupName() const = 0;
    virtual Adesk::Int32 commandFlags() const = 0;
    virtual AcRxFunctionPtr functionAddr() const = 0;
    virtual HINSTANCE resourceHandle() const = 0;
};

class AcEdCommandStack {
public:
    // eOk, or eDuplicateKey when the group already holds either name.
    Acad::ErrorStatus addCommand(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName, const ACHAR* cmdLocalName,
                                 Adesk::Int32 commandFlags, AcRxFunctionPtr functionAddr,
                                 AcEdUIContext* uiContext = nullptr, int fcode = -1, HINSTANCE resourceHandle = nullptr,
                                 AcEdCommand** cmdPtrRet = nullptr);
    // By global name; eKeyNotFound when the group does not hold it.
    Acad::ErrorStatus removeCmd(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName);
    Acad::ErrorStatus removeGroup(const ACHAR* groupName);
    AcEdCommand* lookupGlobalCmd(const ACHAR* globalName);
    AcEdCommand* lookupLocalCmd(const ACHAR* localName);
    // Either name, with or without the leading "_" or ".".
    AcEdCommand* lookupCmd(const ACHAR* name);
};

AcEdCommandStack* acedRegCmdsPtr();
#define acedRegCmds (acedRegCmdsPtr())
