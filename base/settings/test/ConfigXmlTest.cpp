// The parcel, road and tree-species XML files: what the writers produce, what the reader takes back.
#include <gtest/gtest.h>

#include "base/settings/test/StartedBase.h"
#include "ed/hostonly/HostScript.h"
#include "office/XmlDom.h"
#include "sys/Encoding.h"
#include "testsupport/SuiteTest.h"

using settingstest::ReadFile;
using settingstest::WinPath;

namespace {

// CArray::Add takes a reference; records built in place go through a named copy.
template <class Array, class Record>
void Append(Array& array, Record record)
{
    array.Add(record);
}

// Only the name, parent and colour vary between hatches. The two switches differ from each other,
// 1 and 0, so a writer or reader that swapped them would fail the comparison.
ParCelHatch Hatch(LPCTSTR name, LPCTSTR parent, LPCTSTR color)
{
    ParCelHatch hatch;
    hatch.name = name;
    hatch.parentname = parent;
    hatch.pattern = _T("ANSI31");
    hatch.scale = _T("2");
    hatch.angle = _T("45");
    hatch.colorindex = color;
    hatch.patternindex = _T("7");
    hatch.explain = _T("二类居住用地");
    hatch.colorswitch = _T("1");
    hatch.patternswitch = _T("0");
    return hatch;
}

// Fills one settings object for the writer tests. The four scalar settings at the end all differ
// from their constructed defaults (1, 0, 2 and 用地面积), so finding them in a freshly read object
// proves they came from the XML.
void FillParcelConfig(CDistOptbook& book)
{
    Append(book.kindHatches, Hatch(_T("R2"), _T("R"), _T("50")));
    Append(book.kindHatches, Hatch(_T("B1"), _T("B"), _T("1")));
    Append(book.attHatches, Hatch(_T("500"), _T("R"), _T("3")));
    // Only three of the values besides the name are set; the others stay empty, to show that they
    // are written as empty attributes and read back as empty text.
    ParCelDefaultAtt defaults;
    defaults.name = _T("R2");
    defaults.ljl = _T("2.5");
    defaults.jzmd = _T("30");
    defaults.hjrs = _T("3.2");
    book.parcelDefaults.Add(defaults);
    CParcelAttribute entry;
    entry.name = _T("用地性质");
    entry.tag = _T("YDXZ");
    // Differs from the 1 the reader gives each attribute, so the round trip can show that the flag
    // is not carried by the XML.
    entry.flag = 0;
    book.parcelAttributes.Add(entry);
    CSpecialTopicItem topic;
    topic.name = _T("专题");
    book.topics.Add(topic);
    book.hatchByLandUse = 0;
    book.mixedUseColorMode = 1;
    book.hatchMatchMode = 3;
    book.hatchAttribute = _T("建筑面积");
}

// A saved file's text (code page 936).
CString SavedText(const std::filesystem::path& file)
{
    // Code page 936 is a superset of GB2312, so it decodes whatever the GB2312 declaration of the
    // file allows.
    return CString(hostsys::fromCodePage936(ReadFile(file)).c_str());
}

// The first argument is the hatch read back, the second the one written. Without withParent the
// parent must be empty in the first, not merely different.
void ExpectSameHatch(const ParCelHatch& a, const ParCelHatch& b, bool withParent)
{
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.parentname, withParent ? b.parentname : CString());
    EXPECT_EQ(a.pattern, b.pattern);
    EXPECT_EQ(a.scale, b.scale);
    EXPECT_EQ(a.angle, b.angle);
    EXPECT_EQ(a.colorindex, b.colorindex);
    EXPECT_EQ(a.patternindex, b.patternindex);
    EXPECT_EQ(a.explain, b.explain);
    EXPECT_EQ(a.colorswitch, b.colorswitch);
    EXPECT_EQ(a.patternswitch, b.patternswitch);
}

