#pragma once
// A DXF file's bytes in pages of their own. The records of a large file are read one after the other into
// objects that copy what they keep, so the pages of records already read are handed back while the rest
// is read: the file is then not held whole beside the drawing it becomes. A page handed back cannot be
// touched again (it faults rather than reading something else).
#include <cstddef>
#include <cstdio>
#include <string_view>

namespace hostdb::dxf {

class FileBytes {
public:
    FileBytes() = default;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes();

    // The whole of an open file (its size is a hint: it is read to its end); false when reading fails.
    bool read(std::FILE* file);
    void assign(std::string_view bytes);
    const char* data() const { return m_data; }
    size_t size() const { return m_size; }
    std::string_view view() const { return std::string_view(m_data, m_size); }
    // Hands back the whole pages within [begin, end); answers the end of what was handed back (begin when
    // that was no whole page).
    const char* release(const char* begin, const char* end) const;

private:
    void reserve(size_t capacity);
    char* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;  // of the mapping, whole pages
};

}  // namespace hostdb::dxf
