#pragma once
// The frame of the two test plug-ins that link against base: commands in "ASDKKESTRA" registered at
// initialisation and removed at unload, as the suite's plug-ins do.
#include "ed/AcEdCommandStack.h"
#include "ed/acrx.h"

struct TestCommand {
    const wchar_t* name;
    AcRxFunctionPtr handler;
};

AcRx::AppRetCode RunTestPlugin(AcRx::AppMsgCode msg, void* appId, const TestCommand* commands, int count);
