// The .xls reader library gives boolean and error cells as numbers. This pass reads the workbook
// stream itself (compound file, then BIFF records) and gives those cells their kinds back: BOOLERR
// records, and formulas whose cached result is a boolean or an error. Every offset and length read
// is checked against what the file holds; anything unexpected ends the pass and leaves the cells as
// the library read them.
#include <cstdint>
#include <cstring>

#include "office/internal/WorkbookFile.h"
#include "sys/Encoding.h"
#include "sys/WinPath.h"

namespace hostoffice {
namespace {

const std::uint32_t kEndOfChain = 0xFFFFFFFE;

// Little-endian, so the bytes 00 02 00 00 give 512. Each byte goes through unsigned char because a
// signed char of 0xFF would spread ones over the upper bits. The caller makes sure that four bytes
// exist at the position.
std::uint32_t u32(const std::string& s, size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3])) << 24;
}

unsigned u16(const std::string& s, size_t at)
{
    return static_cast<unsigned>(static_cast<unsigned char>(s[at])) |
           static_cast<unsigned>(static_cast<unsigned char>(s[at + 1])) << 8;
}

// Finds a named stream in a compound file and joins its scattered sectors into one string. The
// file allocation table (FAT) gives for each sector the number of the next one.
class CompoundFile {
public:
    explicit CompoundFile(const std::string& bytes) : b_(bytes) {}

    bool stream(const std::wstring& wanted, std::string& out)
    {
        // The header fields read from here on all lie in the first 512 bytes; the last is the FAT
        // list, which ends at 76 + 4 * 109 = 512.
        if (b_.size() < 512 || !readFat()) return false;
        std::string dir;
        if (!chain(u32(b_, 48), fat_, dir)) return false;
        std::string root;
        for (size_t at = 0; at + 128 <= dir.size(); at += 128) {
            unsigned nameBytes = u16(dir, at + 64);
            int type = static_cast<unsigned char>(dir[at + 66]);
            std::uint32_t start = u32(dir, at + 116), size = u32(dir, at + 120);
            // The root entry's own chain holds the mini stream, so it has to be loaded before a
            // small stream is looked up in it.
            if (type == 5 && root.empty() && !chain(start, fat_, root)) return false;
            // The name length is in bytes and includes the closing zero: "Workbook" has 18, of
            // which 16 are the name. More than 64 would run past the name field.
            if (type != 2 || nameBytes < 2 || nameBytes > 64) continue;
            std::wstring name = hostsys::fromUtf16(dir.substr(at, nameBytes - 2), false);
            if (!hostsys::sameNameNoCase(name, wanted)) continue;
            // Streams below the header's cutoff size live in the mini stream, the others in
            // sectors of their own.
            if (size >= u32(b_, 56)) return chain(start, fat_, out) && trim(out, size);
            return miniStream(root, start, size, out);
        }
        return false;
    }

private:
    bool readFat()
    {
        unsigned shift = u16(b_, 30);
        // The sector size is a power of two: 9 gives 512 bytes, 12 gives 4096.
        if (shift != 9 && shift != 12) return false;
        sector_ = size_t(1) << shift;
        std::vector<std::uint32_t> fatSectors;
        for (size_t i = 0; i < 109; ++i) fatSectors.push_back(u32(b_, 76 + 4 * i));
        std::uint32_t difat = u32(b_, 68);
        // The header lists 109 FAT sectors; further ones are listed in chained sectors whose last
        // four bytes link to the next, so one of 512 bytes lists 127. The guard ends a chain that
        // loops back on itself.
        for (size_t guard = 0; difat < kEndOfChain && guard < 1 + b_.size() / sector_; ++guard) {
            size_t at = offset(difat);
            if (at + sector_ > b_.size()) return false;
            for (size_t k = 0; k + 4 < sector_; k += 4) fatSectors.push_back(u32(b_, at + k));
            difat = u32(b_, at + sector_ - 4);
        }
        std::uint32_t count = u32(b_, 44);
        // Only the first count entries are in use. Following an unused one would point outside the
        // file and fail the whole read.
        for (std::uint32_t i = 0; i < count && i < fatSectors.size(); ++i) {
            size_t at = offset(fatSectors[i]);
            if (at + sector_ > b_.size()) return false;
            for (size_t k = 0; k < sector_; k += 4) fat_.push_back(u32(b_, at + k));
        }
        return !fat_.empty();
    }

    // The header takes the place of one sector, so with 512-byte sectors sector 0 starts at 512
    // and sector 8 at 4608.
    size_t offset(std::uint32_t sector) const { return (static_cast<size_t>(sector) + 1) * sector_; }

