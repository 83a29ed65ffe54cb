#include "base/terrain/TerrainHost.h"

#include "ed/AcApDocManager.h"
#include "ed/AcTransactionManager.h"
#include "ed/acedads.h"

namespace dtm {
namespace {

// The running host: its command line, its alert box (a message box with an OK button) and the
// transaction manager of the document current when the build starts.
class RunningHost : public TerrainHost {
public:
    void commandLine(const CString& text) override { acedPrompt(text); }
    void messageBox(const CString& text) override { acedAlert(text); }
    bool startTransaction() override
    {
        AcApDocument* document = acDocManager->curDocument();
        m_transactions = document ? document->transactionManager() : nullptr;
        if (m_transactions) m_transactions->startTransaction();
        return m_transactions != nullptr;
    }
    void endTransaction() override { finish(false); }
    void abortTransaction() override { finish(true); }

private:
    void finish(bool abort)
    {
        if (!m_transactions) return;
        if (abort)
            m_transactions->abortTransaction();
        else
            m_transactions->endTransaction();
        m_transactions = nullptr;
    }

    AcTransactionManager* m_transactions = nullptr;
};

RunningHost g_runningHost;
TerrainHost* g_host = &g_runningHost;

}  // namespace

TerrainHost& terrainHost() { return *g_host; }

TerrainHost* setTerrainHost(TerrainHost* host)
{
    TerrainHost* previous = g_host;
    g_host = host ? host : &g_runningHost;
    return previous;
}

}  // namespace dtm
