/*
 * Rewrites a format 3 file (16-byte head, zlib stream, 8-byte length, 4-byte CRC) as format 2,
 * where the length stands before the inflated body. A test patches that image and then passes it
 * through WithImageCrc.
 */
#include "testsupport/DrawingImage.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>

namespace suite {

namespace {
constexpr size_t kHead = 16;  // magic, format, reserved
}

std::string PlainDrawingImage(const std::string& file)
{
    // Below 28 bytes there is no room for head and trailer, and the size subtractions would wrap.
    if (file.size() < kHead + 12 || file[8] != 3) return file;
    std::uint64_t length;
    std::memcpy(&length, file.data() + file.size() - 12, 8);
    std::string body(size_t(length), '\0');
    uLongf made = uLongf(length);
    if (uncompress(reinterpret_cast<Bytef*>(body.data()), &made, reinterpret_cast<const Bytef*>(file.data() + kHead),
                   uLong(file.size() - kHead - 12)) != Z_OK ||
        made != length)
        return {};
    std::string image = file.substr(0, kHead);
    image[8] = 2;
    image.append(reinterpret_cast<const char*>(&length), 8);
    image += body;
    image.append(file.data() + file.size() - 4, 4);
    return image;
}

std::string WithImageCrc(std::string image)
{
    // The CRC covers byte 24 up to the last four, leaving out head and length.
    const size_t body = kHead + 8;
    const std::uint32_t crc = std::uint32_t(
        crc32_z(0, reinterpret_cast<const Bytef*>(image.data() + body), image.size() - body - 4));
    std::memcpy(&image[image.size() - 4], &crc, 4);
    return image;
}

}  // namespace suite