// Reads into a second, untouched object, so a value that the XML does not carry shows up as a
// default or an empty list instead of the written value.
TEST(ParcelXml, WrittenTextReadsBackTheListsButNotTagsParentsOrTopics)
{
    CDistOptbook written, read;
    FillParcelConfig(written);
    CString text = written.writeXml(CString());
    EXPECT_EQ(text.Find(_T("<?xml version='1.0' encoding='GB2312'?>")), 0) << text.str();
    read.readXml(text, 0);

    ASSERT_EQ(read.kindHatches.GetSize(), 2);
    ExpectSameHatch(read.kindHatches[0], written.kindHatches[0], true);
    ExpectSameHatch(read.kindHatches[1], written.kindHatches[1], true);
    ASSERT_EQ(read.attHatches.GetSize(), 1);
    // The attitem element has no parent name, so the R given to this hatch does not come back.
    ExpectSameHatch(read.attHatches[0], written.attHatches[0], false);
    ASSERT_EQ(read.parcelDefaults.GetSize(), 1);
    EXPECT_EQ(read.parcelDefaults[0].ljl, _T("2.5"));
    EXPECT_EQ(read.parcelDefaults[0].hjrs, _T("3.2"));
    EXPECT_EQ(read.parcelDefaults[0].zxc, _T(""));
    ASSERT_EQ(read.parcelAttributes.GetSize(), 1);
    // An attlistitem holds a name and nothing else. The reader uses that name as the tag too and
    // sets the flag to 1, so the written YDXZ and 0 are gone.
    EXPECT_EQ(read.parcelAttributes[0].tag, _T("用地性质"));
    EXPECT_EQ(read.parcelAttributes[0].flag, 1);
    EXPECT_EQ(read.topics.GetSize(), 0);
    EXPECT_EQ(read.hatchByLandUse, 0);
    EXPECT_EQ(read.mixedUseColorMode, 1);
    EXPECT_EQ(read.hatchMatchMode, 3);
    EXPECT_EQ(read.hatchAttribute, _T("建筑面积"));
}

// Pins the element and attribute order in the saved file. The parts need not touch: the B1 item
// lies between the R2 item and the end of its container, and is not compared.
TEST(ParcelXml, ElementsAndAttributesInTheirOrder)
{
    auto dir = suite::TestDir();
    CDistOptbook book;
    FillParcelConfig(book);
    book.writeXml(WinPath(dir / "config.xml"));
    CString text = SavedText(dir / "config.xml");
    const wchar_t* const inOrder[] = {
        L"<Parcel blkname=\"指标样式1\" 用地编码=\"地块编码\" 用地性质=\"用地性质\" 用地面积=\"用地面积\" "
        L"兼容用地性质=\"兼容用地性质\" 建筑面积=\"建筑面积\" 用地面积构成比=\"用地面积构成比\">",
        L"<hatch type=\"0\"><kind type=\"1\">",
        L"<kinditem name=\"R2\" parentname=\"R\" pattern=\"ANSI31\" scale=\"2\" angle=\"45\" colorindex=\"50\" "
        L"patternindex=\"7\" explain=\"二类居住用地\" colorswitch=\"1\" patternswitch=\"0\"/>",
        L"</kind><att name=\"建筑面积\" matching=\"3\"><attitem name=\"500\" pattern=",
        L"</att></hatch><parcelatt><parcelattitem name=\"R2\" ljl=\"2.5\" jzmd=\"30\" ldl=\"\" jzxg=\"\" zxc=\"\" "
        L"jdc=\"\" hs=\"\" hjrs=\"3.2\"/></parcelatt>",
        L"<attlist><attlistitem name=\"用地性质\"/></attlist></Parcel>"};
    int at = 0;
    for (const wchar_t* part : inOrder) {
        // Find gives -1 for a part that is absent after the previous match, which is below any
        // value of at, so the one assertion covers both a missing part and one in the wrong place.
        int found = text.Find(part, at);
        ASSERT_GE(found, at) << "missing in order: " << CString(part).str() << "\n" << text.str();
        at = found;
    }
}

