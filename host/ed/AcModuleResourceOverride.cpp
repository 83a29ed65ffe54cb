/*
 * The constructor saves the current resource handle before replacing it; the destructor restores
 * it, so nested scopes unwind in reverse.
 */
#include "ed/AcModuleResourceOverride.h"

#include "ed/AcApDocManager.h"

CAcModuleResourceOverride::CAcModuleResourceOverride(HINSTANCE module) : m_previous(AfxGetResourceHandle())
{
    acDocManager->pushResourceHandle(module);
    AfxSetResourceHandle(module);
}

CAcModuleResourceOverride::~CAcModuleResourceOverride()
{
    AfxSetResourceHandle(m_previous);
    acDocManager->popResourceHandle();
}
