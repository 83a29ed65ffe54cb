/*
 * Makes a module's resources current for both the host and MFC while the object lives, then
 * restores both in reverse order.
 */
#include "ResourceScope.h"

#include "ed/AcApDocManager.h"

ResourceScope::ResourceScope(HINSTANCE module) : m_previous(AfxGetResourceHandle())
{
    acDocManager->pushResourceHandle(module);
    AfxSetResourceHandle(module);
}

ResourceScope::~ResourceScope()
{
    AfxSetResourceHandle(m_previous);
    acDocManager->popResourceHandle();
}
