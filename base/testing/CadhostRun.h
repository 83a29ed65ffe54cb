#pragma once
// Runs cadhost of the build's installation tree on a script written into a folder, and shell commands
// (the outside DXF reader), for the tests that check base's commands end to end.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/SuiteTest.h"

// The command's output (stderr included); status is its exit status (-1 when it did not exit).
inline std::string RunShell(const std::string& cmd, int& status)
{
    return suite::RunShell(cmd + " </dev/null 2>&1", status);
}

// cadhost loading the plug-ins, running the script (written to <dir>/t.scr), with further options.
inline std::string Cadhost(const std::filesystem::path& dir, const std::string& load, const std::string& script,
                           const std::string& options, int& status)
{
    std::ofstream(dir / "t.scr") << script;
    // Under the sanitizers the pictures' fonts keep caches that are not ours to free.
    return RunShell("LSAN_OPTIONS=suppressions=" BASE_TESTING_DIR "/lsan.supp " +
                        (suite::InstallRoot() / "bin" / "cadhost").string() + " --root " +
                        suite::InstallRoot().string() + " --load " + load + " --script " + (dir / "t.scr").string() +
                        " " + options,
                    status);
}
