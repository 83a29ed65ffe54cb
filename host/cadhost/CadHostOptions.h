#pragma once
// The command line of cadhost.
#include <string>
#include <vector>

namespace cadhost {

struct Options {
    std::string root;               // installation root; empty: the parent of cadhost's folder
    std::vector<std::string> load;  // plug-ins in load order, by name ("base") or file
    std::string open, script, save, dxf, svg, png;
    int widthPx = 1200, heightPx = 900;  // --size of the PNG (the SVG keeps its aspect)
    bool window = false;                 // --window: the part of model space shown
    double window1[2] = {0, 0}, window2[2] = {0, 0};
    bool blackBackground = false;  // --background black: the CAD screen's colours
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
