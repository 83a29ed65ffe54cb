// Reads arbitrary bytes as a point file through a template, as K37_insertzrlsd does: the input's first line
// is the template as the store keeps it ("\n" for its line breaks; also read as a stored name list), the
// rest the file. Every record is parsed until the first that does not fit.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "landform/core/PointFileFormat.h"
#include "landform/core/PointFileLines.h"
#include "sys/Encoding.h"
#include "sys/hostonly/Problems.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/pointfile-fuzz-" + std::to_string(::getpid()) + ".txt";
    hostsys::setProblemSink([](const std::wstring&) {});
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t cut = bytes.find('\n');
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (cut != std::string::npos) std::fwrite(bytes.data() + cut + 1, 1, bytes.size() - cut - 1, f);
        std::fclose(f);
    }
    CString text(hostsys::fromCodePage936(bytes.substr(0, cut)).c_str());
    CStringArray names;
    SplitNameList(text, names);
    FindName(names, JoinNameList(names));
    text.Replace(L"\\n", L"\r\n");
    CStringArray lines;
    if (!ReadPointFileLines(CString(path.c_str()), lines)) return 0;
    const int perRecord = TemplateLineCount(text);
    RecordTemplate parsed;
    if (ParseTemplate(NormaliseTemplate(text), parsed)) {
        CString record;
        for (int w = 0; JoinRecord(lines, w, perRecord, record); w += perRecord) {
            AcGePoint3d point(0, 0, 0);
            if (!ParseRecord(parsed, record, point)) break;
        }
    }
    hostsys::takeProblems();
    return 0;
}
