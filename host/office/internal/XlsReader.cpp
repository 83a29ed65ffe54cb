/*
 * Reads a .xls with the FreeXL library in a forked child and carries the result back through a
 * pipe. The child fills a WorkbookData with readXlsDirect, serialize flattens it to bytes, and the
 * parent rebuilds it with deserialize. The two sides share nothing but those bytes, so serialize
 * and deserialize must agree on the order and width of every field. The caller's workbook is
 * replaced only after a complete read.
 */
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <freexl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "office/internal/WorkbookFile.h"
#include "sys/Utf8.h"

namespace hostoffice {
namespace {

std::wstring freexlError(int rc)
{
    // Codes with the same meaning for the user share one text; the rest show their number so that
    // they can still be told apart.
    switch (rc) {
        case FREEXL_CRAFTED_FILE: return L"工作簿严重损坏";
        case FREEXL_INVALID_CHARACTER:
        case FREEXL_UNSUPPORTED_CHARSET: return L"工作簿的文字无法解码";
        case FREEXL_INSUFFICIENT_MEMORY: return L"工作簿过大";
        case FREEXL_INVALID_CFBF_HEADER:
        case FREEXL_CFBF_INVALID_SIGNATURE:
        case FREEXL_CFBF_INVALID_SECTOR_SIZE: return L"复合文件头已损坏";
        case FREEXL_CFBF_READ_ERROR:
        case FREEXL_CFBF_SEEK_ERROR:
        case FREEXL_CFBF_EMPTY_FAT_CHAIN:
        case FREEXL_CFBF_ILLEGAL_FAT_ENTRY: return L"复合文件不完整或已损坏";
        case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return L"复合文件中没有工作簿";
        default: return L"工作簿已损坏 (读取错误 " + std::to_wstring(rc) + L")";
    }
}

// Dates come as text from the reader; the platform's raw values are serial day numbers (1900 system).
bool serialDate(const char* text, int type, double& serial)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    double days = 0;
    if (type == FREEXL_CELL_TIME) {
        // A time has no day, so days stays 0 and "12:00:00" becomes 0.5.
        if (std::sscanf(text, "%d:%d:%d", &h, &mi, &s) != 3) return false;
    } else {
        // The count of parsed fields tells a date (3) from a date with time (6). A text broken off
        // in between, such as one without seconds, is refused and the caller keeps it as text.
        int n = std::sscanf(text, "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
        if (n != 3 && n != 6) return false;
        // Days from 1899-12-30, the origin that makes the platform's serial numbers come out right after
        // its phantom 1900-02-29.
        auto civil = [](int yy, int mm, int dd) {
            // January and February count with the year before, so that a leap day falls at the end
            // of the counted year.
            yy -= mm <= 2;
            long era = (yy >= 0 ? yy : yy - 399) / 400;
            long yoe = yy - era * 400;
            // Days since the first of March: 1 March gives 0, 1 April gives (153 + 2) / 5 = 31.
            long doy = (153 * (mm + (mm > 2 ? -3 : 9)) + 2) / 5 + dd - 1;
            long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
            // 146097 is the number of days in 400 years. The constant at the end cancels out, as
            // only differences are used.
            return era * 146097 + doe - 719468;
        };
        days = static_cast<double>(civil(y, mo, d) - civil(1899, 12, 30));
        // Dates before the phantom day come out one too high: 1900-01-01 lies 2 days after the
        // origin and becomes 1, while 1900-03-01 stays 61.
        if (days < 61) days -= 1;
    }
    serial = days + (h * 3600 + mi * 60 + s) / 86400.0;
    return true;
}

}  // namespace

// The library itself, run in the child process.
static bool readXlsDirect(const std::string& nativePath, WorkbookData& out, std::wstring& error)
{
    const void* handle = nullptr;
    int rc = freexl_open(nativePath.c_str(), &handle);
    if (rc != FREEXL_OK) {
        error = freexlError(rc);
        // A failed open can still leave a handle to release.
        if (handle) freexl_close(handle);
        return false;
    }
    unsigned int sheets = 0, password = 0;
    // Encryption is tested before any sheet is touched, so that the user gets this reason and not
    // a general read error.
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED) {
        freexl_close(handle);
        error = L"工作簿已加密";
        return false;
    }
    rc = freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    WorkbookData data;
    for (unsigned int i = 0; rc == FREEXL_OK && i < sheets; ++i) {
        const char* name = nullptr;
        unsigned int rows = 0;
        unsigned short columns = 0;
        rc = freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name);
        // The dimensions and cell values below are those of the active sheet, so the selection has
        // to come first.
        if (rc == FREEXL_OK) rc = freexl_select_active_worksheet(handle, static_cast<unsigned short>(i));
        if (rc == FREEXL_OK) rc = freexl_worksheet_dimensions(handle, &rows, &columns);
        if (rc != FREEXL_OK) break;
        SheetData sheet;
        sheet.name = hostsys::fromUtf8(name ? name : "");
        // The break below leaves only the column loop; the test of rc here then ends the rows, and
        // the one in the sheet loop ends the sheets.
        for (unsigned int r = 0; rc == FREEXL_OK && r < rows; ++r)
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                rc = freexl_get_cell_value(handle, r, c, &cell);
                if (rc != FREEXL_OK) break;
                CellValue v;
                double serial = 0;
                switch (cell.type) {
                    case FREEXL_CELL_INT: v = CellValue::ofNumber(cell.value.int_value); break;
                    case FREEXL_CELL_DOUBLE: v = CellValue::ofNumber(cell.value.double_value); break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT: v = CellValue::ofText(hostsys::fromUtf8(cell.value.text_value)); break;
                    case FREEXL_CELL_DATE:
                    case FREEXL_CELL_DATETIME:
                    case FREEXL_CELL_TIME:
                        // A date that cannot be converted is kept as the text the library gave.
                        v = serialDate(cell.value.text_value, cell.type, serial)
                                ? CellValue::ofNumber(serial)
                                : CellValue::ofText(hostsys::fromUtf8(cell.value.text_value));
                        break;
                    // Other types leave v empty, and setting an empty value stores no cell.
                    default: break;
                }
                // The library counts rows and columns from 0, the store from 1.
                sheet.cells->set(static_cast<int>(r) + 1, c + 1, std::move(v));
            }
        data.sheets.push_back(std::move(sheet));
    }
    freexl_close(handle);
    // One failed cell gives up the whole workbook; the sheets gathered so far are dropped with
    // data.
    if (rc != FREEXL_OK) {
        error = freexlError(rc);
        return false;
    }
    out = std::move(data);
    return true;
}

