#pragma once
// A C stream for a file opened to be written ("w", "a", "r+" and their "+" forms): what is written is kept
// in memory and replaces the file in one atomic write when the stream is closed, so a failure part way
// never leaves half a file. The stream reads and seeks as a file stream does.
#include <cstdio>
#include <string>

namespace hostsys {

// Null (errno set) when the file cannot be opened in that mode: "r+" of a missing file, a read-only file,
// a folder that does not exist. `mode` is the C mode without "b" or "t".
FILE* openAtomicStream(const std::string& nativePath, const std::string& mode);

}  // namespace hostsys
