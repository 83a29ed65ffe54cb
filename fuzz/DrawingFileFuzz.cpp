// Fuzzes the drawing-file reader, with the road classes registered. An input that does not start with the file's magic is taken as a file
// body and wrapped in a valid header and checksum, so mutations reach the class table and object records.
#include "db/AcDbDatabase.h"
#include "db/internal/DrawingFile.h"
#include "streetnet/entities/VOVOCarGang.h"
#include "streetnet/entities/Zph_Road.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {
std::uint32_t crc32(const std::uint8_t* data, size_t size)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

const std::uint8_t kMagic[8] = {0x89, 'H', 'D', 'R', 'W', '\r', '\n', 0x1A};
}  // namespace

// The plug-ins' custom classes read their own records, so mutations reach their readers too.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Zph_Road::rxInit();
    VOVOCarGang::rxInit();
    acrxBuildClassHierarchy();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    std::vector<std::uint8_t> file;
    if (size >= 8 && std::memcmp(data, kMagic, 8) == 0) {
        file.assign(data, data + size);
    } else {
        file.assign(kMagic, kMagic + 8);
        // The body seeds are bodies of format 1 (strings at 4 bytes a character); whole files carry their own.
        const std::uint32_t format = 1, reserved = 0;
        const std::uint64_t length = size;
        const std::uint32_t crc = crc32(data, size);
        auto put = [&](const void* p, size_t n) {
            file.insert(file.end(), static_cast<const std::uint8_t*>(p), static_cast<const std::uint8_t*>(p) + n);
        };
        put(&format, 4);
        put(&reserved, 4);
        put(&length, 8);
        put(data, size);
        put(&crc, 4);
    }
    AcDbDatabase scratch(false, true);
    std::wstring problem;
    if (hostdb::drawingfile::deserialize(file.data(), file.size(), scratch, problem) == Acad::eOk) {
        // What reads must also save.
        std::vector<std::uint8_t> again = hostdb::drawingfile::serialize(scratch);
        (void)again;
    }
    return 0;
}