// XML documents and what the reader leaves in a settings object that holds one item in each list.
struct ReaderCase {
    const char* what;
    const wchar_t* xml;
    // The lambdas in the table capture nothing and so convert to this plain pointer. A failed
    // ASSERT in one leaves only that lambda, and the loop goes on with the next case.
    void (*check)(const CDistOptbook& book);
};

// Gives the reader something to empty or keep. Lists that a document does not mention must still
// hold these items afterwards; a container element that it does mention must have removed them.
void Prefill(CDistOptbook& book)
{
    Append(book.kindHatches, Hatch(_T("OLD"), _T(""), _T("1")));
    Append(book.parcelAttributes, CParcelAttribute());
    book.boardOneSections.Add(_T("旧一"));
    book.boardTwoSections.Add(_T("旧二"));
}

// Containers empty their list when they are met, while items only append. The last two rows rely
// on that: each has a kind element that would empty kindHatches if it were walked, so a count of 1
// shows that a foreign root or malformed text is rejected first.
const ReaderCase kReaderCases[] = {
    {"two kind containers keep the second's items",
     L"<Parcel><hatch><kind><kinditem name='A'/></kind><kind><kinditem name='B'/><kinditem "
     L"name='C'/></kind></hatch></Parcel>",
     [](const CDistOptbook& b) {
         // OLD goes when the first container is met and A when the second is, which leaves B and
         // C.
         ASSERT_EQ(b.kindHatches.GetSize(), 2);
         EXPECT_EQ(b.kindHatches[0].name, _T("B"));
         EXPECT_EQ(b.kindHatches[1].name, _T("C"));
     }},
    {"an item outside its container is appended", L"<Parcel><kinditem name='R1'/></Parcel>",
     [](const CDistOptbook& b) {
         // No container was met, so OLD stays at index 0 and R1 follows it. The missing explain
         // attribute is replaced by a fixed text instead of being left empty.
         ASSERT_EQ(b.kindHatches.GetSize(), 2);
         EXPECT_EQ(b.kindHatches[1].name, _T("R1"));
         EXPECT_EQ(b.kindHatches[1].explain, _T("未说明"));
     }},
    {"a name in other letter case is not an item but its children are walked",
     L"<Parcel><KindItem name='X'><attlist/></KindItem></Parcel>",
     [](const CDistOptbook& b) {
         // KindItem adds nothing, so only OLD remains, but the attlist inside it is still reached
         // and empties the prefilled attribute.
         EXPECT_EQ(b.kindHatches.GetSize(), 1);
         EXPECT_EQ(b.parcelAttributes.GetSize(), 0);
     }},
    {"colour names become numbers",
     L"<Parcel><kinditem colorindex='红色' patternindex='白色'/><kinditem colorindex='8' "
     L"patternindex='粉色'/></Parcel>",
     [](const CDistOptbook& b) {
         // Index 0 is OLD. 红色 becomes 1 and 白色 becomes 7; a number stays as it is, and so does 粉色,
         // a name that has no number here.
         ASSERT_EQ(b.kindHatches.GetSize(), 3);
         EXPECT_EQ(b.kindHatches[1].colorindex, _T("1"));
         EXPECT_EQ(b.kindHatches[1].patternindex, _T("7"));
         EXPECT_EQ(b.kindHatches[2].colorindex, _T("8"));
         EXPECT_EQ(b.kindHatches[2].patternindex, _T("粉色"));
     }},
    {"integers from their leading digits; containers empty their lists",
     L"<Parcel><hatch type='0x'><kind type='-2abc'/><att matching='abc' name='容积率'/></hatch></Parcel>",
     [](const CDistOptbook& b) {
         // 0x gives 0, -2abc gives -2, and abc, which has no leading digits, gives 0 instead of
         // keeping the default of 2.
         EXPECT_EQ(b.hatchByLandUse, 0);
         EXPECT_EQ(b.mixedUseColorMode, -2);
         EXPECT_EQ(b.hatchMatchMode, 0);
         EXPECT_EQ(b.hatchAttribute, _T("容积率"));
         EXPECT_EQ(b.kindHatches.GetSize(), 0);
     }},
    {"hatch type 0 switches to hatching by attribute and empties nothing", L"<Parcel><hatch type='0'/></Parcel>",
     [](const CDistOptbook& b) {
         // The default is 1, so the 0 comes from the document. The hatch element is no list
         // container itself; only kind inside it would have emptied the list.
         EXPECT_EQ(b.hatchByLandUse, 0);
         EXPECT_EQ(b.kindHatches.GetSize(), 1);
     }},
    {"topics from either root; the attribute list by name with tag = name",
     L"<Road><topic><topicitem name='水系'/></topic><attlist><attlistitem name='绿地率'/></attlist></Road>",
     [](const CDistOptbook& b) {
         // The count of 1 also shows that attlist removed the prefilled attribute before adding
         // its own.
         ASSERT_EQ(b.topics.GetSize(), 1);
         EXPECT_EQ(b.topics[0].name, _T("水系"));
         ASSERT_EQ(b.parcelAttributes.GetSize(), 1);
         EXPECT_EQ(b.parcelAttributes[0].tag, _T("绿地率"));
     }},
    {"an empty BoardTwo empties its list, the others are refilled",
     L"<Road><BoardOne><BoardOneItem>一块板20米</BoardOneItem></BoardOne><BoardTwo/><BoardThree>"
     L"<BoardThreeItem>三块板40米</BoardThreeItem></BoardThree><BoardFour/></Road>",
     [](const CDistOptbook& b) {
         // The old section must be gone: a reader that only appended would leave two entries here.
         ASSERT_EQ(b.boardOneSections.GetSize(), 1);
         EXPECT_EQ(b.boardOneSections[0], _T("一块板20米"));
         EXPECT_EQ(b.boardTwoSections.GetSize(), 0);
         ASSERT_EQ(b.boardThreeSections.GetSize(), 1);
     }},
    {"another root changes nothing", L"<Tree><kind/></Tree>",
     [](const CDistOptbook& b) { EXPECT_EQ(b.kindHatches.GetSize(), 1); }},
    {"broken text changes nothing", L"<Parcel><kind></Parcel>",
     [](const CDistOptbook& b) { EXPECT_EQ(b.kindHatches.GetSize(), 1); }},
};

