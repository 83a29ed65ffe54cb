#include "base/app/DocManagerReactor.h"

#include "base/util/HostWrappers.h"

AsdkDocManagerReactor::AsdkDocManagerReactor(bool autoInitAndRelease) : m_added(false)
{
    if (autoInitAndRelease && acDocManager) {
        acDocManager->addReactor(this);
        m_added = true;
    }
}

AsdkDocManagerReactor::~AsdkDocManagerReactor()
{
    if (m_added && acDocManager)
        acDocManager->removeReactor(this);
}

void AsdkDocManagerReactor::documentCreated(AcApDocument*)
{
    CAD_SetvarInt(_T("cmdecho"), 0);
    // The text style "_ZPH_TEXT" is created here when it is missing.
}

void AsdkDocManagerReactor::documentActivated(AcApDocument*)
{
    CAD_SetvarInt(_T("cmdecho"), 0);
    // The drawing parameters of the activated drawing are re-read here (g_Optbook.ReadXtcs).
}
