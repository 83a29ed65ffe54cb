/*
 * Reads whole files and replaces a file by writing a sibling temporary and renaming it over the
 * target. writeFileAtomically resolves links, turns down targets that are not writable regular
 * files, writes and syncs the temporary, makes the optional backup, and renames last. Until that
 * rename the target is untouched, so each earlier failure only has to unlink temporaries and
 * report why.
 */
#include "sys/internal/FileIo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hostsys {

bool fileExists(const std::string& nativePath)
{
    struct stat st;
    return ::stat(nativePath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool readWholeFile(const std::string& nativePath, std::string& bytes, std::string* error)
{
    bytes.clear();
    int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // The end is found by a read of 0 bytes and not from a size asked beforehand, so a file
        // that grows meanwhile is still read to its end.
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            if (error) *error = std::strerror(errno);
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
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        // Stops at the first path that is no link or does not exist; the latter lets a write
        // through a dangling link create its file.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        // One byte more than the reported length; readlink returns the count without a terminator,
        // and the string is cut to it below.
        std::string target(size_t(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0) return path;
        target.resize(size_t(n));
        const size_t slash = path.rfind('/');
        path = target[0] == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
    }
    return path;
}

// A new file beside the target, named uniquely so that no file of the user's is touched.
int createBeside(const std::string& target, const char* tag, std::string& temp)
{
    const size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // mkstemp replaces the six X in place, so `temp` then holds the real name. For "/d/plan.dwg"
    // and ".tmp" it starts with "/d/.plan.dwg.tmp". Staying in the target's folder keeps the later
    // rename within one file system.
    temp = dir + "." + name + tag + "XXXXXX";
    return ::mkstemp(temp.data());
}

bool writeAll(int fd, const char* data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        // A signal may interrupt the write before a byte is taken; nothing is lost, so the same
        // range is offered again.
        if (n < 0 && errno == EINTR) continue;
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
    // A dot in a folder name or at the start of the last component is no extension: "/v1.2/plan"
    // becomes "/v1.2/plan.bak".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return (hasExtension ? path.substr(0, dot) : path) + ".bak";
}

mode_t newFileMode()
{
    // mkstemp creates files with mode 0600, so a new target needs the usual mode worked out here:
    // 0666 under a mask of 027 gives 0640.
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
    // Saved because close and unlink may change errno, which the caller turns into the reason for
    // the failed backup.
    const int saved = errno;
    if (::close(fd) != 0 || !ok) {
        ::unlink(temp.c_str());
        errno = ok ? errno : saved;
        return false;
    }
    return true;
}

}  // namespace

bool writeFileAtomically(const std::string& nativePath, std::string_view bytes, std::string* error, bool keepBackup)
{
    const std::string target = resolveLinks(nativePath);
    // Sets the reason and returns false, so a refusal is one statement. The text must be built
    // before any unlink, which could change errno.
    auto refuse = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    struct stat existing;
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) return refuse("它不是文件");
    // A read-only file stays as it is, as on the platform.
    if (exists && (::access(target.c_str(), W_OK) != 0 || !(existing.st_mode & S_IWUSR))) return refuse("文件为只读");
    std::string temp;
    const int fd = createBeside(target, ".tmp", temp);
    if (fd < 0) return refuse(std::strerror(errno));
    // Keep the permissions of the file being replaced.
    ::fchmod(fd, exists ? existing.st_mode & 07777 : newFileMode());
    const bool written = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // Keeps the cause of a failed write or sync; close's own errno is used only when both
    // succeeded.
    const int writeErrno = errno;
    if (::close(fd) != 0 || !written) {
        const std::string why = std::strerror(written ? errno : writeErrno);
        ::unlink(temp.c_str());
        return refuse(why);
    }
    // The old backup is replaced only by a complete copy of the old file.
    if (exists && keepBackup) {
        // If the backup name is itself a link, the copy replaces the file it points to and the
        // link stays.
        const std::string backup = resolveLinks(backupName(target));
        std::string bakTemp;
        if (!copyToTemp(target, backup, bakTemp) || ::rename(bakTemp.c_str(), backup.c_str()) != 0) {
            const std::string why = std::string("备份失败 (") + std::strerror(errno) + ")";
            if (!bakTemp.empty()) ::unlink(bakTemp.c_str());
            ::unlink(temp.c_str());
            return refuse(why);
        }
    }
    // The last step, after the backup is complete: the name refers to the old file or the new one,
    // never to a partly written one.
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(temp.c_str());
        return refuse(why);
    }
    return true;
}

}  // namespace hostsys
