#pragma once
// Whole-file reads and atomic writes on native paths: a write goes to a uniquely named temporary file
// beside the target and is renamed over it (the folder synced after), so a failed write leaves the old
// file (and its backup) as they were; a temporary left by a killed process is removed by the next write
// beside it. A symbolic link is written through to its file; a read-only file is refused.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hostsys {

// False when the file cannot be opened or read; `error` then says why.
bool readWholeFile(const std::string& nativePath, std::string& bytes, std::string* error = nullptr);
// With keepBackup, the old file (when there is one) is copied to "<name>.bak" just before the new one
// replaces it.
bool writeFileAtomically(const std::string& nativePath, std::string_view bytes, std::string* error = nullptr,
                         bool keepBackup = false);
// The same for a file made in pieces as it is produced: the producer hands each piece to the sink (which
// answers false once the write failed) and answers whether it produced the whole file.
using FileSink = std::function<bool(const void* data, size_t size)>;
bool writeFileAtomically(const std::string& nativePath, const std::function<bool(const FileSink& sink)>& produce,
                         std::string* error = nullptr, bool keepBackup = false);
bool fileExists(const std::string& nativePath);

// The reason for a failed file operation, in the host's language.
std::string errorText(int error);

// Files that land together: each target gets its temporary first (stage; the caller writes it), and only
// when all are written does commit rename them over their targets, in the order staged. A batch that is
// not committed removes its temporaries, so the targets stay as they were.
class FileBatch {
public:
    FileBatch() = default;
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;
    ~FileBatch();
    // The temporary to write; empty, with the reason, when the target cannot be replaced (a folder, a
    // read-only file, a folder that takes no file). With keepBackup the old file becomes "<name>.bak".
    std::string stage(const std::string& nativePath, bool keepBackup, std::string* error = nullptr);
    bool commit(std::string* error = nullptr, std::string* failedTarget = nullptr);

private:
    struct Entry {
        std::string temp, target;
        bool keepBackup = false;
    };
    std::vector<Entry> m_entries;
};

}  // namespace hostsys
