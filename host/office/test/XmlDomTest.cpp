/*
 * Exercises the MSXML-style document wrappers through files and strings: building a tree, saving
 * it as GB2312, loading it back, and reading nodes, attributes and text. Small helpers read and
 * write raw bytes, so the encoding on disk is checked and not just the decoded values. Other tests
 * cover the operations that must raise _com_error, and loads that return VARIANT_FALSE instead.
 * Load failures also go into a shared problem list, which the failure test empties before and
 * after its own checks.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

#include "office/XmlDom.h"
#include "sys/hostonly/Problems.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"
#include "testsupport/SuiteTest.h"

using namespace MSXML2;

namespace {

// Binary mode keeps line endings and encoded characters exactly as they are on disk.
std::string readBytes(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::filesystem::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary) << bytes;
}

// EXPECT records a failure but does not stop, so a caller may then receive an empty pointer.
IXMLDOMDocumentPtr newDocument()
{
    IXMLDOMDocumentPtr doc;
    EXPECT_EQ(doc.CreateInstance(L"Msxml2.DOMDocument"), S_OK);
    return doc;
}

// The tree-species document as the settings module writes it.
IXMLDOMDocumentPtr speciesDocument()
{
    IXMLDOMDocumentPtr doc = newDocument();
    doc->appendChild(doc->createProcessingInstruction(L"xml", L"version='1.0' encoding='GB2312'"));
    IXMLDOMElementPtr tree = doc->createElement(L"Tree");
    doc->appendChild(tree);
    // The second row has the five characters that XML can escape by name in its first value. Its
    // empty strings must come back as attributes that are present with an empty value, not as
    // missing ones.
    const wchar_t* rows[][6] = {{L"樟树", L"Cinnamomum camphora", L"香樟", L"6㎡", L"12", L"0.3"},
                                {L"a&b<c>\"'", L"", L"", L"", L"", L""}};
    const wchar_t* names[] = {L"块名", L"拉丁文名", L"树种名", L"冠幅", L"树高", L"胸径"};
    for (auto& row : rows) {
        IXMLDOMElementPtr item = doc->createElement(L"TreeItem");
        for (int i = 0; i < 6; ++i) item->setAttribute(names[i], row[i]);
        tree->appendChild(item);
    }
    return doc;
}

std::vector<std::pair<CString, CString>> attributesOf(const IXMLDOMNodePtr& node)
{
    std::vector<std::pair<CString, CString>> out;
    IXMLDOMNamedNodeMapPtr map = node->Getattributes();
    // A comment node has no attribute map, so the null check makes the result an empty list.
    for (long i = 0; map && i < map->Getlength(); ++i)
        out.emplace_back(map->Getitem(i)->GetnodeName(), map->Getitem(i)->GetnodeValue());
    return out;
}

TEST(XmlDom, SavesGb2312WithReferencesAndReadsBackInOrder)
{
    auto file = suite::TestDir() / "szconfig.xml";
    speciesDocument()->save(CString(hostsys::windowsPath(file.string()).c_str()));
    std::string bytes = readBytes(file);
    // Searching backwards from position 0 can match only at the start of the file. The declaration
    // was created with single quotes; the saved form has double quotes.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"GB2312\"?>", 0), 0u);
    // The reference is the character's decimal code: U+33A1 is 13217.
    EXPECT_NE(bytes.find("6&#13217;"), std::string::npos);         // ㎡ has no GB2312 form
    EXPECT_NE(bytes.find("\xD5\xC1\xCA\xF7"), std::string::npos);  // 樟树 in GB2312

    // Another parser reads it, with the same values.
    // Strict GB2312 decoding first: every byte must be real GB2312.
    std::string script = "import xml.etree.ElementTree as E,sys; "
                         "r=E.fromstring(open(sys.argv[1],'rb').read().decode('gb2312').split('?>',1)[1]); "
                         "sys.exit(0 if [i.get('冠幅') for i in r] == ['6㎡',''] and r[1].get('块名') == "
                         "'a&b<c>\"\\'' and list(r[0].keys())[0] == '块名' else 1)";
    // The script travels in an environment variable because it holds both kinds of quotes. The
    // shell expands it inside double quotes without parsing those quotes again.
    std::string command = "/usr/bin/python3 -c \"$SCRIPT\" '" + file.string() + "'";
    ::setenv("SCRIPT", script.c_str(), 1);
    EXPECT_EQ(std::system(command.c_str()), 0);

    IXMLDOMDocumentPtr doc = newDocument();
    ASSERT_EQ(doc->load(CString(hostsys::windowsPath(file.string()).c_str())), VARIANT_TRUE);
    IXMLDOMElementPtr root = doc->GetdocumentElement();
    EXPECT_EQ(root->GetnodeName(), L"Tree");
    IXMLDOMNodeListPtr items = root->GetchildNodes();
    ASSERT_EQ(items->Getlength(), 2);
    auto first = attributesOf(items->Getitem(0));
    ASSERT_EQ(first.size(), 6u);
    // Attributes come back in the order they were set, so positions 0 and 3 match the names array
    // in speciesDocument().
    EXPECT_EQ(first[0], std::make_pair(CString(L"块名"), CString(L"樟树")));
    EXPECT_EQ(first[3], std::make_pair(CString(L"冠幅"), CString(L"6㎡")));
    EXPECT_EQ(attributesOf(items->Getitem(1))[0].second, L"a&b<c>\"'");
    // An index past the end gives a null node and does not raise.
    EXPECT_TRUE(items->Getitem(2) == nullptr);
}

TEST(XmlDom, ReadsGbkCharactersInAFileDeclaredGb2312)
{
    auto file = suite::TestDir() / "config.xml";
    // ㎡ written raw as its code page 936 bytes A9 4F, as users' files have it.
    writeBytes(file,
               "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<Parcel blkname=\"\xB5\xD8\xBF\xE9\">\r\n"
               "  <attlist>\r\n    <attlistitem name=\"\xD3\xC3\xB5\xD8\xC3\xE6\xBB\xFD\xA9\x4F\"/>\r\n"
               "    <!-- note -->\r\n  </attlist>\r\n  <BoardOne><BoardOneItem>  \xCB\xC4\xB0\xE5  </BoardOneItem>"
               "</BoardOne>\r\n</Parcel>\r\n");
    IXMLDOMDocumentPtr doc = newDocument();
    ASSERT_EQ(doc->load(CString(file.string().c_str())), VARIANT_TRUE);
    IXMLDOMElementPtr root = doc->GetdocumentElement();
    EXPECT_EQ(root->getAttribute(L"blkname"), L"地块");
    IXMLDOMNodeListPtr children = root->GetchildNodes();
    ASSERT_EQ(children->Getlength(), 2);  // the blank text between elements is not kept
    IXMLDOMNodeListPtr list = children->Getitem(0)->GetchildNodes();
    // The comment counts as a child next to the one attlistitem, while the line breaks around them
    // do not.
    ASSERT_EQ(list->Getlength(), 2);
    EXPECT_EQ(attributesOf(list->Getitem(0))[0].second, L"用地面积㎡");
    EXPECT_EQ(list->Getitem(1)->GetnodeName(), L"#comment");
    EXPECT_TRUE(list->Getitem(1)->Getattributes() == nullptr);
    // The element's text has two spaces on either side in the file; Gettext leaves them out.
    EXPECT_EQ(children->Getitem(1)->Gettext(), L"四板");

    // Its text form reads back as text, whatever encoding the declaration names.
    IXMLDOMDocumentPtr copy = newDocument();
    ASSERT_EQ(copy->loadXML(doc->Getxml()), VARIANT_TRUE);
    // Writing the reloaded copy gives the same text again, so nothing is added or lost by a
    // further round.
    EXPECT_EQ(copy->Getxml(), doc->Getxml());
    EXPECT_EQ(copy->GetdocumentElement()->getAttribute(L"blkname"), L"地块");
}

TEST(XmlDom, TextAndTheDocumentsTextForm)
{
    IXMLDOMDocumentPtr doc = newDocument();
    doc->appendChild(doc->createProcessingInstruction(L"xml", L"version='1.0' encoding='GB2312'"));
    IXMLDOMElementPtr road = doc->createElement(L"Road");
    doc->appendChild(road);
    IXMLDOMElementPtr board = doc->createElement(L"BoardOne");
    road->appendChild(board);
    IXMLDOMElementPtr item = doc->createElement(L"BoardOneItem");
    // Puttext takes plain text, not markup. The & and < are escaped only when the tree is written
    // out, and Gettext gives them back unescaped.
    item->Puttext(L"一块板 & <二>");
    board->appendChild(item);
    item->appendChild(doc->createTextNode(L"!"));
    // The declaration keeps its single quotes here, unlike in a saved file. Line breaks follow the
    // declaration and the root element, with none between the inner elements.
    EXPECT_EQ(doc->Getxml(), L"<?xml version='1.0' encoding='GB2312'?>\r\n<Road><BoardOne><BoardOneItem>"
                             L"一块板 &amp; &lt;二&gt;!</BoardOneItem></BoardOne></Road>\r\n");
    EXPECT_EQ(road->Gettext(), L"一块板 & <二>!");
    // A document takes one root element, and this one already has Road.
    EXPECT_THROW(doc->appendChild(doc->createElement(L"Second")), _com_error);
    // The XML declaration belongs to the document and is refused inside an element.
    EXPECT_THROW(item->appendChild(doc->createProcessingInstruction(L"xml", L"version='1.0'")), _com_error);
    item->setAttribute(L"k", L"v");
    // An attribute node cannot become a child; it is reached only through its element's map.
    EXPECT_THROW(road->appendChild(item->Getattributes()->Getitem(0)), _com_error);
    EXPECT_THROW(doc->createElement(L"bad name"), _com_error);
    // XML 1.0 does not allow the control character U+0001, not even as a reference.
    EXPECT_THROW(item->setAttribute(L"a", L"\x01"), _com_error);
    IXMLDOMDocumentPtr other = newDocument();
    // The other document has no root yet, so the one-root rule cannot be what raises here: the
    // node belongs to a different document.
    EXPECT_THROW(other->appendChild(item), _com_error);
}

TEST(XmlDom, FailuresLeaveNoDocumentElementAndNameTheFile)
{
    auto dir = suite::TestDir();
    writeBytes(dir / "broken.xml", "<?xml version=\"1.0\"?>\n<Parcel><hatch></Parcel>\n");
    writeBytes(dir / "external.xml",
               "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>"
               "<r>&e;</r>\n");
    // Each entity repeats the one before it ten times: a is 10 characters, b is 100, and h reaches
    // 100 million. The ten references in the root would expand to a thousand million characters,
    // so the load has to stop early.
    writeBytes(dir / "laughs.xml",
               "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">"
               "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
               "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
               "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"><!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">"
               "<!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">]><r>&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;</r>");
    // Empties the list first, so that the count below covers only the two loads in the loop.
    hostsys::takeProblems();
    for (const char* name : {"missing.xml", "broken.xml"}) {
        IXMLDOMDocumentPtr doc = newDocument();
        EXPECT_EQ(doc->load(CString((dir / name).string().c_str())), VARIANT_FALSE);
        EXPECT_TRUE(doc->GetdocumentElement() == nullptr);
        EXPECT_FALSE(doc->GetparseErrorReason().IsEmpty());
    }
    auto problems = hostsys::takeProblems();
    ASSERT_EQ(problems.size(), 1u);  // a missing file is no damage: the readers treat it as "not there"
    EXPECT_NE(problems[0].find(L"broken.xml: 不是格式正确的 XML 文件: 第 3 行"), std::wstring::npos);

    IXMLDOMDocumentPtr doc = newDocument();
    // Either outcome passes: the parser may refuse the document, or load it with the entity left
    // empty.
    if (doc->load(CString((dir / "external.xml").string().c_str())) == VARIANT_TRUE) {
        EXPECT_EQ(doc->GetdocumentElement()->Gettext(), L"");  // the external entity is never read
    }
    EXPECT_EQ(doc->load(CString((dir / "laughs.xml").string().c_str())), VARIANT_FALSE);
    EXPECT_EQ(doc->loadXML(L"<a><b></a>"), VARIANT_FALSE);
    hostsys::takeProblems();
}

TEST(XmlDom, AFailedSaveRaisesAndKeepsTheFile)
{
    auto dir = suite::TestDir();
    writeBytes(dir / "RoadBoard.xml", "old");
    ::chmod((dir / "RoadBoard.xml").c_str(), 0444);
    // The file is read-only while its folder still takes new files, so the save has to respect the
    // old file's own mode.
    EXPECT_THROW(speciesDocument()->save(CString((dir / "RoadBoard.xml").string().c_str())), _com_error);
    // Saving does not create missing folders.
    EXPECT_THROW(speciesDocument()->save(CString((dir / "no" / "such" / "x.xml").string().c_str())), _com_error);
    EXPECT_EQ(readBytes(dir / "RoadBoard.xml"), "old");
}

TEST(XmlDom, TheComponentCanBeMissingAndEmptyWrappersRaise)
{
    // This switch outlives the test, so it is set back right after the one check that needs it.
    // That check is an EXPECT, which cannot return early and skip the reset.
    hostSetXmlDomAvailable(false);
    IXMLDOMDocumentPtr doc;
    EXPECT_EQ(doc.CreateInstance(L"Msxml2.DOMDocument"), REGDB_E_CLASSNOTREG);
    hostSetXmlDomAvailable(true);
    // The failed CreateInstance left the pointer empty, and using it raises an error instead of
    // crashing.
    EXPECT_THROW(doc->createElement(L"Tree"), _com_error);
    EXPECT_EQ(doc.CreateInstance(), S_OK);
    // A new document has no root, so GetdocumentElement gives an empty pointer and the second
    // arrow raises.
    EXPECT_THROW(doc->GetdocumentElement()->GetnodeName(), _com_error);
}

}  // namespace
