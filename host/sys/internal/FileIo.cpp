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
        if (error)
            *error = std::strerror(errno);
        return false;
    }
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (error)
                *error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

bool writeFileAtomically(const std::string& nativePath, const std::string& bytes, std::string* error)
{
    // A read-only file stays as it is, as on the platform.
    struct stat existing;
    if (::stat(nativePath.c_str(), &existing) == 0 && !(existing.st_mode & S_IWUSR)) {
        if (error)
            *error = std::strerror(EACCES);
        return false;
    }
    std::string temp = nativePath + ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    auto fail = [&](bool removeTemp) {
        if (error)
            *error = std::strerror(errno);
        if (removeTemp)
            ::unlink(temp.c_str());
        return false;
    };
    if (fd < 0)
        return fail(false);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            int saved = errno;
            ::close(fd);
            errno = saved;
            return fail(true);
        }
        done += static_cast<size_t>(n);
    }
    // Keep the permissions of the file being replaced.
    struct stat st;
    if (::stat(nativePath.c_str(), &st) == 0)
        ::fchmod(fd, st.st_mode & 07777);
    if (::fsync(fd) != 0 || ::close(fd) != 0)
        return fail(true);
    if (::rename(temp.c_str(), nativePath.c_str()) != 0)
        return fail(true);
    return true;
}

}  // namespace hostsys
