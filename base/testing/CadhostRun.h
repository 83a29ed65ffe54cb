#pragma once
// Runs cadhost of the build's installation tree on a script written into a folder, and shell commands
// (the outside DXF reader), for the tests that check base's commands end to end. A shorthand over the
// shared runner (testsupport/CadhostRunner.h), which new tests use directly.
#include <filesystem>
#include <string>

#include "testsupport/CadhostRunner.h"
#include "testsupport/SuiteTest.h"

// The command's output (stderr included); status is its exit status (-1 when it did not exit).
inline std::string RunShell(const std::string& cmd, int& status) { return suite::Shell(cmd, status); }

// cadhost loading the plug-ins, running the script (written to <dir>/t.scr), with further options.
inline std::string Cadhost(const std::filesystem::path& dir, const std::string& load, const std::string& script,
                           const std::string& options, int& status)
{
    const suite::CadhostResult result = suite::Cadhost().Load(load).Script(script).In(dir).Options(options).Run();
    status = result.status;
    return result.out;
}
