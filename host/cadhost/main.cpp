// cadhost: loads plug-ins in the order given, runs a command script on the drawing, saves and
// renders it. Exit status 0 when everything ran to its end, 1 when the script or an output failed,
// 2 for a bad command line.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "cadhost/CadHostOptions.h"
#include "cadhost/CadHostSession.h"

int main(int argc, char** argv) {
    cadhost::Options options;
    std::string error;
    if (!cadhost::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "cadhost: %s\n%s", error.c_str(), cadhost::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(cadhost::usage(), stdout);
        return 0;
    }
    if (options.script.empty() && isatty(STDIN_FILENO)) options.interactive = true;
    cadhost::Session session(options, argv[0]);
    return session.run();
}
