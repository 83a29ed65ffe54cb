// Loads arbitrary bytes as an XML file (the encoding declaration decides how they decode), walks the
// whole tree as the settings readers do, and writes it back.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "office/XmlDom.h"
#include "sys/hostonly/Problems.h"

using namespace MSXML2;

namespace {

void walk(const IXMLDOMNodePtr& node, int depth)
{
    node->GetnodeName();
    node->Gettext();
    if (IXMLDOMNamedNodeMapPtr attributes = node->Getattributes())
        for (long i = 0; i < attributes->Getlength(); ++i) attributes->Getitem(i)->GetnodeValue();
    if (depth > 64) return;
    IXMLDOMNodeListPtr children = node->GetchildNodes();
    for (long i = 0; i < children->Getlength(); ++i) walk(children->Getitem(i), depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/xmldom-fuzz-" + std::to_string(::getpid()) + ".xml";
    hostsys::setProblemSink([](const std::wstring&) {});
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    IXMLDOMDocumentPtr doc;
    doc.CreateInstance();
    if (doc->load(CString(path.c_str())) == VARIANT_TRUE) {
        walk(doc->GetdocumentElement(), 0);
        doc->Getxml();
        try {
            doc->save(CString((path + ".out").c_str()));
        } catch (const _com_error&) {
        }
    }
    hostsys::takeProblems();
    return 0;
}
