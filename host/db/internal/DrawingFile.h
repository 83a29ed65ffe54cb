#pragma once
// The host's own drawing file: a lossless image of a database made of every object's DWG filing.
//
//   format 3 (files):  magic (8 bytes)  format number (u32)  reserved (u32)  the body, deflated (zlib)
//                      body length (u64)  CRC-32 of the body (u32)
//   format 2 (images in memory; files of earlier versions, and format 1 with strings at 4 bytes a
//   character):        magic  format number  reserved  body length (u64)  body  CRC-32 of the body
//   body: handle seed (u64), header variables (item record), class table, object records
//   class: name, DXF name, application name, proxy flags, is-entity flag, DWG and maintenance versions
//   object: handle (u64), class index (u32), record length (u32), the object's dwgOutFields items
//
// Numbers are little-endian; item records are AcDbDwgMemoryFiler buffers with ids as handles.
#include "db/AcadErrorStatus.h"
#include "sys/hostonly/FileIo.h"

#include <cstdint>
#include <string>
#include <vector>

class AcDbDatabase;

namespace hostdb::drawingfile {

constexpr std::uint32_t kFormatNumber = 3;
constexpr std::uint32_t kMemoryFormat = 2;

// The image of the database in memory (format 2; only objects reachable from its roots and not erased).
std::vector<std::uint8_t> serialize(const AcDbDatabase& db);
// The file (format 3), handed to the sink as it is made: the body is deflated as each object is filed.
bool writeFile(const AcDbDatabase& db, const hostsys::FileSink& sink);

// Reads a file or an image (any format) into the empty scratch database. On failure the answer is not eOk and problem says what
// was wrong (without the file name).
Acad::ErrorStatus deserialize(const std::uint8_t* data, size_t size, AcDbDatabase& scratch, std::wstring& problem);

}  // namespace hostdb::drawingfile
