#pragma once
// The parsed copy of each profile the host reads, kept per native path so that repeated lookups do not
// read and decode the file again. A copy answers while the file on disk keeps its identity, size and
// time stamps; a write through the host drops it.
#include <memory>
#include <string>

#include "sys/internal/IniDocument.h"

namespace hostsys {

// The file's document as IniDocument::load gives it (a missing file gives an empty one); null when the
// file exists and cannot be read, `error` then says why. The document is shared: never edit it.
std::shared_ptr<const IniDocument> cachedProfile(const std::string& nativePath, std::string* error);
void forgetProfile(const std::string& nativePath);

}  // namespace hostsys
