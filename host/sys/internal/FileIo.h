#pragma once
// Whole-file reads and atomic writes on native paths: a write goes to a temporary file beside the
// target and is renamed over it, so a failed write leaves the old file as it was.
#include <string>

namespace hostsys {

// False when the file cannot be opened or read; `error` then says why.
bool readWholeFile(const std::string& nativePath, std::string& bytes, std::string* error = nullptr);
bool writeFileAtomically(const std::string& nativePath, const std::string& bytes, std::string* error = nullptr);
bool fileExists(const std::string& nativePath);

}  // namespace hostsys
