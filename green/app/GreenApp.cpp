/*
 * Registers the command table under one group name at load, and at unload removes it under that
 * same name before the open dialogs are destroyed.
 */
#include "green/app/GreenApp.h"

#include "base/module/PluginEntry.h"
#include "green/app/GreenCommands.h"
#include "green/module/GreenModule.h"

AcRx::AppRetCode CGreenApp::On_kInitAppMsg(void* pkt)
{
    plugin::UnlockAndRegisterMdiAware(pkt);
    plugin::RegisterCommands(GREEN_COMMAND_GROUP, kGreenCommands, greenmodule::Instance());
    return AcRx::kRetOK;
}

AcRx::AppRetCode CGreenApp::On_kUnloadAppMsg(void*)
{
    plugin::RemoveCommands(GREEN_COMMAND_GROUP, kGreenCommands);
    CloseGreenDialogs();
    return AcRx::kRetOK;
}
