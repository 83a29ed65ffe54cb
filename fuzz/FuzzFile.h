#pragma once
// Where the file-reading targets put each input: a file of the process's own in /tmp, written anew (a new
// file each time, so readers that keep a parsed copy per file see the change), named with the extension
// the reader expects.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "sys/WinPath.h"

inline std::wstring WriteFuzzFile(const std::uint8_t* data, size_t size, const char* extension)
{
    static const std::string path = "/tmp/fuzz-" + std::to_string(::getpid()) + extension;
    ::unlink(path.c_str());
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return hostsys::windowsPath(path);
}
