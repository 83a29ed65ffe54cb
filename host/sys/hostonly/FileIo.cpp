/*
 * Reads whole files and replaces files through a temporary in the target's folder. A write
 * resolves links, asks refusal whether the target may be replaced, creates the temporary with
 * createFor, fills and syncs it, then lets replaceWith make the backup and do the rename.
 * FileBatch cuts this path in two: stage stops once the temporary exists, and commit does the
 * replacing. Low-level helpers such as writeAll and createBeside leave the cause of a failure in
 * errno, so it must be read before another system call overwrites it.
 */
#include "sys/hostonly/FileIo.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace hostsys {

// stat follows links, so a link to a regular file counts, while a dangling link, a folder or a
// device does not.
bool fileExists(const std::string& nativePath)
{
    struct stat st;
    return ::stat(nativePath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// After a read error `bytes` still holds what was read so far, so go by the return value and not
// by the content.
bool readWholeFile(const std::string& nativePath, std::string& bytes, std::string* error)
{
    bytes.clear();
    int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = errorText(errno);
        return false;
    }
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            if (error) *error = errorText(errno);
            ::close(fd);
            return false;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

namespace {

// A link is written through to the file it names (links of links followed, relative ones from their folder).
std::string resolveLinks(std::string path)
{
    // The hop limit ends a chain of links that point at each other.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        // A path that does not exist is returned as it is, so writing through a dangling link
        // creates the file it names.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        // readlink adds no terminator and cuts a longer target short, so its result length sets
        // the size below; 4096 serves where lstat reports a size of 0.
        std::string target(size_t(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0) return path;
        target.resize(size_t(n));
        const size_t slash = path.rfind('/');
        // A relative target counts from the link's folder: "/a/x" linking to "b/y" becomes
        // "/a/b/y".
        path = target[0] == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
    }
    return path;
}

// Gives "." for "a", "/" for "/a" and "/d" for "/d/a", never an empty string, which could not be
// opened as a folder.
std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Temporaries are named ".<name><tag><pid>-<n>": one whose process is gone was left by a write that was
// killed, and the next write beside it removes it.
void removeStale(const std::string& dir, const std::string& prefix)
{
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        // Only the full pattern qualifies: after the prefix ".plan.dwg.tmp", "4321-7" yields pid
        // 4321, while "4321" or "4321-7x" is left alone.
        if (pid <= 0 || end == name.c_str() + prefix.size() || *end != '-' || !end[1]) continue;
        const char* n = end + 1;
        while (*n >= '0' && *n <= '9') ++n;
        // Signal 0 only asks whether the process exists. EPERM means it runs under another user,
        // so ESRCH alone marks the temporary as abandoned.
        if (*n || pid == ::getpid() || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
        ::unlink((dir + "/" + name).c_str());
    }
    ::closedir(d);
}

// A new file beside the target, named uniquely so that no file of the user's is touched.
int createBeside(const std::string& target, const char* tag, std::string& temp)
{
    // Threads of one process share the pid, so only this number keeps their temporaries apart; it
    // has to be atomic.
    static std::atomic<unsigned> counter{0};
    const size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string prefix = "." + name + tag;
    removeStale(folderOf(target), prefix);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = dir + prefix + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        // O_EXCL makes a taken name fail with EEXIST instead of opening that file, and only this
        // failure moves on to the next number. Mode 0600 applies until createFor or copyToTemp
        // sets the final permissions.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// A rename is durable once the folder's entry is on disk.
void syncFolder(const std::string& path)
{
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool writeAll(int fd, const char* data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // A return of 0 counts as failure, because the loop would otherwise repeat without
        // advancing. A short write is no failure; the rest is offered again.
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// "plan.dwg" -> "plan.bak"; a name without extension gets ".bak" added.
std::string backupName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // The dot must lie in the last component and not begin it: "/a.b/plan" becomes "/a.b/plan.bak"
    // and "/d/.rc" becomes "/d/.rc.bak".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return (hasExtension ? path.substr(0, dot) : path) + ".bak";
}

mode_t newFileMode()
{
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A copy of the old file under a temporary name, ready to be renamed over the backup.
bool copyToTemp(const std::string& from, const std::string& beside, std::string& temp)
{
    std::string bytes;
    if (!readWholeFile(from, bytes)) return false;
    const int fd = createBeside(beside, ".bak", temp);
    if (fd < 0) return false;
    struct stat st;
    if (::stat(from.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
    const bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // close may overwrite errno; the cause of a failed write or sync is kept here and takes
    // precedence over that of close.
    const int saved = errno;
    if (::close(fd) != 0 || !ok) {
        ::unlink(temp.c_str());
        errno = ok ? errno : saved;
        return false;
    }
    return true;
}

}  // namespace

std::string errorText(int error)
{
    switch (error) {
        case ENOENT: return "文件夹不存在";
        case ENOTDIR: return "路径中有一项不是文件夹";
        case EACCES:
        case EPERM: return "没有写入的权限";
        case EROFS: return "文件系统为只读";
        case ENOSPC:
        case EDQUOT: return "磁盘已满";
        case EISDIR: return "它是文件夹";
        case ENAMETOOLONG: return "文件名太长";
        case EIO: return "读写出错";
        default: return std::strerror(error);
    }
}

namespace {

// Why the target cannot be replaced (empty when it can): a folder, a read-only file, a folder that takes
// no new file.
std::string refusal(const std::string& target, bool& exists, struct stat& existing)
{
    // `existing` is filled only when `exists` comes out true, and createFor reads it under the
    // same condition.
    exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) return "它不是文件";
    // The owner's write bit is tested besides access(), which grants root write access whatever
    // the bits say.
    if (exists && (!(existing.st_mode & S_IWUSR) || ::access(target.c_str(), W_OK) != 0))
        return errno == EROFS ? errorText(EROFS) : "文件为只读";
    // Creating and renaming change the folder's entries, so the folder must be writable even when
    // the file already is.
    if (::access(folderOf(target).c_str(), W_OK) != 0)
        return errno == EACCES ? std::string("文件夹为只读") : errorText(errno);
    return "";
}

// The finished temporary replaces the target; the old backup is replaced only by a complete copy of the
// old file.
bool replaceWith(const std::string& temp, const std::string& target, bool backupOld, std::string* error)
{
    // The backup comes first, so if it fails the target has not been touched. `temp` is left for
    // the caller to remove.
    if (backupOld && hostsys::fileExists(target)) {
        const std::string backup = resolveLinks(backupName(target));
        std::string bakTemp;
        if (!copyToTemp(target, backup, bakTemp) || ::rename(bakTemp.c_str(), backup.c_str()) != 0) {
            if (error) *error = std::string("备份失败 (") + errorText(errno) + ")";
            if (!bakTemp.empty()) ::unlink(bakTemp.c_str());
            return false;
        }
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        if (error) *error = errorText(errno);
        return false;
    }
    syncFolder(target);
    return true;
}

// A new temporary beside the target with the permissions of the file it replaces; -1 with the reason.
int createFor(const std::string& target, bool exists, const struct stat& existing, std::string& temp,
              std::string* error)
{
    const int fd = createBeside(target, ".tmp", temp);
    if (fd < 0) {
        if (error) *error = errorText(errno);
        return -1;
    }
    ::fchmod(fd, exists ? existing.st_mode & 07777 : newFileMode());
    return fd;
}

}  // namespace

bool writeFileAtomically(const std::string& nativePath, std::string_view bytes, std::string* error, bool keepBackup)
{
    return writeFileAtomically(
        nativePath, [&](const FileSink& sink) { return sink(bytes.data(), bytes.size()); }, error, keepBackup);
}

bool writeFileAtomically(const std::string& nativePath, const std::function<bool(const FileSink&)>& produce,
                         std::string* error, bool keepBackup)
{
    const std::string target = resolveLinks(nativePath);
    bool exists = false;
    struct stat existing;
    if (std::string why = refusal(target, exists, existing); !why.empty()) {
        if (error) *error = why;
        return false;
    }
    std::string temp;
    const int fd = createFor(target, exists, existing, temp, error);
    if (fd < 0) return false;
    // Pieces are gathered into writes of a useful size.
    std::string buffer;
    buffer.reserve(1 << 16);
    bool failed = false;
    int writeErrno = 0;
    auto flush = [&] {
        if (!failed && !writeAll(fd, buffer.data(), buffer.size())) failed = true, writeErrno = errno;
        buffer.clear();
        return !failed;
    };
    const FileSink sink = [&](const void* data, size_t size) {
        if (failed) return false;
        // With a capacity of 65536, 60000 bytes held and a piece of 10000, the held bytes are
        // written out and the piece starts the emptied buffer. Flushing before a large piece is
        // written directly also keeps the bytes in order.
        if (buffer.size() + size > buffer.capacity() && !flush()) return false;
        if (size >= buffer.capacity()) {
            if (!writeAll(fd, static_cast<const char*>(data), size)) failed = true, writeErrno = errno;
            return !failed;
        }
        buffer.append(static_cast<const char*>(data), size);
        return true;
    };
    const bool produced = produce(sink) && flush();
    // A failed write outranks the producer's answer, so a producer that ignores the sink's false
    // still cannot replace the target. One that gives up without a write error is reported as EIO.
    int why = failed ? writeErrno : produced ? 0 : EIO;
    // The content must be on disk before the rename, or a crash could leave the target's name on
    // unwritten data.
    if (!why && ::fsync(fd) != 0) why = errno;
    if (::close(fd) != 0 && !why) why = errno;
    if (why) {
        if (error) *error = errorText(why);
        ::unlink(temp.c_str());
        return false;
    }
    if (!replaceWith(temp, target, exists && keepBackup, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

FileBatch::~FileBatch()
{
    // Empty after a full commit; otherwise these are the temporaries that were never renamed.
    for (const Entry& e : m_entries) ::unlink(e.temp.c_str());
}

std::string FileBatch::stage(const std::string& nativePath, bool keepBackup, std::string* error)
{
    Entry e{"", resolveLinks(nativePath), keepBackup};
    bool exists = false;
    struct stat existing;
    if (std::string why = refusal(e.target, exists, existing); !why.empty()) {
        if (error) *error = why;
        return "";
    }
    const int fd = createFor(e.target, exists, existing, e.temp, error);
    if (fd < 0) return "";
    ::close(fd);
    m_entries.push_back(e);
    return e.temp;
}

bool FileBatch::commit(std::string* error, std::string* failedTarget)
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        std::string why;
        if (!replaceWith(m_entries[i].temp, m_entries[i].target, m_entries[i].keepBackup, &why)) {
            if (error) *error = why;
            if (failedTarget) *failedTarget = m_entries[i].target;
            // Entries before i are already renamed, so their temporaries are gone and those
            // targets stay replaced. The failed entry and the later ones remain for the destructor
            // to unlink, or for another commit.
            m_entries.erase(m_entries.begin(), m_entries.begin() + long(i));
            return false;
        }
    }
    m_entries.clear();
    return true;
}

}  // namespace hostsys
