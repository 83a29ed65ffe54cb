/*
 * Runs a command through the shell and collects its standard output for tests to compare; standard
 * error is not captured, and xlcheck only builds the checker's command line.
 */
#include "CommandOutput.h"

#include <cstdio>

std::string commandOutput(const std::string& command)
{
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        if (::pclose(p) != 0) out += "<exit status>";
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

std::string xlcheck(const std::string& args)
{
    return commandOutput("/usr/bin/python3 '" + std::string(XLCHECK_PY) + "' " + args);
}
