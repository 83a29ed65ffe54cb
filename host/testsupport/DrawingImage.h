#pragma once
// The host's drawing file as its plain image (format 2), which the host reads too: tests that change a record
// of a saved drawing in place (a newer class version, a damaged field) patch the image and write it back.
#include <string>

namespace suite {

// The plain image of a saved file (a file already plain is returned as it is); empty when it does not inflate.
std::string PlainDrawingImage(const std::string& file);
// The image with its CRC made right again after a patch.
std::string WithImageCrc(std::string image);

}  // namespace suite
