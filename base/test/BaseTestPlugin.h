#pragma once
// The frame of the two test plug-ins that link against base: commands in "ASDKKESTRA" registered at
// initialisation and removed at unload, as the suite's plug-ins do; and the walk their listings share.
#include "ed/AcEdCommandStack.h"
#include "ed/acrx.h"

class AcDbEntity;

struct TestCommand {
    const wchar_t* name;
    AcRxFunctionPtr handler;
};

AcRx::AppRetCode RunTestPlugin(AcRx::AppMsgCode msg, void* appId, const TestCommand* commands, int count);

// Hands each entity of the working drawing's current space, opened for read, to fn, in order; nothing when
// the space cannot be opened.
void ForEachInCurrentSpace(void (*fn)(AcDbEntity*));
