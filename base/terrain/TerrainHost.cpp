#include "terrain/TerrainHost.h"

#include "ed/acedads.h"

namespace dtm {
namespace {

// The running host: its command line and its alert box (a message box with an OK button). The
// host keeps no per-document transaction manager yet, so a build runs without a transaction.
class RunningHost : public TerrainHost {
public:
    void commandLine(const CString& text) override { acedPrompt(text); }
    void messageBox(const CString& text) override { acedAlert(text); }
    bool startTransaction() override { return false; }
    void endTransaction() override {}
    void abortTransaction() override {}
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
