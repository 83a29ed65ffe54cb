/*
 * Holds a file's bytes in an anonymous private mapping that grows while reading and can give back
 * parts already used. Reading or assigning comes first, then views and releases: growing copies
 * from the start and would fault on a released page.
 */
#include "db/dxf/internal/DxfBytes.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

namespace hostdb::dxf {

namespace {
size_t pageSize()
{
    static const size_t size = size_t(sysconf(_SC_PAGESIZE));
    return size;
}

// Rounds up: with pages of 4096 bytes, 1 gives 4096 and 4097 gives 8192.
size_t wholePages(size_t bytes)
{
    const size_t page = pageSize();
    return (bytes + page - 1) / page * page;
}
}  // namespace

FileBytes::~FileBytes()
{
    if (m_data) munmap(m_data, m_capacity);
}

// Grows the mapping to at least the capacity, keeping the bytes read so far.
void FileBytes::reserve(size_t capacity)
{
    capacity = wholePages(capacity == 0 ? 1 : capacity);
    if (capacity <= m_capacity) return;
    void* p = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    if (m_data) {
        std::memcpy(p, m_data, m_size);
        munmap(m_data, m_capacity);
    }
    m_data = static_cast<char*>(p);
    m_capacity = capacity;
}

bool FileBytes::read(std::FILE* file)
{
    const int fd = fileno(file);
    struct stat st {};
    // One byte beyond the size the file has: reaching the end then needs no second mapping.
    reserve(fstat(fd, &st) == 0 && st.st_size > 0 ? size_t(st.st_size) + 1 : 1 << 16);
    // A file of 10,000 bytes gets 12,288 with such pages; the read that answers 0 ends the loop.
    for (;;) {
        if (m_size == m_capacity) reserve(2 * m_capacity);
        const ssize_t n = ::read(fd, m_data + m_size, m_capacity - m_size);
        if (n == 0) return true;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        m_size += size_t(n);
    }
}

void FileBytes::assign(std::string_view bytes)
{
    // Set first so that reserve() copies no old bytes.
    m_size = 0;
    reserve(bytes.size());
    if (!bytes.empty()) std::memcpy(m_data, bytes.data(), bytes.size());
    m_size = bytes.size();
}

const char* FileBytes::release(const char* begin, const char* end) const
{
    const uintptr_t page = pageSize();
    // The start rounds up and the end down, sparing shared pages: offsets 100 to 9000 release 4096
    // to 8192.
    const uintptr_t b = (reinterpret_cast<uintptr_t>(begin) + page - 1) / page * page;
    const uintptr_t e = reinterpret_cast<uintptr_t>(end) / page * page;
    if (m_data == nullptr || begin < m_data || end > m_data + m_size || b >= e) return begin;
    void* first = reinterpret_cast<void*>(b);
    // Without this, released pages would read as zeros.
    mprotect(first, e - b, PROT_NONE);
    madvise(first, e - b, MADV_DONTNEED);
    return reinterpret_cast<const char*>(e);
}

}  // namespace hostdb::dxf
