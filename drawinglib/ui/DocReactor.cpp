/*
 * Ties the library pane to the host's documents: the object registers itself with the document
 * manager while it exists and checks the count after a document is destroyed.
 */
#include "drawinglib/ui/DocReactor.h"

#include "drawinglib/ui/LibraryPane.h"

AsdkDocManagerReactor::AsdkDocManagerReactor(bool autoInitAndRelease) : m_autoInitAndRelease(autoInitAndRelease)
{
    if (!m_autoInitAndRelease) return;
    // Without a manager the flag is cleared, so the destructor does not remove a reactor that was
    // never added.
    if (acDocManager)
        acDocManager->addReactor(this);
    else
        m_autoInitAndRelease = false;
}

AsdkDocManagerReactor::~AsdkDocManagerReactor()
{
    if (m_autoInitAndRelease && acDocManager) acDocManager->removeReactor(this);
}

void AsdkDocManagerReactor::documentDestroyed(const ACHAR*)
{
    if (acDocManager->documentCount() > 1 || !g_dockPane) return;
    drawinglib::DestroyLibraryPane();
}