TEST(ParcelXml, ReaderCases)
{
    for (const ReaderCase& c : kReaderCases) {
        SCOPED_TRACE(c.what);
        // A new object for each row, since the checks count items and would see what an earlier
        // row left behind.
        CDistOptbook book;
        Prefill(book);
        book.readXml(c.xml, 0);
        c.check(book);
    }
}

// Write, read and write again must settle at once. Tags, flags and the parents of attribute
// hatches are lost on reading, but the file does not hold them, so the bytes still agree.
TEST(ParcelXml, FileWrittenAgainUnchangedIsTheSameBytes)
{
    auto dir = suite::TestDir();
    CDistOptbook first;
    FillParcelConfig(first);
    first.writeXml(WinPath(dir / "config.xml"));
    std::string bytes = ReadFile(dir / "config.xml");
    // The saved declaration has double quotes, whereas the text returned by writeXml keeps the
    // single quotes it was created with.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"GB2312\"?>", 0), 0u) << bytes;
    EXPECT_NE(bytes.find(settingstest::Gbk(L"二类居住用地")), std::string::npos) << "GB2312 bytes";

    CDistOptbook second;
    second.readXml(WinPath(dir / "config.xml"), 1);
    second.writeXml(WinPath(dir / "again.xml"));
    EXPECT_EQ(ReadFile(dir / "again.xml"), bytes);
}

TEST(ParcelXml, FailedSaveIsReportedAndTheTextStillReturned)
{
    auto dir = suite::TestDir();
    // A regular file takes the folder's name, so no file can be created below it and the save has
    // to fail.
    settingstest::WriteFile(dir / "blocked", "a file where a folder should be");
    hostscript::takeTranscript();
    CDistOptbook book;
    CString text;
    EXPECT_NO_THROW(text = book.writeXml(WinPath(dir / "blocked" / "config.xml")));
    EXPECT_NE(text.Find(_T("<Parcel")), -1);
    std::wstring said = hostscript::takeTranscript();
    EXPECT_NE(said.find(L"保存失败"), std::wstring::npos) << said;
    // Finish prints only the description of the error, so the file name has to be part of that
    // description.
    EXPECT_NE(said.find(L"config.xml"), std::wstring::npos) << said;
}

