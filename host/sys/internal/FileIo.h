#pragma once
// Whole-file reads and atomic writes on native paths: a write goes to a uniquely named temporary file
// beside the target and is renamed over it, so a failed write leaves the old file (and its backup) as they
// were. A symbolic link is written through to its file; a read-only file is refused.
#include <string>
#include <string_view>

namespace hostsys {

// False when the file cannot be opened or read; `error` then says why.
bool readWholeFile(const std::string& nativePath, std::string& bytes, std::string* error = nullptr);
// With keepBackup, the old file (when there is one) is copied to "<name>.bak" just before the new one
// replaces it.
bool writeFileAtomically(const std::string& nativePath, std::string_view bytes, std::string* error = nullptr,
                         bool keepBackup = false);
bool fileExists(const std::string& nativePath);

}  // namespace hostsys
