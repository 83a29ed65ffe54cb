#pragma once
// The host's own drawing file: a lossless image of a database made of every object's DWG filing.
//
//   magic (8 bytes)  format number (u32)  reserved (u32)  body length (u64)  body  CRC-32 of the body (u32)
//   body: handle seed (u64), header variables (item record), class table, object records
//   class: name, DXF name, application name, proxy flags, is-entity flag, DWG and maintenance versions
//   object: handle (u64), class index (u32), record length (u32), the object's dwgOutFields items
//
// Numbers are little-endian; item records are AcDbDwgMemoryFiler buffers with ids as handles.
#include "db/AcadErrorStatus.h"

#include <cstdint>
#include <string>
#include <vector>

class AcDbDatabase;

namespace hostdb::drawingfile {

// Format 2 keeps strings as UTF-8; format 1 (4 bytes a character) is still read.
constexpr std::uint32_t kFormatNumber = 2;

// The file image of the database (only objects reachable from its roots and not erased are written).
std::vector<std::uint8_t> serialize(const AcDbDatabase& db);

// Reads an image into the empty scratch database. On failure the answer is not eOk and problem says what
// was wrong (without the file name).
Acad::ErrorStatus deserialize(const std::uint8_t* data, size_t size, AcDbDatabase& scratch, std::wstring& problem);

}  // namespace hostdb::drawingfile
