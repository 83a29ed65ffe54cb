// cadhost: loads plug-ins in the order given, opens a drawing, runs a command script on it, saves and
// renders it. The exit statuses are listed in CadHostOptions.h and in --help.
#include <unistd.h>

#include <cstdio>

#include "cadhost/CadHostOptions.h"
#include "cadhost/CadHostSession.h"

// Under the leak checker: fontconfig keeps its configuration caches until the process ends (texts in the
// pictures); they are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main(int argc, char** argv)
{
    cadhost::Options options;
    std::string error;
    if (!cadhost::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "cadhost: %s\n%s", error.c_str(), cadhost::usage());
        return cadhost::kExitBadCommandLine;
    }
    if (options.help) {
        std::fputs(cadhost::help(), stdout);
        return cadhost::kExitOk;
    }
    if (options.version) {
        std::fputs(cadhost::version(), stdout);
        return cadhost::kExitOk;
    }
    // Without --script a terminal is read interactively and anything piped in is the script.
    const bool pipedScript = options.script.empty() && !options.interactive && !isatty(STDIN_FILENO);
    if (options.script.empty() && !pipedScript) options.interactive = true;
    cadhost::Session session(options, argv[0]);
    return session.run(pipedScript);
}
