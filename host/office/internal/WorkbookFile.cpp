/*
 * Picks a reader by the first bytes of a file and a writer by the format it is passed. A .xls is
 * read in two passes: readXls fills the sheets, then restoreXlsCellKinds corrects them from the
 * bytes already in memory, so it has to come second. A failure comes back as false.
 */
#include "office/internal/WorkbookFile.h"

#include <sys/stat.h>

#include "sys/Encoding.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"
#include "sys/hostonly/FileIo.h"

namespace hostoffice {

bool readWorkbook(const std::string& nativePath, WorkbookData& out, WorkbookFormat& format, std::wstring& error)
{
    std::string bytes, why;
    if (!hostsys::readWholeFile(nativePath, bytes, &why)) {
        error = L"无法读取 (" + hostsys::fromUtf8(why) + L")";
        return false;
    }
    // A file shorter than the signature compares unequal and falls through to the last error.
    if (bytes.compare(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") == 0) {
        format = WorkbookFormat::Xls;
        if (readXls(nativePath, out, error)) {
            restoreXlsCellKinds(bytes, out);
            return true;
        }
        // A password-protected .xlsx is a compound file holding the encrypted package.
        if (bytes.find(hostsys::toUtf16(L"EncryptedPackage", false)) != std::string::npos) error = L"工作簿已加密";
        return false;
    }
    if (bytes.compare(0, 4, "PK\x03\x04") == 0) {
        format = WorkbookFormat::Xlsx;
        return readXlsx(bytes, out, error);
    }
    error = bytes.empty() ? L"文件为空" : L"文件不是工作簿 (.xls 或 .xlsx)";
    return false;
}

WorkbookFormat formatForName(const std::wstring& name, WorkbookFormat fallback)
{
    auto endsWith = [&](const wchar_t* tail) {
        std::wstring t = tail;
        return name.size() >= t.size() && hostsys::sameNameNoCase(name.substr(name.size() - t.size()), t);
    };
    // ".xlsx" does not end in ".xls", so the two tests cannot both match.
    if (endsWith(L".xlsx")) return WorkbookFormat::Xlsx;
    if (endsWith(L".xls")) return WorkbookFormat::Xls;
    return fallback;
}

bool writeWorkbook(const std::string& nativePath, const WorkbookData& data, WorkbookFormat format, std::wstring& error)
{
    struct stat st;
    // Renaming over a file does not need write permission on it, so a read-only target has to be
    // refused here. A missing target passes.
    if (::stat(nativePath.c_str(), &st) == 0 && !(st.st_mode & S_IWUSR)) {
        error = L"文件只读";
        return false;
    }
    if (format == WorkbookFormat::Xlsx) return writeXlsx(nativePath, data, error);
    std::string bytes, why;
    if (!buildXls(data, bytes, error)) return false;
    if (!hostsys::writeFileAtomically(nativePath, bytes, &why)) {
        error = L"无法写入 (" + hostsys::fromUtf8(why) + L")";
        return false;
    }
    return true;
}

}  // namespace hostoffice
