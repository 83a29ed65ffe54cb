/*
 * Helpers for writing DXF: which header variables and classes the host handles itself, an entity's
 * layer name, and replacing a file from several pieces. The sub-entity filer passes groups on to
 * the text writer but slips in a given handle and owner, once each, ahead of the first groups that
 * reach it.
 */
#include "db/dxf/internal/DxfFile.h"

#include "db/AcDbEntity.h"
#include "db/AcRxObject.h"
#include "sys/Crt.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"
#include "sys/hostonly/FileIo.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <set>

namespace hostdb::dxf {

const char* const kChineseCodePage = "ANSI_936";

bool isWrittenHeaderVariable(const std::string& name)
{
    // Besides the database's own: the version and what goes with it, the code page, the next handle.
    static const std::set<std::string> written = {
        "$ACADVER",   "$ACADMAINTVER", "$DWGCODEPAGE", "$HANDSEED", "$HANDLING", "$INSBASE",   "$EXTMIN",
        "$EXTMAX",    "$LTSCALE",      "$TEXTSIZE",    "$TILEMODE", "$PDMODE",   "$PDSIZE",    "$LUPREC",
        "$CELTSCALE", "$CECOLOR",      "$CELWEIGHT",   "$CLAYER",   "$CELTYPE",  "$TEXTSTYLE", "$DIMSTYLE"};
    return written.count(name) != 0;
}

// An empty DXF name also counts, as such a class cannot be named in a CLASS entry.
bool isHostClass(const AcRxClass* cls) { return std::wcscmp(cls->appName(), L"Host") == 0 || *cls->dxfName() == 0; }

std::wstring layerName(const AcDbEntity* ent)
{
    ACHAR* name = ent->layer();
    std::wstring out = name ? name : L"0";
    // The name is the caller's to free, so it is copied first.
    std::free(name);
    return out;
}

bool writeFileAtomically(const wchar_t* fileName, std::initializer_list<std::string_view> pieces, std::wstring& message)
{
    std::string why;
    const auto produce = [&](const hostsys::FileSink& sink) {
        // The first piece the sink refuses ends the writing as failed.
        for (std::string_view piece : pieces)
            if (!sink(piece.data(), piece.size())) return false;
        return true;
    };
    if (hostsys::writeFileAtomically(hostsys::mapPath(fileName), produce, &why)) return true;
    message = std::wstring(L"无法写入 \"") + fileName + L"\": " + hostsys::fromUtf8(why);
    return false;
}

Acad::ErrorStatus SubEntityFiler::setError(Acad::ErrorStatus status, const ACHAR* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    const std::wstring m = hostsys::crtFormatV(fmt, args);
    va_end(args);
    // The text is already formatted, so it goes through "%ls"; a percent sign in it would
    // otherwise be read as a format.
    return m_w.setError(status, L"%ls", m.c_str());
}

Acad::ErrorStatus SubEntityFiler::setError(const ACHAR* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    const std::wstring m = hostsys::crtFormatV(fmt, args);
    va_end(args);
    return m_w.setError(L"%ls", m.c_str());
}

void SubEntityFiler::handleFirst()
{
    // Later calls do nothing, so one filer serves one sub-entity.
    if (m_handleWritten) return;
    m_handleWritten = true;
    m_w.groupHandle(5, m_handle);
}

// The object level of a sub-entity writes its (null) owner first of all: that is where handle and owner go.
Acad::ErrorStatus SubEntityFiler::writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id)
{
    handleFirst();
    // Only the first soft pointer is replaced by the owner; later ones pass through with their own
    // ids.
    if (code == AcDb::kDxfSoftPointerId && !m_ownerWritten) {
        m_ownerWritten = true;
        m_w.groupHandle(330, m_owner);
        return m_w.filerStatus();
    }
    return m_w.writeObjectId(code, id);
}

Acad::ErrorStatus SubEntityFiler::writeString(AcDb::DxfCode code, const ACHAR* value)
{
    handleFirst();
    return m_w.writeString(code, value);
}

}  // namespace hostdb::dxf
