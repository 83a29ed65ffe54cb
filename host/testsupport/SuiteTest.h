#pragma once
// Test support shared by every test executable of the suite.
#include <filesystem>
#include <functional>
#include <string>

namespace suite {

// A fresh folder for the running test, removed when the test ends.
std::filesystem::path TestDir();

// Installation root of the build (<build>/root), from SUITE_ROOT.
std::filesystem::path InstallRoot();

// Source tree (for fixtures kept in the repository), from SUITE_SOURCE.
std::filesystem::path SourceDir();

// A check run after every test; a non-empty answer fails that test with the text.
using EndOfTestCheck = std::function<std::string()>;
void RegisterEndOfTestCheck(const std::string& name, EndOfTestCheck check);

}  // namespace suite
