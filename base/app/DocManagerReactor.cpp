/*
 * Switches CMDECHO off for each drawing created or activated; creation also calls
 * CreateSuiteTextStyle, while activation calls g_Optbook.ReadXtcs.
 */
#include "base/app/DocManagerReactor.h"

#include "base/dict/TextStyle.h"
#include "base/settings/DistOptbook.h"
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
    // Deleting the reactor while it is still registered would leave the manager a dangling
    // pointer.
    if (m_added && acDocManager) acDocManager->removeReactor(this);
}

void AsdkDocManagerReactor::documentCreated(AcApDocument*)
{
    CAD_SetvarInt(_T("cmdecho"), 0);
    CreateSuiteTextStyle();
}

void AsdkDocManagerReactor::documentActivated(AcApDocument*)
{
    CAD_SetvarInt(_T("cmdecho"), 0);
    g_Optbook.ReadXtcs();
}
