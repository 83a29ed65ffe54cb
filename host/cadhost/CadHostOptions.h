#pragma once
// The command line of cadhost.
#include <string>
#include <vector>

namespace cadhost {

struct Options {
    std::string root;               // installation root; empty: the parent of cadhost's folder
    std::vector<std::string> load;  // plug-ins in load order, by name ("base") or file
    std::string open, script, save, dxf, svg, png;
    bool interactive = false;  // read commands from the terminal after the script
    bool help = false, version = false;
};

// What a run answers to its caller, one status per kind of failure.
enum ExitStatus {
    kExitOk = 0,
    kExitBadCommandLine = 2,  // an unknown or incomplete argument, an installation root without bin/
    kExitPlugInNotLoaded = 3,
    kExitDrawingNotReadable = 4,
    kExitScriptFailed = 5,
    kExitOutputNotWritten = 6,
};

// False with a message when the arguments do not parse.
bool parseOptions(int argc, char** argv, Options& options, std::string& error);
const char* usage();
// --help: every option, the script format's main lines and the exit statuses.
const char* help();
const char* version();

}  // namespace cadhost
