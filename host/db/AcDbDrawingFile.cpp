// Reading and saving the host's own drawing file.
#include "db/AcDbDatabase.h"

#include "db/AcDbHostHooks.h"
#include "db/internal/DbImpl.h"
#include "db/internal/DrawingFile.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {
Acad::ErrorStatus refuse(AcDbDatabaseImpl& d, const ACHAR* fileName, const std::wstring& problem, Acad::ErrorStatus es)
{
    d.fileError = L"\"" + std::wstring(fileName ? fileName : L"") + L"\" " + problem;
    acdbHostHooks().fileError(d.fileError);
    return es;
}

bool anyOpen(const AcDbDatabaseImpl& d)
{
    for (auto& [h, stub] : d.stubs)
        if (stub->obj && AcDbObjectAccess::isOpen(stub->obj))
            return true;
    return false;
}
}  // namespace

Acad::ErrorStatus AcDbDatabase::readDwgFile(const ACHAR* fileName, int, bool, const wchar_t*)
{
    AcDbDatabaseImpl& d = *m_impl;
    if (fileName == nullptr || *fileName == 0)
        return refuse(d, fileName, L"cannot be read: no file name", Acad::eInvalidInput);
    if (anyOpen(d))
        return refuse(d, fileName, L"cannot be read into a drawing whose objects are open", Acad::eInvalidOpenState);
    const std::string path = hostsys::mapPath(fileName);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return refuse(d, fileName, L"cannot be read: the file does not exist", Acad::eFileNotFound);
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return refuse(d, fileName, L"cannot be read: " + hostsys::fromUtf8(std::strerror(errno)), Acad::eFileAccessErr);
    std::vector<std::uint8_t> bytes(size_t(in.tellg()));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
        return refuse(d, fileName, L"cannot be read: the read failed", Acad::eFileAccessErr);

    // Everything is read into a scratch database first; only a complete read replaces this one.
    AcDbDatabase scratch(false, true);
    std::wstring problem;
    Acad::ErrorStatus es = drawingfile::deserialize(bytes.data(), bytes.size(), scratch, problem);
    if (es != Acad::eOk)
        return refuse(d, fileName, problem, es);
    d.swapContents(scratch.impl());
    d.fileName = fileName;
    d.fileError.clear();
    if (acdbHostHooks().onDatabaseRead)
        acdbHostHooks().onDatabaseRead(this);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::saveAs(const ACHAR* fileName, bool bBakAndRename, AcDb::AcDbDwgVersion, const void*)
{
    AcDbDatabaseImpl& d = *m_impl;
    if (fileName == nullptr || *fileName == 0)
        return refuse(d, fileName, L"cannot be saved: no file name", Acad::eInvalidInput);
    if (d.blockTable.isNull())
        return refuse(d, fileName, L"cannot be saved: the drawing is empty", Acad::eNoDatabase);
    const std::filesystem::path target = hostsys::mapPath(fileName);
    const std::vector<std::uint8_t> bytes = drawingfile::serialize(*this);

    // Written beside the target and renamed over it, so a failed save leaves the old file as it was.
    std::filesystem::path temp = target;
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::FILE* f = std::fopen(temp.c_str(), "wb");
        if (f == nullptr)
            return refuse(d, fileName, L"cannot be saved: " + hostsys::fromUtf8(std::strerror(errno)), Acad::eFileAccessErr);
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0 &&
                             ::fsync(::fileno(f)) == 0;
        const int err = errno;
        if (std::fclose(f) != 0 || !written) {
            std::filesystem::remove(temp);
            return refuse(d, fileName, L"cannot be saved: " + hostsys::fromUtf8(std::strerror(err)), Acad::eFileAccessErr);
        }
    }
    std::error_code ec;
    if (bBakAndRename && std::filesystem::exists(target, ec)) {
        std::filesystem::path bak = target;
        bak.replace_extension(".bak");
        std::filesystem::copy_file(target, bak, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            std::filesystem::remove(temp);
            return refuse(d, fileName, L"cannot be saved: the backup copy failed (" + hostsys::fromUtf8(ec.message()) + L")",
                          Acad::eFileAccessErr);
        }
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::filesystem::remove(temp);
        return refuse(d, fileName, L"cannot be saved: " + hostsys::fromUtf8(ec.message()), Acad::eFileAccessErr);
    }
    d.fileName = fileName;
    d.fileError.clear();
    return Acad::eOk;
}