    bool chain(std::uint32_t start, const std::vector<std::uint32_t>& table, std::string& out) const
    {
        out.clear();
        for (std::uint32_t s = start, steps = 0; s != kEndOfChain; s = table[s], ++steps) {
            size_t at = offset(s);
            // More steps than the table has entries means the chain runs in a circle. The test
            // also comes before table[s] is read by the loop's step.
            if (s >= table.size() || steps > table.size() || at + sector_ > b_.size()) return false;
            out.append(b_, at, sector_);
        }
        return true;
    }

    // The same walk as chain, but over 64-byte pieces of the root's data and with a table of its
    // own. There is no header to skip here: piece 3 starts at 192.
    bool miniStream(const std::string& root, std::uint32_t start, std::uint32_t size, std::string& out)
    {
        std::string miniFatBytes;
        if (!chain(u32(b_, 60), fat_, miniFatBytes)) return false;
        std::vector<std::uint32_t> miniFat;
        for (size_t k = 0; k + 4 <= miniFatBytes.size(); k += 4) miniFat.push_back(u32(miniFatBytes, k));
        out.clear();
        for (std::uint32_t s = start, steps = 0; s != kEndOfChain; s = miniFat[s], ++steps) {
            size_t at = static_cast<size_t>(s) * 64;
            if (s >= miniFat.size() || steps > miniFat.size() || at + 64 > root.size()) return false;
            out.append(root, at, 64);
        }
        return trim(out, size);
    }

    static bool trim(std::string& s, std::uint32_t size)
    {
        // A chain yields whole sectors, so 5000 bytes arrive as 5120 and are cut back. Fewer bytes
        // than the directory entry promises is a failure.
        if (s.size() < size) return false;
        s.resize(size);
        return true;
    }

    // A reference, so the file's bytes must outlive this object.
    const std::string& b_;
    size_t sector_ = 512;
    std::vector<std::uint32_t> fat_;
};

}  // namespace

void restoreXlsCellKinds(const std::string& fileBytes, WorkbookData& data)
{
    std::string wb;
    CompoundFile cf(fileBytes);
    // Older BIFF versions name the stream "Book".
    if (!cf.stream(L"Workbook", wb) && !cf.stream(L"Book", wb)) return;
    std::vector<std::uint32_t> sheetOffsets;
    int sheet = -1;
    for (size_t at = 0; at + 4 <= wb.size();) {
        unsigned type = u16(wb, at), length = u16(wb, at + 2);
        size_t body = at + 4;
        if (body + length > wb.size()) return;
        if (type == 0x0085 && length >= 6 && wb[body + 5] == 0)  // a worksheet's entry
            sheetOffsets.push_back(u32(wb, body));
        // A substream begins. Its position is matched with the offsets gathered from the sheet
        // entries before it; one that matches no worksheet leaves sheet at -1, and its cells are
        // skipped.
        if (type == 0x0809 && length >= 4 && u16(wb, body + 2) != 0x0005) {
            sheet = -1;
            for (size_t i = 0; i < sheetOffsets.size(); ++i)
                if (sheetOffsets[i] == at) sheet = static_cast<int>(i);
            if (sheetOffsets.size() != data.sheets.size())
                return;  // sheets the library counts otherwise: no safe way to match them
        }
        if (sheet >= 0 && (type == 0x0205 || type == 0x0006)) {
            int row = static_cast<int>(u16(wb, body)) + 1, column = static_cast<int>(u16(wb, body + 2)) + 1;
            CellStore& cells = *data.sheets[static_cast<size_t>(sheet)].cells;
            if (type == 0x0205 && length >= 8) {
                int value = static_cast<unsigned char>(wb[body + 6]);
                // The second byte tells the two kinds apart: 42 with 1 is the error #N/A, 1 with 0
                // is the boolean true.
                cells.set(row, column, wb[body + 7] ? CellValue::ofError(value) : CellValue::ofBoolean(value != 0));
            } else if (type == 0x0006 && length >= 20 && u16(wb, body + 12) == 0xFFFF) {
                int kind = static_cast<unsigned char>(wb[body + 6]), value = static_cast<unsigned char>(wb[body + 8]);
                if (kind == 1)
                    cells.set(row, column, CellValue::ofBoolean(value != 0));
                else if (kind == 2)
                    cells.set(row, column, CellValue::ofError(value));
            }
        }
        at = body + length;
    }
}

}  // namespace hostoffice
