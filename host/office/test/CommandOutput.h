#pragma once
// Running the outside workbook checker (xlcheck.py over Debian's python3) and other commands from the tests.
#include <string>

// What the command printed, without its trailing newlines; "<exit status>" is added when it failed.
std::string commandOutput(const std::string& command);

// The output of xlcheck.py with these (shell-quoted) arguments.
std::string xlcheck(const std::string& args);
