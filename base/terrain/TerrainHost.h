#pragma once
// The host services the terrain build uses: the command line, the message box and the current
// document's transaction. The model talks only to this seam, so tests can watch what it shows.
#include "sys/CString.h"

namespace dtm {

class TerrainHost {
public:
    // Prints the text as given (new lines are part of it).
    virtual void commandLine(const CString& text) = 0;
    // A modal box with the text and an OK button.
    virtual void messageBox(const CString& text) = 0;
    // Starts a transaction on the current document's transaction manager; false when there is no
    // current document (the build then runs without one).
    virtual bool startTransaction() = 0;
    virtual void endTransaction() = 0;
    virtual void abortTransaction() = 0;

protected:
    ~TerrainHost() = default;
};

TerrainHost& terrainHost();
// Installs another host; nullptr restores the default. Returns the host replaced.
TerrainHost* setTerrainHost(TerrainHost* host);

}  // namespace dtm
