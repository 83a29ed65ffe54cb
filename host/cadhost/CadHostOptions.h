#pragma once
// The command line of cadhost.
#include <string>
#include <vector>

namespace cadhost {

struct Options {
    std::string root;                 // installation root; empty: the parent of cadhost's folder
    std::vector<std::string> load;    // plug-ins in load order, by name ("base") or file
    std::string open, script, save, dxf, svg, png;
    bool interactive = false;         // read commands from the terminal after the script
    bool help = false;
};

// False with a message when the arguments do not parse.
bool parseOptions(int argc, char** argv, Options& options, std::string& error);
const char* usage();

}  // namespace cadhost
