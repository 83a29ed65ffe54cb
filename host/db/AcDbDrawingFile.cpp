// Reading and saving the host's own drawing file.
#include "db/AcDbDatabase.h"

#include "db/hostonly/AcDbHostHooks.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/internal/BlockCycles.h"
#include "db/hostonly/AcDbUndoFile.h"
#include "db/internal/DbImpl.h"
#include "db/internal/DrawingFile.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"
#include "sys/hostonly/FileIo.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {
// Leaves the message in fileError for later queries, reports it through the host hook and hands es
// back, so a caller can refuse in a single return statement. A null file name is shown as empty
// quotes.
Acad::ErrorStatus refuse(AcDbDatabaseImpl& d, const ACHAR* fileName, const std::wstring& problem, Acad::ErrorStatus es)
{
    d.fileError = L"\"" + std::wstring(fileName ? fileName : L"") + L"\" " + problem;
    acdbHostHooks().fileError(d.fileError);
    return es;
}

// Goes through the database's stubs and stops at the first open object; a stub with no object in
// memory can't be open and is skipped.
bool anyOpen(const AcDbDatabaseImpl& d)
{
    for (auto& [h, stub] : d.stubs)
        if (stub->obj && AcDbObjectAccess::isOpen(stub->obj)) return true;
    return false;
}
}  // namespace

// Runs from cheap checks to costly ones: name, open objects, file, contents, block cycles. Each
// refusal comes before the swap, so this database keeps its contents and file name, and just
// fileError changes. The unnamed parameters have no effect.
Acad::ErrorStatus AcDbDatabase::readDwgFile(const ACHAR* fileName, int, bool, const wchar_t*)
{
    AcDbDatabaseImpl& d = *m_impl;
    if (fileName == nullptr || *fileName == 0) return refuse(d, fileName, L"无法读取: 没有文件名", Acad::eInvalidInput);
    if (anyOpen(d)) return refuse(d, fileName, L"无法读入对象尚未关闭的图形", Acad::eInvalidOpenState);
    const std::string path = hostsys::mapPath(fileName);
    std::error_code ec;
    // The error_code overload doesn't throw; a path whose status can't be queried is reported as
    // not found too.
    if (!std::filesystem::is_regular_file(path, ec))
        return refuse(d, fileName, L"无法读取: 文件不存在", Acad::eFileNotFound);
    // Opening at the end makes tellg give the file's size for the buffer, hence the seek back to 0
    // before reading.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return refuse(d, fileName, L"无法读取: " + hostsys::fromUtf8(std::strerror(errno)), Acad::eFileAccessErr);
    std::vector<std::uint8_t> bytes(size_t(in.tellg()));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
        return refuse(d, fileName, L"无法读取: 读取失败", Acad::eFileAccessErr);

    // Everything is read into a scratch database first; only a complete read replaces this one.
    AcDbDatabase scratch(false, true);
    std::wstring problem;
    Acad::ErrorStatus es = hostdb::drawingfile::deserialize(bytes.data(), bytes.size(), scratch, problem);
    if (es != Acad::eOk) return refuse(d, fileName, problem, es);
    // Needs the complete block table, so it follows deserialize. A block A that inserts B, which
    // inserts A again, is refused, since expanding it would not end.
    if (const AcDbBlockTableRecord* cycle = acdbSelfInsertingBlock(scratch)) {
        AcDbObjectAccess::ScopedRead read(cycle);
        return refuse(d, fileName, L"无法读取: 块“" + std::wstring(cycle->name()) + L"”插入了自身 (直接或经由其他块)",
                      Acad::eSelfReference);
    }
    d.swapContents(scratch.impl());
    // Set after the swap and before the hook, so the hook sees the new contents under the new name
    // with no error pending.
    d.fileName = fileName;
    d.fileError.clear();
    if (acdbHostHooks().onDatabaseRead) acdbHostHooks().onDatabaseRead(this);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::saveAs(const ACHAR* fileName, bool bBakAndRename, AcDb::AcDbDwgVersion, const void*)
{
    AcDbDatabaseImpl& d = *m_impl;
    if (fileName == nullptr || *fileName == 0) return refuse(d, fileName, L"无法保存: 没有文件名", Acad::eInvalidInput);
    // A database without a block table has nothing to save, and is refused before the target is
    // touched.
    if (d.blockTable.isNull()) return refuse(d, fileName, L"无法保存: 图形为空", Acad::eNoDatabase);
    const std::string target = hostsys::mapPath(fileName);
    // Written as it is made; a failed save leaves the old file and the old backup as they were.
    std::string why;
    if (!hostsys::writeFileAtomically(
            target, [this](const hostsys::FileSink& sink) { return hostdb::drawingfile::writeFile(*this, sink); },
            &why, bBakAndRename))
        return refuse(d, fileName, L"无法保存: " + hostsys::fromUtf8(why), Acad::eFileAccessErr);
    // A new drawing's first save under a name drops its undo file.
    if (d.fileName.empty() && d.undoFile) d.undoFile->clear();
    // Has to follow the undo check above, which recognises a first save by the still empty name; a
    // later save finds a name and keeps the undo file.
    d.fileName = fileName;
    d.fileError.clear();
    return Acad::eOk;
}