// Switches the XML component off for one scope. The switch is global to the process, and the
// destructor turns it back on even when an ASSERT returns early, so later tests are not affected.
// It sets true instead of the former state, so it must not be nested.
struct XmlComponentOff {
    XmlComponentOff() { MSXML2::hostSetXmlDomAvailable(false); }
    ~XmlComponentOff() { MSXML2::hostSetXmlDomAvailable(true); }
};

TEST(ParcelXml, WithoutTheXmlComponentNothingChangesOrIsThrown)
{
    XmlComponentOff off;
    CDistOptbook book;
    Prefill(book);
    // With the component present, the kind element would empty the list; the item that is still
    // there shows that reading stopped before the document was walked.
    EXPECT_NO_THROW(book.readXml(_T("<Parcel><kind/></Parcel>"), 0));
    EXPECT_EQ(book.kindHatches.GetSize(), 1);
    EXPECT_TRUE(book.writeXml(CString()).IsEmpty());
    EXPECT_TRUE(book.writeSzcsXml(CString()).IsEmpty());
}

// The road-board writer picks its own file below the root given to StartedBase and ignores its
// argument. The expected text begins each list with the section added here, so the global lists
// must be empty when the test starts.
TEST(RoadBoardXml, AlwaysWrittenBelowTheRootAndReadBack)
{
    auto root = suite::TestDir();
    settingstest::StartedBase base(root);
    g_Optbook.boardOneSections.Add(_T("一块板12米"));
    g_Optbook.boardTwoSections.Add(_T("两块板30米"));
    g_Optbook.boardFourSections.Add(_T("四块板50米"));
    g_Optbook.boardFourSections.Add(_T("四块板60米"));
    auto file = root / "Sys" / "Customer" / "道路" / "RoadBoard.xml";
    // Saving a document creates the file but not the folders above it.
    std::filesystem::create_directories(file.parent_path());
    EXPECT_NE(g_Optbook.writeRoadBoardXml(_T("ignored.xml")).Find(_T("<Road>")), -1);
    CString text = SavedText(file);
    // boardThreeSections has no entries but still gets an empty element; on reading, such an
    // element empties the list.
    EXPECT_NE(text.Find(_T("<Road><BoardOne><BoardOneItem>一块板12米</BoardOneItem></BoardOne><BoardTwo><BoardTwoItem>"
                           "两块板30米</BoardTwoItem></BoardTwo><BoardThree/><BoardFour><BoardFourItem>四块板50米")),
              -1)
        << text.str();
    // An empty path, which elsewhere means that nothing is saved, still writes the file here.
    g_Optbook.writeRoadBoardXml(CString());
    std::string bytes = ReadFile(file);
    ASSERT_FALSE(bytes.empty());
    // The name is relative, so it would have appeared in the current directory.
    EXPECT_FALSE(std::filesystem::exists("ignored.xml"));

    CDistOptbook read;
    read.readXml(WinPath(file), 1);
    ASSERT_EQ(read.boardFourSections.GetSize(), 2);
    EXPECT_EQ(read.boardFourSections[1], _T("四块板60米"));
    EXPECT_EQ(read.boardThreeSections.GetSize(), 0);
    read.boardOneSections.Copy(g_Optbook.boardOneSections);
    g_Optbook.writeRoadBoardXml(CString());
    EXPECT_EQ(ReadFile(file), bytes);
}

// Sets the six stored texts, with the trunk diameter left empty to show that an empty value is
// still written as an attribute, and marks extra1 so that storing it by mistake would be noticed.
SZParam Species(LPCTSTR block, LPCTSTR name, LPCTSTR latin)
{
    SZParam s;
    s.blockName = block;
    s.speciesName = name;
    s.latinName = latin;
    s.crownWidth = _T("6");
    s.treeHeight = _T("12");
    s.trunkDiameter = _T("");
    s.extra1 = _T("not stored");
    return s;
}

