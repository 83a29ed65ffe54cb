#include "sys/internal/ProfileCache.h"

#include <ctime>
#include <mutex>
#include <sys/stat.h>
#include <unordered_map>

namespace hostsys {
namespace {

// What the file system says of the file: any change of content, a replacement by rename or a restored
// modification time shows in one of these.
struct Stamp {
    bool present = false;  // a regular file, as IniDocument::load counts it
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const Stamp& o) const
    {
        return present == o.present && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

Stamp stampOf(const std::string& path)
{
    Stamp s;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return s;
    s.present = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modified = st.st_mtim;
    s.changed = st.st_ctim;
    return s;
}

bool before(const timespec& a, const timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

struct Entry {
    Stamp stamp;
    std::shared_ptr<const IniDocument> doc;
};

// Enough for every configuration file a session reads; past it the copies are dropped and read again.
constexpr size_t kMaxEntries = 64;

std::mutex lock;
std::unordered_map<std::string, Entry> entries;

}  // namespace

std::shared_ptr<const IniDocument> cachedProfile(const std::string& nativePath, std::string* error)
{
    // Time stamps come from the kernel's coarse clock: a file changed within the tick it was read in could
    // be changed again with the same stamps, so a copy read then is not kept.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    Stamp stamp = stampOf(nativePath);
    {
        std::lock_guard<std::mutex> guard(lock);
        auto it = entries.find(nativePath);
        if (it != entries.end()) {
            if (it->second.stamp == stamp) return it->second.doc;
            entries.erase(it);
        }
    }
    auto doc = std::make_shared<IniDocument>();
    if (!doc->load(nativePath, error)) return nullptr;
    if (!stamp.present || before(stamp.changed, now)) {
        std::lock_guard<std::mutex> guard(lock);
        if (entries.size() >= kMaxEntries) entries.clear();
        entries[nativePath] = Entry{stamp, doc};
    }
    return doc;
}

void forgetProfile(const std::string& nativePath)
{
    std::lock_guard<std::mutex> guard(lock);
    entries.erase(nativePath);
}

}  // namespace hostsys
