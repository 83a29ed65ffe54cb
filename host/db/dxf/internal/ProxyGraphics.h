#pragma once
// Proxy graphics: what an entity draws, in the platform's binary format, so that readers without the
// entity's class still show it. The data is a count of bytes and of commands (two little-endian 32-bit
// numbers), then each command as its byte size (header included), its type and its arguments; points are
// three doubles, texts are zero-terminated and padded to four bytes. Used: circle (2), arc (4), polyline (6),
// polygon (7), shell (9), text (10), xline (12), ray (13), colour (14), layer (16), linetype (18), fill (20),
// true colour (22), lineweight (23), Unicode text (36). Layers and linetypes are indices into their tables.
#include "gi/hostonly/AcGiRecorder.h"

#include <string>
#include <vector>

class AcDbDatabase;
class AcDbEntity;

namespace hostdb::dxf {

// What the entity's worldDraw draws for proxy graphics, encoded; empty when it draws nothing.
std::string proxyGraphicsOf(AcDbEntity* entity, AcDbDatabase* db);
std::string encodeProxyGraphics(const std::vector<AcGiPrimitive>& primitives, AcDbDatabase* db);

// Draws decoded proxy graphics into the context (layers looked up in db); false when the data is
// damaged, after drawing what came before the damage.
bool drawProxyGraphics(const std::string& data, AcGiWorldDraw* wd, AcDbDatabase* db);

// The DXF groups carrying the data: a byte count, then chunks of at most 127 bytes as hexadecimal text.
constexpr int kProxyGraphicsCount = 92;
constexpr int kProxyGraphicsChunk = 310;
std::vector<std::string> proxyGraphicsChunks(const std::string& data);

}  // namespace hostdb::dxf