TEST(TreeXml, RoundTripKeepsTheSixStoredTextsInOrder)
{
    auto dir = suite::TestDir();
    CDistOptbook book;
    Append(book.treeSpecies, Species(_T("香樟"), _T("香樟"), _T("Cinnamomum camphora")));
    Append(book.treeSpecies, Species(_T("银杏"), _T("银杏"), _T("Ginkgo biloba")));
    EXPECT_NE(book.writeSzcsXml(WinPath(dir / "szconfig.xml")).Find(_T("<Tree>")), -1);
    CString text = SavedText(dir / "szconfig.xml");
    EXPECT_NE(text.Find(_T("<Tree><TreeItem 块名=\"香樟\" 拉丁文名=\"Cinnamomum camphora\" 树种名=\"香樟\" 冠幅=\"6\" "
                           "树高=\"12\" 胸径=\"\"/>")),
              -1)
        << text.str();
    CDistOptbook read;
    read.readSzcsXml(WinPath(dir / "szconfig.xml"));
    ASSERT_EQ(read.treeSpecies.GetSize(), 2);
    EXPECT_EQ(read.treeSpecies[1].latinName, _T("Ginkgo biloba"));
    EXPECT_EQ(read.treeSpecies[1].crownWidth, _T("6"));
    EXPECT_EQ(read.treeSpecies[1].treeHeight, _T("12"));
    EXPECT_TRUE(read.treeSpecies[1].extra1.IsEmpty());
    // Has to come before the second read below, which doubles the list and would put four items
    // into this file.
    read.writeSzcsXml(WinPath(dir / "again.xml"));
    EXPECT_EQ(ReadFile(dir / "again.xml"), ReadFile(dir / "szconfig.xml"));
    // Unlike the containers of readXml, this reader does not empty its list: two species plus the
    // same two give four.
    read.readSzcsXml(WinPath(dir / "szconfig.xml"));
    EXPECT_EQ(read.treeSpecies.GetSize(), 4) << "reading again appends";
}

// The children of the root count by being elements, not by their name, so Other becomes a species
// while the text and the comment between the items are skipped. Attribute names must match
// exactly: 胸径x is not taken as 胸径.
TEST(TreeXml, ReaderTakesAnyChildElementAndOnlyTheSixNames)
{
    auto dir = suite::TestDir();
    // The bytes must be in the encoding that the declaration names, as the parser decodes the file
    // by it.
    settingstest::WriteFile(dir / "a.xml",
                            settingstest::Gbk(L"<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n"
                                              L"<Tree><TreeItem 块名=\"雪松\"/>text<!-- note --><Other 树高=\"8\" "
                                              L"胸径x=\"9\" 树种名=\"水杉\"/></Tree>\r\n"));
    // Differs from an accepted file only in the case of the root's name, and must add nothing
    // although it has a TreeItem.
    settingstest::WriteFile(dir / "b.xml", "<tree><TreeItem/></tree>");
    CDistOptbook book;
    book.readSzcsXml(WinPath(dir / "a.xml"));
    ASSERT_EQ(book.treeSpecies.GetSize(), 2);
    EXPECT_EQ(book.treeSpecies[0].blockName, _T("雪松"));
    EXPECT_TRUE(book.treeSpecies[0].speciesName.IsEmpty());
    EXPECT_EQ(book.treeSpecies[1].treeHeight, _T("8"));
    EXPECT_EQ(book.treeSpecies[1].speciesName, _T("水杉"));
    EXPECT_TRUE(book.treeSpecies[1].trunkDiameter.IsEmpty());
    for (const char* other : {"b.xml", "missing.xml"}) book.readSzcsXml(WinPath(dir / other));
    EXPECT_EQ(book.treeSpecies.GetSize(), 2);
}

}  // namespace
