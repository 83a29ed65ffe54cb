// Loads arbitrary bytes as a linetype file into a new drawing: every linetype, then one by name.
#include "FuzzFile.h"
#include "db/AcDbDatabase.h"
#include "sys/hostonly/Problems.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    hostsys::setProblemSink([](const std::wstring&) {});
    const std::wstring file = WriteFuzzFile(data, size, ".lin");
    AcDbDatabase db(true, true);
    db.loadLineTypeFile(L"*", file.c_str());
    AcDbDatabase other(true, true);
    other.loadLineTypeFile(L"CENTER", file.c_str());
    hostsys::takeProblems();
    return 0;
}
