// Reads arbitrary bytes as the command alias file into the settings' groups and writes them back, as the
// alias dialog's OK does after an edit of every alias.
#include "FuzzFile.h"
#include "base/settings/DistOptbook.h"
#include "sys/hostonly/Problems.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    hostsys::setProblemSink([](const std::wstring&) {});
    const CString file = WriteFuzzFile(data, size, ".pgp").c_str();
    g_Optbook.shortcutGroups.RemoveAll();
    g_Optbook.ReadShortKey(file);
    // Every alias changed, so that each line the reader found is rewritten.
    for (int g = 0; g < g_Optbook.shortcutGroups.GetSize(); ++g)
        for (int c = 0; c < g_Optbook.shortcutGroups[g].aliases.GetSize(); ++c)
            g_Optbook.shortcutGroups[g].aliases[c] += _T("Z");
    g_Optbook.WriteShortKey(file);
    hostsys::takeProblems();
    return 0;
}