namespace {

// What the child sends back: a flag, the error, then the sheets with their cells.
void putNumber(std::string& out, std::uint64_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
void putText(std::string& out, const std::wstring& text)
{
    // The length counts UTF-8 bytes, not characters, because the receiver cuts the text out by
    // bytes.
    std::string utf8 = hostsys::toUtf8(text);
    putNumber(out, utf8.size());
    out += utf8;
}

std::string serialize(bool ok, const WorkbookData& data, const std::wstring& error)
{
    // The flag is one character; numbers after it take eight bytes each. They are in the machine's
    // own byte order, which works because both ends are the same program on the same machine.
    std::string out(1, ok ? '1' : '0');
    putText(out, error);
    putNumber(out, data.sheets.size());
    for (const SheetData& sheet : data.sheets) {
        putText(out, sheet.name);
        auto cells = sheet.cells->sorted();
        putNumber(out, cells.size());
        for (const auto& [at, cell] : cells) {
            putNumber(out, static_cast<std::uint64_t>(at.first));
            putNumber(out, static_cast<std::uint64_t>(at.second));
            putNumber(out, static_cast<std::uint64_t>(cell->kind));
            std::uint64_t bits;
            // The bit pattern travels, so the number arrives exactly, without rounding through
            // text.
            std::memcpy(&bits, &cell->number, sizeof bits);
            putNumber(out, bits);
            putText(out, cell->text);
        }
    }
    return out;
}

// Takes the fields back out in the order they were put in. A false return means that the bytes
// ended too early.
class Reader {
public:
    explicit Reader(const std::string& s) : s_(s) {}
    bool number(std::uint64_t& v)
    {
        if (at_ + sizeof v > s_.size()) return false;
        std::memcpy(&v, s_.data() + at_, sizeof v);
        at_ += sizeof v;
        return true;
    }
    bool text(std::wstring& t)
    {
        std::uint64_t n;
        // Compared with what is left rather than added to at_, so that a huge length cannot
        // overflow the sum.
        if (!number(n) || n > s_.size() - at_) return false;
        t = hostsys::fromUtf8(s_.substr(at_, n));
        at_ += n;
        return true;
    }

private:
    const std::string& s_;
    // Starts behind the flag, which deserialize looks at itself.
    size_t at_ = 1;
};

bool deserialize(const std::string& blob, WorkbookData& out, std::wstring& error)
{
    Reader r(blob);
    std::uint64_t sheets = 0;
    if (blob.empty() || !r.text(error) || !r.number(sheets)) return false;
    // The error text has already been read, so a failure in the child reaches the caller with its
    // reason.
    if (blob[0] != '1') return false;
    WorkbookData data;
    for (std::uint64_t i = 0; i < sheets; ++i) {
        SheetData sheet;
        std::uint64_t cells = 0;
        if (!r.text(sheet.name) || !r.number(cells)) return false;
        for (std::uint64_t k = 0; k < cells; ++k) {
            std::uint64_t row, column, kind, bits;
            CellValue v;
            if (!r.number(row) || !r.number(column) || !r.number(kind) || !r.number(bits) || !r.text(v.text) ||
                kind > CellValue::Error)
                return false;
            // The kind was checked against the last enumerator above, before this cast.
            v.kind = static_cast<CellValue::Kind>(kind);
            std::memcpy(&v.number, &bits, sizeof bits);
            sheet.cells->set(static_cast<int>(row), static_cast<int>(column), std::move(v));
        }
        data.sheets.push_back(std::move(sheet));
    }
    out = std::move(data);
    return true;
}

}  // namespace

// The reader library is not safe on every damaged file, so it runs in a child process: a file that
// makes it crash is reported as damaged and the host goes on.
bool readXls(const std::string& nativePath, WorkbookData& out, std::wstring& error)
{
    int fds[2];
    if (::pipe(fds) != 0) {
        error = L"无法读取工作簿 (没有管道)";
        return false;
    }
    // From here the child works on its own copy of memory: what it stores in out or error would
    // never reach the parent, hence the pipe.
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        error = L"无法读取工作簿 (无法启动进程)";
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        WorkbookData data;
        std::wstring why;
        bool ok = readXlsDirect(nativePath, data, why);
        std::string blob = serialize(ok, data, why);
        // A pipe may take only part of the data in one call, so the rest is offered again until
        // all of it is gone.
        for (size_t done = 0; done < blob.size();) {
            ssize_t n = ::write(fds[1], blob.data() + done, blob.size() - done);
            if (n <= 0) ::_exit(1);
            done += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    // The parent's write end had to be closed first: while it is open, read never reports the end
    // of the data.
    std::string blob;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            blob.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(fds[0]);
    int status = 0;
    // Waiting comes after the pipe is drained. A child with more data than the pipe holds blocks
    // in write, and both processes would wait for each other.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A crash ends the child by a signal, so it has no normal exit status; a failed write gives
    // status 1. The bytes received are then not looked at.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = L"工作簿已损坏 (读取中止)";
        return false;
    }
    if (!deserialize(blob, out, error)) {
        // An empty text here means that the bytes were incomplete or the child had no reason to
        // give.
        if (error.empty()) error = L"工作簿已损坏";
        return false;
    }
    return true;
}

}  // namespace hostoffice
