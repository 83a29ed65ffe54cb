#include "ui/StreetnetResources.h"

#include "ed/AcApDocManager.h"
#include "win/AfxCore.h"

HINSTANCE& StreetnetResourceModule()
{
    static HINSTANCE module = nullptr;
    return module;
}

// The document manager's stack and the class library's resource module both name the module's resources.
StreetnetResourceScope::StreetnetResourceScope() : m_previous(AfxGetResourceHandle())
{
    acDocManager->pushResourceHandle(StreetnetResourceModule());
    AfxSetResourceHandle(StreetnetResourceModule());
}

StreetnetResourceScope::~StreetnetResourceScope()
{
    AfxSetResourceHandle(m_previous);
    acDocManager->popResourceHandle();
}
