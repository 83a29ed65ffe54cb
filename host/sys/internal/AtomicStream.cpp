/*
 * Builds a C stream over a memory buffer by giving fopencookie four callbacks that share one
 * Stream. Opening checks access and loads the old content unless the mode is "w"; reads, writes
 * and seeks then touch only `bytes` and `at`. The file on disk changes at close, and only if
 * `dirty` is set, so the result of fclose is what tells whether the data was saved.
 */
#include "sys/internal/AtomicStream.h"

#include <algorithm>
#include <memory>
#include <cerrno>
#include <cstring>
#include <sys/types.h>
#include <unistd.h>

#include "sys/hostonly/Problems.h"
#include "sys/Utf8.h"
#include "sys/hostonly/FileIo.h"

namespace hostsys {
namespace {

struct Stream {
    std::string path, bytes;
    size_t at = 0;
    bool append = false, dirty = false;
};

ssize_t readStream(void* cookie, char* buffer, size_t size)
{
    auto* s = static_cast<Stream*>(cookie);
    const size_t n = s->at < s->bytes.size() ? std::min(size, s->bytes.size() - s->at) : 0;
    std::memcpy(buffer, s->bytes.data() + s->at, n);
    s->at += n;
    return static_cast<ssize_t>(n);
}

ssize_t writeStream(void* cookie, const char* buffer, size_t size)
{
    auto* s = static_cast<Stream*>(cookie);
    // In append mode a write goes to the end, wherever a seek has left the position.
    if (s->append) s->at = s->bytes.size();
    if (s->at > s->bytes.size()) s->bytes.resize(s->at, '\0');
    // With "abcdef", position 4 and "XYZ", min(3, 2) replaces "ef" and the text grows to
    // "abcdXYZ".
    s->bytes.replace(s->at, std::min(size, s->bytes.size() - s->at), buffer, size);
    s->at += size;
    s->dirty = true;
    return static_cast<ssize_t>(size);
}

int seekStream(void* cookie, off64_t* offset, int whence)
{
    auto* s = static_cast<Stream*>(cookie);
    const off64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off64_t>(s->at)
                                                                      : static_cast<off64_t>(s->bytes.size());
    if (base + *offset < 0) {
        errno = EINVAL;
        return -1;
    }
    // A position past the end is allowed; the buffer grows only when a write fills the gap with
    // zeros.
    s->at = static_cast<size_t>(base + *offset);
    *offset = static_cast<off64_t>(s->at);
    return 0;
}

int closeStream(void* cookie)
{
    // Takes back ownership, so the Stream is freed on each return path, including a failed write.
    std::unique_ptr<Stream> s(static_cast<Stream*>(cookie));
    if (!s->dirty) return 0;
    std::string why;
    if (writeFileAtomically(s->path, s->bytes, &why)) return 0;
    reportProblem(fromUtf8(s->path) + L": cannot be written (" + fromUtf8(why) + L")");
    errno = EIO;
    return -1;
}

}  // namespace

FILE* openAtomicStream(const std::string& nativePath, const std::string& mode)
{
    const char kind = mode.empty() ? 'w' : mode[0];
    const bool exists = fileExists(nativePath);
    if (kind == 'r' && !exists) {
        errno = ENOENT;
        return nullptr;
    }
    const size_t slash = nativePath.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : nativePath.substr(0, slash);
    if (exists ? ::access(nativePath.c_str(), W_OK) != 0 : ::access(folder.c_str(), W_OK) != 0) return nullptr;
    auto s = std::make_unique<Stream>();
    s->path = nativePath;
    s->append = kind == 'a';
    // "w" empties the file even when nothing is written.
    s->dirty = kind == 'w';
    if (kind != 'w' && exists && !readWholeFile(nativePath, s->bytes)) return nullptr;
    if (s->append) s->at = s->bytes.size();
    const cookie_io_functions_t functions = {readStream, writeStream, seekStream, closeStream};
    FILE* file = ::fopencookie(s.get(), mode.c_str(), functions);
    // From here the FILE owns the Stream and closeStream frees it; if fopencookie failed, the
    // unique_ptr still does.
    if (file) s.release();
    return file;
}

}  // namespace hostsys
