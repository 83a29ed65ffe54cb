// .xls output: BIFF8 records in the "Workbook" stream of a compound file (version 3, 512-byte sectors).
// No library on this system writes the format, so the writer holds what readers need and no more: fonts,
// cell formats (general and text), one style, the sheets with their cells (numbers, texts, booleans, errors) and windows.
#include <cstdio>
#include <cstring>

#include "office/internal/WorkbookFile.h"
#include "sys/Encoding.h"

namespace hostoffice {
namespace {

// Longest payload of one record, in bytes. A text that does not fit is refused, not continued in a
// second record.
const size_t kMaxRecord = 8224;
const std::uint32_t kEndOfChain = 0xFFFFFFFE, kFreeSector = 0xFFFFFFFF, kFatSector = 0xFFFFFFFD,
                    kDifatSector = 0xFFFFFFFC, kNoStream = 0xFFFFFFFF;
const unsigned kCellFormat = 15;  // the first cell format after the fifteen style formats
const unsigned kTextFormat = 16;  // the cell format of number format 49, "@" (text)

void put16(std::string& s, unsigned v)
{
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put32(std::string& s, std::uint32_t v)
{
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// Overwrites four bytes already in the string, for values known only later or at fixed header
// positions. The string must reach at least to at + 4.
void set32(std::string& s, size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void record(std::string& out, unsigned type, const std::string& payload)
{
    put16(out, type);
    // The length field has 16 bits, so callers keep the payload within kMaxRecord.
    put16(out, static_cast<unsigned>(payload.size()));
    out += payload;
}

std::string hexBytes(const char* hex)
{
    std::string out;
    // Spaces only group the digits. Each pair is one byte in file order, so "B004" is the 16-bit
    // value 0x04B0, or 1200.
    for (const char* h = hex; *h;) {
        if (*h == ' ') {
            ++h;
            continue;
        }
        unsigned v = 0;
        std::sscanf(h, "%2x", &v);
        out.push_back(static_cast<char>(v));
        h += 2;
    }
    return out;
}

std::string bof(unsigned kind)
{
    std::string p;
    put16(p, 0x0600);
    put16(p, kind);
    put16(p, 0x0DBB);
    put16(p, 0x07CC);
    put32(p, 0);
    put32(p, 6);
    return p;
}

// The length is passed because the literal contains zero bytes, at which a plain conversion would
// stop.
std::string eof() { return std::string("\x0A\x00\x00\x00", 4); }

bool sheetStream(const SheetData& sheet, bool first, std::string& out, std::wstring& error)
{
    record(out, 0x0809, bof(0x0010));
    CellRect used = sheet.cells->used();
    // Tested before any cell is written, since a row or column beyond the limits would not fit the
    // record fields.
    if (!used.empty() && (used.lastRow > kXlsMaxRows || used.lastColumn > kXlsMaxColumns)) {
        error = L"工作表 \"" + sheet.name + L"\" 有超出第 65536 行或第 256 列的单元格，.xls 无法保存";
        return false;
    }
    // First row and column count from 0, the last ones are one past the end: cells in B2:C5 give
    // rows 1 to 5 and columns 1 to 3. A sheet without cells gives zeros.
    std::string dim;
    put32(dim, used.empty() ? 0 : used.firstRow - 1);
    put32(dim, used.empty() ? 0 : used.lastRow);
    put16(dim, used.empty() ? 0 : used.firstColumn - 1);
    put16(dim, used.empty() ? 0 : used.lastColumn);
    put16(dim, 0);
    record(out, 0x0200, dim);
    for (const auto& [at, cell] : sheet.cells->sorted()) {
        std::string p;
        put16(p, at.first - 1);
        put16(p, at.second - 1);
        // A text such as "007" gets the text format, so that editing it in a spreadsheet program
        // does not turn it into 7.
        put16(p, cell->kind == CellValue::Text && looksLikeNumber(cell->text) ? kTextFormat : kCellFormat);
        switch (cell->kind) {
            case CellValue::Number: {
                char bytes[8];
                std::memcpy(bytes, &cell->number, 8);  // little-endian IEEE, as the format stores it
                p.append(bytes, 8);
                record(out, 0x0203, p);
                break;
            }
            case CellValue::Text: {
                std::string units = hostsys::toUtf16(cell->text, false);
                // Six bytes of position and format and three of length and flag come before the
                // text. 4107 UTF-16 units make 8223 bytes and fit; 4108 make 8225 and are refused.
                if (6 + 3 + units.size() > kMaxRecord) {
                    error = L"工作表 \"" + sheet.name + L"\": " + std::to_wstring(cell->text.size()) +
                            L" 个字符的文字超出 .xls 单元格记录的长度";
                    return false;
                }
                put16(p, static_cast<unsigned>(units.size() / 2));
                p.push_back(1);
                p += units;
                record(out, 0x0204, p);
                break;
            }
            case CellValue::Boolean:
            case CellValue::Error:
                // Value byte, then 1 for an error or 0 for a boolean: the same pair
                // restoreXlsCellKinds reads.
                p.push_back(static_cast<char>(static_cast<int>(cell->number)));
                p.push_back(cell->kind == CellValue::Error ? 1 : 0);
                record(out, 0x0205, p);
                break;
            // The store holds no empty cells, so none get here.
            default: break;
        }
    }
    record(out, 0x023E,
           hexBytes(first ? "B606 0000 0000 4000 0000 0000 0000 0000 0000"
                          : "B600 0000 0000 4000 0000 0000 0000 0000 0000"));
    out += eof();
    return true;
}

// Writes the workbook-wide records, then one substream per sheet. The sheet entries come before
// the sheets they point to, so each is written with offset 0 and patched once its sheet's position
// is known.
bool workbookStream(const WorkbookData& data, std::string& out, std::wstring& error)
{
    if (data.sheets.empty()) {
        error = L"工作簿至少要有一个工作表";
        return false;
    }
    record(out, 0x0809, bof(0x0005));
    record(out, 0x0042, hexBytes("B004"));  // code page 1200: texts are UTF-16
    record(out, 0x003D, hexBytes("0000 0000 0040 0020 3800 0000 0000 0100 5802"));
    for (int i = 0; i < 4; ++i)  // readers look for fonts 0 to 3
        record(out, 0x0031, hexBytes("C800 0000 FF7F 9001 0000 00 00 00 00 05 00") + "Arial");
    // Cells refer to these records by position, so kCellFormat and kTextFormat hold only while
    // fifteen come first and the next two keep their order.
    for (int i = 0; i < 15; ++i) record(out, 0x00E0, hexBytes("0000 0000 F5FF 2000 00F4 0000 0000 0000 0000 C020"));
    record(out, 0x00E0, hexBytes("0000 0000 0100 2000 0000 0000 0000 0000 0000 C020"));
    // The bytes 3100 are 0x0031, number format 49.
    record(out, 0x00E0, hexBytes("0000 3100 0100 2000 0004 0000 0000 0000 0000 C020"));
    record(out, 0x0293, hexBytes("0080 00FF"));
    std::vector<size_t> offsets;
    for (const SheetData& sheet : data.sheets) {
        std::string units = hostsys::toUtf16(sheet.name, false);
        // The limit counts UTF-16 units, so a character outside the basic plane counts twice.
        if (sheet.name.empty() || units.size() / 2 > 31) {
            error = L"工作表名 \"" + sheet.name + L"\" 无法存入 .xls 文件";
            return false;
        }
        std::string p;
        put32(p, 0);  // the sheet's offset, filled in below
        p.push_back(0);
        p.push_back(0);
        p.push_back(static_cast<char>(units.size() / 2));
        p.push_back(1);
        p += units;
        // The record's type and length take four bytes, and the offset field comes first in the
        // payload.
        offsets.push_back(out.size() + 4);
        record(out, 0x0085, p);
    }
    out += eof();
    for (size_t i = 0; i < data.sheets.size(); ++i) {
        // Taken just before the sheet's first record is added, so it is the position where that
        // sheet begins in the stream.
        set32(out, offsets[i], static_cast<std::uint32_t>(out.size()));
        if (!sheetStream(data.sheets[i], i == 0, out, error)) return false;
    }
    return true;
}

void directoryEntry(std::string& dir, const std::wstring& name, int type, std::uint32_t child, std::uint32_t start,
                    std::uint32_t size)
{
    std::string e(128, '\0');
    std::string units = hostsys::toUtf16(name, false);
    // The name field holds 64 bytes including the closing zero, so a name may have at most 31
    // units.
    std::memcpy(&e[0], units.data(), units.size());
    // The length includes the two zero bytes after the name: 18 for "Workbook". An unused entry
    // has 0.
    e[64] = static_cast<char>(name.empty() ? 0 : units.size() + 2);
    e[66] = static_cast<char>(type);
    e[67] = 1;  // black
    set32(e, 68, kNoStream);
    set32(e, 72, kNoStream);
    set32(e, 76, child);
    set32(e, 116, start);
    set32(e, 120, size);
    dir += e;
}

// The compound file around one stream, which is padded to the 4096 bytes below which it would belong
// in the mini stream.
std::string compoundFile(std::string stream)
{
    if (stream.size() < 4096) stream.resize(4096, '\0');
    const size_t sector = 512;
    size_t streamSectors = (stream.size() + sector - 1) / sector;
    size_t fatSectors = 0, difatSectors = 0;
    // The tables also have to describe their own sectors, so their size is repeated until it
    // settles. With 127 stream sectors and one for the directory, 128 entries fit one FAT sector;
    // that sector makes it 129, two are needed, and the next round confirms two.
    for (;;) {
        size_t total = streamSectors + 1 + fatSectors + difatSectors;
        size_t needFat = (total + 127) / 128;
        size_t needDifat = needFat > 109 ? (needFat - 109 + 126) / 127 : 0;
        if (needFat == fatSectors && needDifat == difatSectors) break;
        fatSectors = needFat;
        difatSectors = needDifat;
    }
    // Sectors are laid out as stream, directory, FAT, then the list sectors for a FAT of more than
    // 109 sectors. The parts are appended below in this same order, and the numbers hold only
    // because of it.
    std::uint32_t dirSector = static_cast<std::uint32_t>(streamSectors);
    std::uint32_t firstFat = dirSector + 1;
    std::uint32_t firstDifat = firstFat + static_cast<std::uint32_t>(fatSectors);

    std::string header(512, '\0');
    std::memcpy(&header[0], "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header[24] = 0x3E;
    header[26] = 0x03;
    header[28] = static_cast<char>(0xFE);
    header[29] = static_cast<char>(0xFF);
    header[30] = 0x09;
    header[32] = 0x06;
    set32(header, 44, static_cast<std::uint32_t>(fatSectors));
    set32(header, 48, dirSector);
    set32(header, 56, 4096);
    // There is no mini stream, so its table is an empty chain.
    set32(header, 60, kEndOfChain);
    set32(header, 68, difatSectors ? firstDifat : kEndOfChain);
    set32(header, 72, static_cast<std::uint32_t>(difatSectors));
    for (size_t i = 0; i < 109; ++i)
        set32(header, 76 + 4 * i, i < fatSectors ? firstFat + static_cast<std::uint32_t>(i) : kFreeSector);

    std::string out = header + stream;
    // Fills the last sector with zeros; the directory entry keeps the exact stream size.
    out.resize(512 + streamSectors * sector, '\0');
    std::string dir;
    // Child 1 is the index of the "Workbook" entry, by which readers find it from the root.
    directoryEntry(dir, L"Root Entry", 5, 1, kEndOfChain, 0);
    directoryEntry(dir, L"Workbook", 2, kNoStream, 0, static_cast<std::uint32_t>(stream.size()));
    // Two unused entries bring the directory to 4 * 128 = 512 bytes, exactly one sector.
    directoryEntry(dir, L"", 0, kNoStream, 0, 0);
    directoryEntry(dir, L"", 0, kNoStream, 0, 0);
    out += dir;

    std::string fat;
    for (size_t i = 0; i < fatSectors * 128; ++i) {
        std::uint32_t v = kFreeSector;
        if (i < streamSectors)
            v = i + 1 < streamSectors ? static_cast<std::uint32_t>(i + 1) : kEndOfChain;
        else if (i == dirSector)
            v = kEndOfChain;
        else if (i >= firstFat && i < firstDifat)
            v = kFatSector;
        else if (i >= firstDifat && i < firstDifat + difatSectors)
            v = kDifatSector;
        put32(fat, v);
    }
    out += fat;
    for (size_t d = 0; d < difatSectors; ++d) {
        std::string s;
        for (size_t k = 0; k < 127; ++k) {
            // The header holds the first 109 FAT sectors, so the first list sector starts at index
            // 109 and the second at 236.
            size_t fatIndex = 109 + d * 127 + k;
            put32(s, fatIndex < fatSectors ? firstFat + static_cast<std::uint32_t>(fatIndex) : kFreeSector);
        }
        put32(s, d + 1 < difatSectors ? firstDifat + static_cast<std::uint32_t>(d + 1) : kEndOfChain);
        out += s;
    }
    return out;
}

}  // namespace

bool buildXls(const WorkbookData& data, std::string& bytes, std::wstring& error)
{
    std::string stream;
    // On failure bytes is left as it was, since the file is put together only from a complete
    // stream.
    if (!workbookStream(data, stream, error)) return false;
    bytes = compoundFile(std::move(stream));
    return true;
}

}  // namespace hostoffice
