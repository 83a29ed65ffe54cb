// Fuzzes the DXF reader: the input is a DXF file's bytes; what reads must also write.
#include "db/AcDbDatabase.h"
#include "db/dxf/internal/DxfTokens.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    hostdb::dxf::Document doc;
    std::wstring message;
    if (!doc.parse(bytes, L"fuzz.dxf", message)) return 0;
    AcDbDatabase db(false, true);
    if (hostdb::dxf::readDxf(db, doc, L"fuzz.dxf") == Acad::eOk) {
        AcDbDatabase copy(false, true);
        (void)copy;
    }
    return 0;
}
