// Drawings through DXF files: every entity kind, extended data, dictionaries and Xrecords out and back in with
// their handles and fields; the file read by an outside reader; damaged files refused without a change.
#include "db/AcDbAds.h"
#include "db/AcDbDxfMemoryFiler.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbGroup.h"
#include "db/AcDbEntities.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbXrecord.h"
#include "testsupport/DbFixture.h"
#include "db/test/TestEntity.h"
#include "gi/hostonly/AcGiRecorder.h"
#include "sys/Utf8.h"
#include "testsupport/SuiteTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

using AcGe::kPi;

// Takes a snapshot of model space as text, one string for an entity: its class name, its DXF
// groups and, for polylines of the heavy kind, a vertex count. Tests compare snapshots from before
// and after a round trip, so the order of the entities counts as well as their contents.
std::vector<std::string> modelSpace(AcDbDatabase* db)
{
    std::vector<std::string> out;
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(Acad::eOk, acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead));
    for (const AcDbObjectId& id : ms->entityIds()) {
        AcDbEntity* ent = nullptr;
        // An entity that cannot be opened is left out of the snapshot, so a loss shows up as a
        // shorter list.
        if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
        std::string s = hostsys::toUtf8(ent->isA()->name()) + "\n" + DxfGroupsOf(ent, db);
        // Attributes belong to their reference and are not in the space's own list, so their
        // groups are added to the reference's string.
        if (auto* ref = AcDbBlockReference::cast(ent))
            for (int i = 0; i < ref->numAttributes(); ++i) s += "ATTRIB\n" + DxfGroupsOf(ref->attributeAt(i), db);
        if (auto* pl = AcDbHeavyPolylineBase::cast(ent)) s += "vertices=" + std::to_string(pl->numVertices()) + "\n";
        ent->close();
        out.push_back(s);
    }
    ms->close();
    return out;
}

// Gives the tests a database with the application APP1 registered and a block 门牌 that holds an
// attribute definition tagged NO and a circle of radius 2. The helpers fill the drawing further
// where a test asks for it.
class DxfFile : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // Extended data is accepted for registered applications, so this has to come before
        // addAllKinds attaches data under APP1.
        regApp(L"APP1");
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(Acad::eOk, db()->getBlockTable(table, AcDb::kForWrite));
        auto* rec = new AcDbBlockTableRecord();
        rec->setName(L"门牌");
        // The record joins the table before it receives entities, so that they enter the database
        // with it. The id returned in m_block is what references later use.
        ASSERT_EQ(Acad::eOk, table->add(m_block, rec));
        auto* def = new AcDbAttributeDefinition(AcGePoint3d(0, 0, 0), L"1", L"NO", L"门牌号");
        rec->appendAcDbEntity(def);
        // An appended entity stays open for write until it is closed; left open, it would refuse
        // the later opens of the test.
        def->close();
        auto* frame = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.0);
        rec->appendAcDbEntity(frame);
        frame->close();
        rec->close();
        table->close();
    }

    // Adds one sample after another with values that the tests repeat literally. The line comes
    // first because tests look for its extended data at index 0, and a changed number here also
    // has to be changed in the strings expected of the outside reader.
    void addAllKinds()
    {
        auto* line = new AcDbLine(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
        addToModelSpace(line);
        AcDbEntity* ent = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(ent, acdbLast(), AcDb::kForWrite));
        // One item of several kinds under the application's name: text, 16-bit integer, real and
        // 32-bit integer. 123456 does not fit into 16 bits, so it would be spoiled if 1071 were
        // handled like 1070. The final 0 ends the argument list.
        resbuf* xd = acutBuildList(1001, L"APP1", 1000, L"道路", 1070, 7, 1040, 2.5, 1071, 123456, 0);
        EXPECT_EQ(Acad::eOk, ent->setXData(xd));
        // setXData does not take over the chain; the caller releases it here.
        acutRelRb(xd);
        ent->close();
        addToModelSpace(new AcDbCircle(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, 3.5));
        // Angles are in radians here and in degrees in the file: 0.25 is 14.323945 degrees and 2.5
        // is 143.239449, the figures expected of the outside reader.
        addToModelSpace(new AcDbArc(AcGePoint3d(1, 2, 0), 3.5, 0.25, 2.5));
        // The major axis (4, 3, 0) has length 5, so the ratio 0.4 gives a minor radius of 2. The
        // last two numbers make it an open arc of the ellipse instead of a full one.
        addToModelSpace(
            new AcDbEllipse(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 3, 0), 0.4, 0.5, 4.0));
        AcGePoint3dArray fit;
        for (const AcGePoint3d& p :
             {AcGePoint3d(0, 0, 0), AcGePoint3d(2, 3, 0), AcGePoint3d(5, 1, 0), AcGePoint3d(7, 4, 0)})
            fit.append(p);
        addToModelSpace(new AcDbSpline(fit));
        addToModelSpace(new AcDbPoint(AcGePoint3d(3, 4, 12.5)));
        addToModelSpace(
            new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 1), AcGePoint3d(0, 1, 1)));
        addToModelSpace(
            new AcDbSolid(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(0, 2, 0), AcGePoint3d(2, 2, 0)));
        auto* pl = new AcDbPolyline();
        // The first vertex carries a bulge and two different widths, the second has none of them,
        // and the third has a negative bulge. As the polyline is closed, that last bulge bends the
        // segment back to the start.
        pl->addVertexAt(0, AcGePoint2d(0, 0), 0.5, 1.0, 2.0);
        pl->addVertexAt(1, AcGePoint2d(10, 0));
        pl->addVertexAt(2, AcGePoint2d(10, 5), -0.25);
        pl->setClosed(true);
        addToModelSpace(pl);
        AcGePoint3dArray pts;
        for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0), AcGePoint3d(5, 5, 0)}) pts.append(p);
        AcGeDoubleArray b;
        b.append(0.5);
        addToModelSpace(new AcDb2dPolyline(AcDb::k2dSimplePoly, pts, 1.5, true, 0.0, 0.0, &b));
        addToModelSpace(new AcDb3dPolyline(AcDb::k3dSimplePoly, pts, false));
        auto* text = new AcDbText(AcGePoint3d(1, 2, 0), L"道路红线", AcDbObjectId::kNull, 2.5, 0.3);
        // A text that is not left-justified is placed by its alignment point, so the mode is set
        // together with a point that differs from the position; mixing up the two would change the
        // groups.
        text->setHorizontalMode(kTextCenter);
        text->setAlignmentPoint(AcGePoint3d(5, 5, 0));
        addToModelSpace(text);
        auto* mt = new AcDbMText();
        // The doubled backslash puts the MText paragraph code \P into the contents, so the text
        // has two lines without holding a line break that would upset the line-based file.
        mt->setContents(L"第一行\\P第二行");
        mt->setLocation(AcGePoint3d(0, 20, 0));
        addToModelSpace(mt);
        auto* ref = new AcDbBlockReference(AcGePoint3d(10, 20, 0), m_block);
        ref->setRotation(kPi / 6);
        // The attribute's value is 101 and its tag is NO, in that order; the outside reader
        // reports them as NO=101.
        ref->appendAttribute(new AcDbAttribute(AcGePoint3d(10, 20, 0), L"101", L"NO"));
        addToModelSpace(ref);
        auto* hatch = new AcDbHatch();
        AcGePoint2dArray hv;
        for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(10, 0), AcGePoint2d(10, 10)}) hv.append(p);
        // The loop names its three corners without repeating the first, and the empty bulge array
        // leaves its edges straight.
        hatch->appendLoop(AcDbHatch::kExternal, hv, AcGeDoubleArray());
        addToModelSpace(hatch);
        auto* leader = new AcDbLeader();
        leader->appendVertex(AcGePoint3d(0, 0, 0));
        leader->appendVertex(AcGePoint3d(5, 5, 0));
        addToModelSpace(leader);
        addToModelSpace(new AcDbAlignedDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(5, 3, 0)));
        // The point (3, 4) lies 5 from the centre, so the radius measured is a whole number; 2.0
        // is the leader's length.
        addToModelSpace(new AcDbRadialDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0), 2.0));
        auto* ray = new AcDbRay();
        ray->setUnitDir(AcGeVector3d(1, 1, 0));
        addToModelSpace(ray);
    }

    AcDbObjectId acdbLast() const { return db()->lastEntity(); }

    // Builds a path of three steps: the named objects dictionary, the dictionary 土方曲面 in it and
    // the Xrecord 放大倍数 in that. Snapshots of model space do not show these objects, so a test has
    // to look them up by name.
    void addXrecord()
    {
        AcDbDictionary* nod = nullptr;
        ASSERT_EQ(Acad::eOk, db()->getNamedObjectsDictionary(nod, AcDb::kForWrite));
        auto* dict = new AcDbDictionary();
        AcDbObjectId dictId;
        // The new dictionary enters the database before it gets a child, and the Xrecord likewise
        // before it is closed.
        nod->setAt(L"土方曲面", dict, dictId);
        auto* xr = new AcDbXrecord();
        // 1040 and 1070 lie in the range that needs the encoded form, while 1 is a plain code, so
        // the chain mixes both sorts.
        resbuf* data = acutBuildList(1040, 1.5, 1, L"放大倍数", 1070, 3, 0);
        xr->setFromRbChain(*data);
        acutRelRb(data);
        AcDbObjectId xrId;
        dict->setAt(L"放大倍数", xr, xrId);
        xr->close();
        dict->close();
        nod->close();
    }

    // The database calls take a wide path, while the standard streams use testFile directly; both
    // lead to the same file.
    std::wstring file(const char* name) const { return hostsys::fromUtf8(testFile(name).string()); }
    AcDbObjectId m_block;
};

// Writes the full set of samples, reads the file into a second database and compares the two
// snapshots. Handles are among the groups compared, so an entity that came back under a new handle
// would fail too.
TEST_F(DxfFile, EveryKindComesBackWithItsHandleAndFields)
{
    addAllKinds();
    addXrecord();
    const std::vector<std::string> before = modelSpace(db());
    ASSERT_EQ(Acad::eOk, db()->dxfOut(file("all.dxf").c_str())) << hostsys::toUtf8(db()->fileErrorMessage());
    // The first argument leaves out the default drawing and the second keeps the database free of
    // a document, so what is found in it afterwards comes from the file.
    AcDbDatabase in(false, true);
    ASSERT_EQ(Acad::eOk, in.dxfIn(file("all.dxf").c_str())) << hostsys::toUtf8(in.fileErrorMessage());
    EXPECT_EQ(before, modelSpace(&in));
    EXPECT_TRUE(DatabaseIsSound(&in));
    // Extended data and the Xrecord under the named objects.
    AcDbEntity* first = nullptr;
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, in.modelSpaceId(), AcDb::kForRead));
    // Index 0 is the line that addAllKinds put in first, the one with extended data.
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(first, ms->entityIds()[0], AcDb::kForRead));
    ms->close();
    resbuf* xd = first->xData(L"APP1");
    first->close();
    ASSERT_NE(nullptr, xd);
    // The chain returned begins with the 1001 group naming the application, so the text is the
    // second item and the 16-bit integer the third.
    EXPECT_STREQ(L"道路", xd->rbnext->resval.rstring);
    EXPECT_EQ(7, xd->rbnext->rbnext->resval.rint);
    acutRelRb(xd);
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(Acad::eOk, in.getNamedObjectsDictionary(nod, AcDb::kForRead));
    AcDbObjectId dictId;
    EXPECT_EQ(Acad::eOk, nod->getAt(L"土方曲面", dictId));
    nod->close();
}

// A check by a reader that shares no code with the writer: errors made in the same way by the
// writer and our own reader would cancel out in a round trip but show here. It needs Python 3 at
// the given path with ezdxf installed.
TEST_F(DxfFile, OutsideReaderReadsItStrictlyAndFindsNothingToAudit)
{
    addAllKinds();
    ASSERT_EQ(Acad::eOk, db()->dxfOut(file("outside.dxf").c_str()));
    const std::string out = (testFile("ezdxf.txt")).string();
    // The script's output and its error messages both go into a file, so a failed run can print
    // them in the assertion.
    const std::string cmd = std::string("/usr/bin/python3 ") + DXF_TEST_SCRIPT_DIR + "/ezdxf_check.py '" +
                            testFile("outside.dxf").string() + "' > '" + out + "' 2>&1";
    ASSERT_EQ(0, std::system(cmd.c_str())) << std::ifstream(out).rdbuf();
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    // The strings that follow are the script's report in its own format; a change to the script's
    // wording has to be made here as well.
    EXPECT_NE(std::string::npos, s.find("AUDIT errors=0")) << s;
    EXPECT_NE(std::string::npos, s.find("LINE 1,2,3 4,5,6")) << s;
    EXPECT_NE(std::string::npos, s.find("ARC r=3.5 a=14.323945 b=143.239449")) << s;
    // The triples are x, y and bulge. The second vertex was added without a bulge and reads 0.
    EXPECT_NE(std::string::npos, s.find("LWPOLYLINE closed=1 0,0,0.5;10,0,0;10,5,-0.25")) << s;
    EXPECT_NE(std::string::npos, s.find("TEXT 道路红线")) << s;
    EXPECT_NE(std::string::npos, s.find("INSERT 门牌 attribs=NO=101")) << s;
    EXPECT_NE(std::string::npos, s.find("POLYLINE vertices=3")) << s;
    EXPECT_NE(std::string::npos, s.find("HATCH SOLID paths=1")) << s;
    EXPECT_NE(std::string::npos, s.find("XDATA LINE [(1000, '道路'), (1070, 7), (1040, 2.5), (1071, 123456)]")) << s;
}

// One way of spoiling a good file: a label for the trace, the function that makes the damaged text
// from the good one, and a piece of the message that the reader must give for it.
struct Damage {
    const char* what;
    std::function<std::string(const std::string&)> spoil;
    const char* message;
};

// One good file is spoiled in several ways, and the damaged text is read into the very database
// that wrote it. The reading has to fail with a message that tells the place and the reason, and
// the drawing must be as it was.
TEST_F(DxfFile, DamagedFilesAreRefusedWithTheLineAndChangeNothing)
{
    addAllKinds();
    ASSERT_EQ(Acad::eOk, db()->dxfOut(file("good.dxf").c_str()));
    std::ifstream in(testFile("good.dxf"), std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string good = buf.str();
    // In the second row, ENTITIES and its line end take 9 characters, so the offset 9 lands on the
    // next group code. In the third, the searched text with code 10 takes 5, so the offset lands
    // on the first digit of the line's x.
    const Damage rows[] = {
        {"truncated in the entities", [](const std::string& s) { return s.substr(0, s.find("ENTITIES") + 400); },
         "文件不完整"},
        {"a word where a group code belongs",
         [](const std::string& s) {
             std::string t = s;
             t.replace(t.find("ENTITIES") + 9, 3, "abc");
             return t;
         },
         "此处应为组码"},
        {"letters in a coordinate",
         [](const std::string& s) {
             std::string t = s;
             const size_t at = t.find("\n 10\n", t.find("AcDbLine\n")) + 5;
             t.replace(at, 1, "x");
             return t;
         },
         "应为数字"},
        {"no EOF", [](const std::string& s) { return s.substr(0, s.rfind("  0\nEOF")); }, "EOF 之前"},
    };
    // Taken once before the loop: each row is compared with the same snapshot, so a small change
    // by an early row cannot go unnoticed later.
    const std::vector<std::string> before = modelSpace(db());
    for (const Damage& d : rows) {
        SCOPED_TRACE(d.what);
        const std::string bad = d.spoil(good);
        // The temporary stream is closed at the end of the statement, so the file is complete on
        // disk before dxfIn opens it.
        std::ofstream(testFile("bad.dxf"), std::ios::binary) << bad;
        EXPECT_EQ(Acad::eDxfReadAborted, db()->dxfIn(file("bad.dxf").c_str()));
        const std::string message = hostsys::toUtf8(db()->fileErrorMessage());
        EXPECT_NE(std::string::npos, message.find("bad.dxf")) << message;
        // Tests for the line part of the message without fixing the number, which depends on how
        // long the good file is.
        EXPECT_NE(std::string::npos, message.find(" 行: ")) << message;
        EXPECT_NE(std::string::npos, message.find(d.message)) << message;
        EXPECT_EQ(before, modelSpace(db()));
    }
    // A file that is not there has an error of its own, apart from that of a damaged one.
    EXPECT_EQ(Acad::eFileNotFound, db()->dxfIn(file("missing.dxf").c_str()));
}

// The header names the code page ANSI_936, and the text's bytes must be decoded by it. The file
// also has no handles and no subclass markers, so the reader has to supply the first and manage
// without the second.
TEST_F(DxfFile, OldFilesInCodePage936AreDecoded)
{
    // An R12 file without handles or subclass markers: a layer, a text in GBK and a line.
    const std::string gbk = "\xB5\xC0\xC2\xB7\xA9\x4F";  // 道路㎡
    const std::string r12 =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$DWGCODEPAGE\n  3\nANSI_936\n"
        "  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n1\n  0\nLAYER\n  2\nROAD\n"
        " 70\n0\n 62\n1\n  6\nCONTINUOUS\n  0\nENDTAB\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\nROAD\n 10\n1.0\n 20\n2.0\n 30\n0.0\n 40\n2.5\n  1\n" +
        gbk + "\n  0\nLINE\n  8\nROAD\n 10\n0\n 20\n0\n 30\n0\n 11\n3\n 21\n4\n 31\n0\n  0\nENDSEC\n  0\nEOF\n";
    std::ofstream(testFile("r12.dxf"), std::ios::binary) << r12;
    ASSERT_EQ(Acad::eOk, db()->dxfIn(file("r12.dxf").c_str())) << hostsys::toUtf8(db()->fileErrorMessage());
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, db()->modelSpaceId(), AcDb::kForRead));
    // The count comes first, so that the indices 0 and 1 used below exist; the entities keep the
    // order of the file.
    ASSERT_EQ(2, ms->entityIds().length());
    AcDbText* text = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(text, ms->entityIds()[0], AcDb::kForRead));
    // The last character is the byte pair A9 4F, and 4F alone is the letter O, so a decoder that
    // went byte by byte would leave a stray O in the text.
    EXPECT_STREQ(L"道路㎡", text->textStringConst());
    ACHAR* layer = text->layer();
    EXPECT_STREQ(L"ROAD", layer);
    // layer() hands out a copy made for the caller, who gives it back with free.
    free(layer);
    text->close();
    AcDbLine* line = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(line, ms->entityIds()[1], AcDb::kForRead));
    EXPECT_TRUE(line->endPoint().isEqualTo(AcGePoint3d(3, 4, 0)));
    line->close();
    ms->close();
    EXPECT_TRUE(DatabaseIsSound(db()));
}

// Reads in binary, so that line ends and other bytes are compared exactly as written. A file that
// cannot be opened gives an empty string, and the searches that follow then fail.
std::string slurp(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

// A class registered by the application goes into the file twice: as an entry that ties the record
// name to the class, and as the entity's own record. Reading has to use that entry to make an
// object of the real class again.
TEST_F(DxfFile, CustomEntitiesGoThroughTheirClassEntryAndOwnGroups)
{
    // The class has to be registered before its first entity is made, and it stays registered in
    // the process, so the second database knows it too.
    registerTestClasses();
    addToModelSpace(new DbTestEntity(AcGePoint3d(1, 2, 3), 5));
    ASSERT_EQ(Acad::eOk, db()->dxfOut(file("custom.dxf").c_str()));
    const std::string text = slurp(testFile("custom.dxf"));
    // The entry gives the record name under 1, the class name under 2 and the application under 3.
    // The search spans the lines, so it fixes their order and leaves no room for another group
    // between them.
    EXPECT_NE(std::string::npos, text.find("  0\nCLASS\n  1\nTESTENTITY\n  2\nDbTestEntity\n  3\nDbTests\n"))
        << text.substr(0, 2000);
    EXPECT_NE(std::string::npos, text.find("  0\nTESTENTITY\n"));
    AcDbDatabase in(false, true);
    ASSERT_EQ(Acad::eOk, in.dxfIn(file("custom.dxf").c_str())) << hostsys::toUtf8(in.fileErrorMessage());
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, in.modelSpaceId(), AcDb::kForRead));
    ASSERT_EQ(1, ms->entityIds().length());
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(ent, ms->entityIds()[0], AcDb::kForRead));
    // A null cast would mean that the entity came back as a proxy, although its class is known.
    EXPECT_NE(nullptr, DbTestEntity::cast(ent));
    ent->close();
    ms->close();
}

// Turns a file with a known class into one with an unknown class by renaming, then follows the
// entity as a proxy through two more files. What the host does not understand has to come out as
// it went in.
TEST_F(DxfFile, UnknownClassesAreKeptWithTheirGroupsAndWrittenBack)
{
    registerTestClasses();
    addToModelSpace(new DbTestEntity(AcGePoint3d(1, 2, 3), 5));
    ASSERT_EQ(Acad::eOk, db()->dxfOut(file("known.dxf").c_str()));
    // The same file as another application's, whose class this host does not have.
    std::string text = slurp(testFile("known.dxf"));
    // Both the class entry and the entity's record are renamed, so the file stays consistent.
    // Stepping by the length of the new name keeps the search from looking at replaced text again.
    for (auto [from, to] :
         {std::pair<std::string, std::string>{"TESTENTITY", "VX_STRANGE"}, {"DbTestEntity", "StrangeThing"}})
        for (size_t i = 0; (i = text.find(from, i)) != std::string::npos; i += to.size())
            text.replace(i, from.size(), to);
    std::ofstream(testFile("strange.dxf"), std::ios::binary) << text;
    AcDbDatabase in(false, true);
    ASSERT_EQ(Acad::eOk, in.dxfIn(file("strange.dxf").c_str())) << hostsys::toUtf8(in.fileErrorMessage());
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, in.modelSpaceId(), AcDb::kForRead));
    ASSERT_EQ(1, ms->entityIds().length());
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(ent, ms->entityIds()[0], AcDb::kForRead));
    EXPECT_TRUE(ent->isAProxy());
    // Taken while the entity is open; it finds this record again in the written text.
    const AcDbHandle handle = ent->objectId().handle();
    ent->close();
    ms->close();
    ASSERT_EQ(Acad::eOk, in.dxfOut(file("again.dxf").c_str()));
    const std::string again = slurp(testFile("again.dxf"));
    EXPECT_NE(std::string::npos, again.find("  0\nCLASS\n  1\nVX_STRANGE\n  2\nStrangeThing\n"))
        << again.substr(0, 1500);
    // Sixteen hexadecimal digits for a 64-bit handle and the terminator.
    wchar_t hex[17];
    handle.getIntoAsciiBuffer(hex);
    // The handle follows the record name at once, so finding this text proves that the proxy kept
    // both its name and its handle.
    const std::string record = "  0\nVX_STRANGE\n  5\n" + hostsys::toUtf8(hex) + "\n";
    const size_t at = again.find(record);
    ASSERT_NE(std::string::npos, at);
    // The search starts at the record, so a class marker elsewhere in the file cannot satisfy it.
    // The group 70 behind the marker is data that the host keeps without knowing its meaning.
    EXPECT_NE(std::string::npos, again.find("100\nStrangeThing\n 70\n     2\n", at));
    // And it survives a second reading unchanged.
    AcDbDatabase third(false, true);
    ASSERT_EQ(Acad::eOk, third.dxfIn(file("again.dxf").c_str()));
    ASSERT_EQ(Acad::eOk, third.dxfOut(file("third.dxf").c_str()));
    // Whole files are compared: once the record has been written back, another reading and writing
    // must not change a single byte.
    EXPECT_EQ(again, slurp(testFile("third.dxf")));
}

// A group refers to entities that stand elsewhere in the file, so its links have to be matched to
// the reread entities by their handles.
TEST_F(DxfFile, GroupsKeepTheirMembers)
{
    const AcDbObjectId a = addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    const AcDbObjectId b = addToModelSpace(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0));
    AcDbDictionary* groups = nullptr;
    ASSERT_EQ(Acad::eOk, db()->getGroupDictionary(groups, AcDb::kForWrite));
    auto* g = new AcDbGroup(L"一组", true);
    AcDbObjectId gid;
    // The group enters the dictionary, and so the database, before members are appended to it.
    ASSERT_EQ(Acad::eOk, groups->setAt(L"G1", g, gid));
    g->append(a);
    g->append(b);
    g->close();
    groups->close();
    ASSERT_EQ(Acad::eOk, db()->dxfOut(file("groups.dxf").c_str()));
    AcDbDatabase in(false, true);
    ASSERT_EQ(Acad::eOk, in.dxfIn(file("groups.dxf").c_str())) << hostsys::toUtf8(in.fileErrorMessage());
    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(Acad::eOk, in.getGroupDictionary(dict, AcDb::kForRead));
    AcDbObjectId readId;
    ASSERT_EQ(Acad::eOk, dict->getAt(L"G1", readId));
    dict->close();
    AcDbGroup* read = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(read, readId, AcDb::kForRead));
    AcDbObjectIdArray members;
    read->allEntityIds(members);
    read->close();
    ASSERT_EQ(2, members.length());
    // Ids of two databases differ even for the same entity, so handles are compared. The positions
    // are compared too, which fixes the order of the members.
    EXPECT_EQ(a.handle(), members[0].handle());
    EXPECT_EQ(b.handle(), members[1].handle());
    EXPECT_TRUE(DatabaseIsSound(&in));
}

// A file in the old style, where blocks and polylines are sequences of records closed by ENDBLK
// and SEQEND. It is read once with each line end, and both readings must give the same drawing.
TEST_F(DxfFile, OldBlocksReferencesAndPolylinesWithoutMarkersWithEitherLineEnd)
{
    const std::string r12 =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nB1\n 70\n0\n 10\n1\n 20\n0\n 30\n0\n"
        "  0\nCIRCLE\n  8\n0\n 10\n1\n 20\n0\n 30\n0\n 40\n1\n  0\nENDBLK\n  8\n0\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  8\n0\n  2\nB1\n 10\n5\n 20\n5\n 30\n0\n"
        "  0\nPOLYLINE\n  8\n0\n 66\n1\n 70\n1\n  0\nVERTEX\n  8\n0\n 10\n0\n 20\n0\n 42\n1\n"
        "  0\nVERTEX\n  8\n0\n 10\n4\n 20\n0\n  0\nSEQEND\n  8\n0\n  0\nARC\n  8\n0\n 10\n0\n 20\n0\n"
        " 30\n0\n 40\n2\n 50\n0\n 51\n90\n  0\nENDSEC\n  0\nEOF\n";
    // The records are found by their types (BLOCK, ENDBLK, SEQEND), so the line ends must not stick to them.
    for (const std::string eol : {"\n", "\r\n"}) {
        // Shows 1 or 2 in a failure, the length of the line end in use.
        SCOPED_TRACE(eol.size());
        std::string text;
        for (char c : r12) text += c == '\n' ? eol : std::string(1, c);
        std::ofstream(testFile("blocks.dxf"), std::ios::binary) << text;
        // Both passes read into the same database. The count of 3 on the second pass therefore
        // also shows that reading replaces the drawing; adding to it would give 6.
        ASSERT_EQ(Acad::eOk, db()->dxfIn(file("blocks.dxf").c_str())) << hostsys::toUtf8(db()->fileErrorMessage());
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, db()->modelSpaceId(), AcDb::kForRead));
        ASSERT_EQ(3, ms->entityIds().length());
        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(ref, ms->entityIds()[0], AcDb::kForRead));
        AcDbExtents ext;
        // The circle has radius 1 about (5, 5), so its box starts at (4, 4). Leaving out the
        // block's base point would shift x by 1 and give (5, 4).
        ASSERT_EQ(Acad::eOk, ref->getGeomExtents(ext));
        // The block's origin (1, 0) goes to (5, 5): the circle about (1, 0) is drawn about (5, 5).
        EXPECT_TRUE(ext.minPoint().isEqualTo(AcGePoint3d(4, 4, 0)));
        ref->close();
        AcDb2dPolyline* pl = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(pl, ms->entityIds()[1], AcDb::kForRead));
        EXPECT_TRUE(pl->isClosed());
        // A bulge of 1 is the tangent of a quarter of 180 degrees. The arc over the chord of 4 has
        // radius 2 and the area is half of 4 pi, about 6.283; reading the bulge as 0 would give no
        // area.
        double area = 0;
        pl->getArea(area);
        // A half circle of radius 2 over the chord (0,0)-(4,0), closed back along the chord.
        EXPECT_NEAR(2 * kPi, area, 1e-9);
        pl->close();
        AcDbArc* arc = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(arc, ms->entityIds()[2], AcDb::kForRead));
        // Group 51 holds 90 degrees and the database works in radians.
        EXPECT_NEAR(kPi / 2, arc->endAngle(), 1e-12);
        arc->close();
        ms->close();
    }
}

// Files of several megabytes: the reader hands back the bytes of records it has read as it goes, so nothing
// read later may lean on them (layer names, blocks, extended data), in a drawing's own file and in an old
// file of entities alone.
TEST_F(DxfFile, LargeFilesComeBackWhole)
{
    // Sixteen thousand entities in model space and half as many in a block bring the file above
    // the size that is asserted below.
    const int count = 16000;
    AcDbObjectId layers[4];
    for (int l = 0; l < 4; ++l) layers[l] = addLayer(hostsys::fromUtf8("L" + std::to_string(l)).c_str());
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(Acad::eOk, db()->getBlockTable(table, AcDb::kForWrite));
    auto* rec = new AcDbBlockTableRecord();
    rec->setName(L"大块");
    AcDbObjectId blockId;
    ASSERT_EQ(Acad::eOk, table->add(blockId, rec));
    table->close();
    // The block is filled as well as model space, so that many records have been read before the
    // entities begin.
    for (int i = 0; i < count / 2; ++i) {
        auto* line = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0));
        line->setLayer(layers[i % 4]);
        rec->appendAcDbEntity(line);
        line->close();
    }
    rec->close();
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, db()->modelSpaceId(), AcDb::kForWrite));
    for (int i = 0; i < count; ++i) {
        // Circles and lines alternate, and layers repeat in steps of four, so a mix-up between
        // neighbouring records changes the snapshot.
        AcDbEntity* ent = i % 2
                              ? static_cast<AcDbEntity*>(new AcDbCircle(AcGePoint3d(i, 2, 0), AcGeVector3d::kZAxis, 1))
                              : new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 5, 1));
        ent->setLayer(layers[i % 4]);
        // The text carries the entity's number, which makes it different for each one; a string
        // taken from the wrong record could not pass unnoticed.
        resbuf* xd =
            acutBuildList(1001, L"APP1", 1000, hostsys::fromUtf8("第" + std::to_string(i)).c_str(), 1070, i % 7, 0);
        ent->setXData(xd);
        acutRelRb(xd);
        ms->appendAcDbEntity(ent);
        ent->close();
    }
    ms->close();
    addToModelSpace(new AcDbBlockReference(AcGePoint3d(0, 0, 0), blockId));
    const std::vector<std::string> before = modelSpace(db());
    ASSERT_EQ(Acad::eOk, db()->dxfOut(file("large.dxf").c_str())) << hostsys::toUtf8(db()->fileErrorMessage());
    // 3u << 20 is 3145728 bytes. The check guards the test itself: with shorter records the file
    // could shrink until it no longer exercises the handing back of bytes.
    ASSERT_GT(std::filesystem::file_size(testFile("large.dxf")), 3u << 20);
    AcDbDatabase in(false, true);
    ASSERT_EQ(Acad::eOk, in.dxfIn(file("large.dxf").c_str())) << hostsys::toUtf8(in.fileErrorMessage());
    EXPECT_EQ(before, modelSpace(&in));
    EXPECT_TRUE(DatabaseIsSound(&in));
    AcDbObjectId readBlock;
    // The block's id belongs to the writing database, so its counterpart is looked up by handle.
    ASSERT_EQ(Acad::eOk, in.getAcDbObjectId(readBlock, false, blockId.handle()));
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(block, readBlock, AcDb::kForRead));
    EXPECT_EQ(count / 2, block->entityIds().length());
    block->close();

    // The second half uses a file with an entities section and nothing else. The layer SURVEY is
    // in no table, so the reader has to create it from a name it meets in the records.
    std::string old = "  0\nSECTION\n  2\nENTITIES\n";
    for (int i = 0; i < 2 * count; ++i)
        old += "  0\nLINE\n  8\n" + std::string(i % 2 ? "SURVEY" : "0") + "\n 10\n" + std::to_string(i) +
               "\n 20\n0\n 11\n" + std::to_string(i) + "\n 21\n1\n";
    old += "  0\nENDSEC\n  0\nEOF\n";
    std::ofstream(testFile("old.dxf"), std::ios::binary) << old;
    ASSERT_EQ(Acad::eOk, db()->dxfIn(file("old.dxf").c_str())) << hostsys::toUtf8(db()->fileErrorMessage());
    ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, db()->modelSpaceId(), AcDb::kForRead));
    // The two loops differ by a factor of two: 32000 lines are expected here.
    ASSERT_EQ(2 * count, ms->entityIds().length());
    // Two records from the start and two from the end, one even and one odd at each, so both layer
    // names are checked at either end of the file.
    for (int i : {0, 1, 2 * count - 2, 2 * count - 1}) {
        AcDbLine* line = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(line, ms->entityIds()[i], AcDb::kForRead));
        ACHAR* layer = line->layer();
        EXPECT_STREQ(i % 2 ? L"SURVEY" : L"0", layer);
        free(layer);
        EXPECT_EQ(double(i), line->startPoint().x);
        line->close();
    }
    ms->close();
}

}  // namespace

namespace {

// A one-line R12 file with the line's start x as given.
std::string lineWithX(const std::string& x)
{
    // The number stands on the tenth line of the text, which is where the test expects the
    // reader's message to point.
    return "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n" + x +
           "\n 20\n0\n 11\n3\n 21\n4\n  0\nENDSEC\n  0\nEOF\n";
}

// A number must use up its whole line apart from blanks around it. A reader that stopped at the
// first unfit character would take 1,5 as 1 and move the drawing without a word.
TEST_F(DxfFile, NumbersAreReadStrictly)
{
    struct Row {
        const char* value;
        bool taken;
        double x;
    };
    // Refused are a decimal comma, trailing letters, a second point, an empty line, infinity, a
    // double sign and hexadecimal. Taken are a leading plus and surrounding blanks: the value with
    // the exponent is -2.5 times 10, so -25. The x of a refused row is not looked at.
    const Row rows[] = {{"1,5", false, 0}, {"12abc", false, 0}, {"1e5x", false, 0},  {"1.2.3", false, 0},
                        {"", false, 0},    {"inf", false, 0},   {"+1.5", true, 1.5}, {"  -2.5e1 ", true, -25},
                        {"+-1", false, 0}, {"0x10", false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        std::ofstream(testFile("n.dxf"), std::ios::binary) << lineWithX(row.value);
        const Acad::ErrorStatus es = db()->dxfIn(file("n.dxf").c_str());
        if (!row.taken) {
            EXPECT_EQ(Acad::eDxfReadAborted, es);
            const std::string message = hostsys::toUtf8(db()->fileErrorMessage());
            EXPECT_NE(std::string::npos, message.find("第 10 行: 组 10 应为数字")) << message;
            continue;
        }
        ASSERT_EQ(Acad::eOk, es) << hostsys::toUtf8(db()->fileErrorMessage());
        const std::vector<std::string> ms = modelSpace(db());
        // One entity also shows that nothing is left over from the rows read before into the same
        // database.
        ASSERT_EQ(1u, ms.size());
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(space, db()->modelSpaceId(), AcDb::kForRead));
        AcDbLine* line = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(line, space->entityIds()[0], AcDb::kForRead));
        // Exact comparison is in order because 1.5 and -25 have exact binary forms.
        EXPECT_EQ(row.x, line->startPoint().x);
        line->close();
        space->close();
    }
    // Whole-number groups take no fraction, and header values are read as strictly.
    std::ofstream(testFile("i.dxf"), std::ios::binary) << "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 62\n1.5\n "
                                                          "10\n0\n 20\n0\n 11\n3\n 21\n4\n  0\nENDSEC\n  0\nEOF\n";
    EXPECT_EQ(Acad::eDxfReadAborted, db()->dxfIn(file("i.dxf").c_str()));
    EXPECT_NE(std::wstring::npos, std::wstring(db()->fileErrorMessage()).find(L"第 10 行: 组 62 应为整数"));
    std::ofstream(testFile("h.dxf"), std::ios::binary)
        << "  0\nSECTION\n  2\nHEADER\n  9\n$LTSCALE\n 40\n2,5\n  0\nENDSEC\n  0\nEOF\n";
    EXPECT_EQ(Acad::eDxfReadAborted, db()->dxfIn(file("h.dxf").c_str()));
    // In this text the value 2,5 is the eighth line, behind the section's start, the variable's
    // name and the code 40.
    EXPECT_NE(std::wstring::npos, std::wstring(db()->fileErrorMessage()).find(L"第 8 行: 组 40 应为数字"));
}

}  // namespace

namespace {

// Runs a script of the test directory on one file and returns what it prints, errors included. The
// exit status is not passed on: a script that failed is noticed because the expected lines are
// missing, and its error text then appears in the failure message.
std::string runPython(const std::string& script, const std::string& file)
{
    const std::string cmd =
        std::string("/usr/bin/python3 ") + DXF_TEST_SCRIPT_DIR + "/" + script + " '" + file + "' 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    while (p && (n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    if (p) pclose(p);
    return out;
}

// The groups of a file's proxy graphics, in order.
std::string proxyGroups(const std::string& text)
{
    std::string out;
    for (size_t at = text.find("\n 92\n"); at != std::string::npos; at = text.find("\n310\n", at + 1)) {
        // The inner search finds the end of the code line and the outer one the end of the value
        // line, so a piece holds both without the last line break. From the count group on, the
        // loop goes from one 310 group to the next.
        const size_t end = text.find('\n', text.find('\n', at + 1) + 1);
        out += text.substr(at, end - at);
    }
    return out;
}

// The drawing of a custom entity is followed along three ways: as groups in the text, as shapes
// seen by an outside reader, and as primitives drawn by a proxy after the class has been taken
// away.
TEST_F(DxfFile, CustomEntitiesCarryWhatTheyDrawForOutsideReaders)
{
    registerTestClasses();
    auto* drawn = new DbDrawnEntity(AcGePoint3d(10, 20, 0), 5);
    drawn->setLabel(L"道路A");
    addToModelSpace(drawn);
    ASSERT_EQ(Acad::eOk, db()->dxfOut(file("drawn.dxf").c_str()));
    const std::string text = slurp(testFile("drawn.dxf"));
    // The groups sit in the common entity data, before the class's own marker.
    const size_t entity = text.find("  0\nTESTDRAWN\n");
    ASSERT_NE(std::string::npos, entity);
    // Both searches begin at the entity's record, so groups of earlier records cannot be mistaken
    // for its own.
    const size_t count = text.find("\n 92\n", entity), own = text.find("\n100\nDbTestEntity\n", entity);
    EXPECT_LT(text.find("\n100\nAcDbEntity\n", entity), count);
    EXPECT_LT(count, own);
    EXPECT_NE(std::string::npos, text.find("\n310\n", count));

    const std::string out = runPython("proxy_graphics_check.py", testFile("drawn.dxf").string());
    for (const char* line :
         {"AUDIT errors=0", "TESTDRAWN POLYLINE 10,20;15,20", "TESTDRAWN CIRCLE 10,20 r=1",
          "TESTDRAWN ARC r=2 a=0 b=90", "TESTDRAWN TEXT 道路A h=2.5", "TESTDRAWN HATCH paths=1 color=3"})
        EXPECT_NE(std::string::npos, out.find(line)) << line << "\n" << out;

    // Without the class the entity is a proxy that draws its graphics and writes them back unchanged.
    std::string strange = text;
    // The new names are one character shorter than the old ones, so the search resumes behind the
    // inserted text. The graphics are hexadecimal digits, in which these names cannot occur, and
    // stay untouched.
    for (auto [from, to] :
         {std::pair<std::string, std::string>{"TESTDRAWN", "VX_DRAWN"}, {"DbDrawnEntity", "StrangeDrawn"}})
        for (size_t at = strange.find(from); at != std::string::npos; at = strange.find(from, at + to.size()))
            strange.replace(at, from.size(), to);
    std::ofstream(testFile("strange.dxf"), std::ios::binary) << strange;
    AcDbDatabase in(false, true);
    ASSERT_EQ(Acad::eOk, in.dxfIn(file("strange.dxf").c_str())) << hostsys::toUtf8(in.fileErrorMessage());
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, in.modelSpaceId(), AcDb::kForRead));
    AcDbEntity* proxy = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(proxy, ms->entityIds()[0], AcDb::kForRead));
    ms->close();
    EXPECT_TRUE(proxy->isAProxy());
    // A display recorder is used instead of the one for proxies, so this sees what a user of the
    // drawing would see.
    AcGiRecorder recorder(kAcGiStandardDisplay, &in);
    recorder.drawTop(proxy);
    proxy->close();
    // The kinds are noted as their enumeration numbers, so reordering the kinds of AcGiPrimitive
    // would break the expected list. Text adds its string, and a polygon adds whether it is filled
    // in colour 3.
    std::vector<std::string> kinds;
    for (const AcGiPrimitive& p : recorder.primitives()) {
        std::string k = std::to_string(int(p.kind));
        if (p.kind == AcGiPrimitive::kText) k += ":" + hostsys::toUtf8(p.text);
        if (p.kind == AcGiPrimitive::kPolygon)
            k += p.traits.fillType == kAcGiFillAlways && p.traits.color == 3 ? ":filled3" : ":?";
        kinds.push_back(k);
    }
    EXPECT_EQ((std::vector<std::string>{"0", "2", "3", "4:道路A", "1:filled3"}), kinds);
    ASSERT_EQ(Acad::eOk, in.dxfOut(file("again.dxf").c_str()));
    EXPECT_EQ(proxyGroups(strange), proxyGroups(slurp(testFile("again.dxf"))));
    // Two files without graphics would also compare equal above, so this makes sure that there was
    // something to compare.
    EXPECT_FALSE(proxyGroups(strange).empty());
}

}  // namespace

namespace {

// An R12 file of blocks: each entry a block name and the blocks it inserts; model space inserts the first.
std::string blocksFile(const std::vector<std::pair<std::string, std::vector<std::string>>>& blocks)
{
    // Each block has a line from 0 to 1 on the x axis and inserts others at x = 1, so every level
    // of nesting moves its line one unit to the right. The list must not be empty, because its
    // first name is inserted into model space.
    std::string out = "  0\nSECTION\n  2\nBLOCKS\n";
    for (const auto& [name, inserts] : blocks) {
        out += "  0\nBLOCK\n  8\n0\n  2\n" + name + "\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n";
        out += "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n";
        for (const std::string& inserted : inserts)
            out += "  0\nINSERT\n  8\n0\n  2\n" + inserted + "\n 10\n1\n 20\n0\n";
        out += "  0\nENDBLK\n  8\n0\n";
    }
    // The reference lies on SURVEY, a layer that the file does not define, which another test
    // relies on.
    out += "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  8\nSURVEY\n  2\n" + blocks.front().first +
           "\n 10\n0\n 20\n0\n  0\nENDSEC\n  0\nEOF\n";
    return out;
}

// A block that contains itself would send drawing and measuring around without end, so such a file
// is refused as a whole, with the block's name in the message.
TEST_F(DxfFile, BlocksThatInsertThemselvesAreRefusedByName)
{
    struct Row {
        const char* what;
        std::vector<std::pair<std::string, std::vector<std::string>>> blocks;
        const char* message;
    };
    const Row rows[] = {
        {"directly", {{"环路", {"环路"}}}, "第 5 行: 块“环路”插入了自身"},
        {"through others", {{"A", {"B"}}, {"B", {"C"}}, {"C", {"A"}}}, "块“A”插入了自身"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::ofstream(testFile("cycle.dxf"), std::ios::binary) << blocksFile(row.blocks);
        EXPECT_EQ(Acad::eDxfReadAborted, db()->dxfIn(file("cycle.dxf").c_str()));
        EXPECT_NE(std::string::npos, hostsys::toUtf8(db()->fileErrorMessage()).find(row.message))
            << db()->fileErrorMessage();
    }
}

// Blocks used before their definition resolve, and an entity on a layer the table lacks gets that layer.
TEST_F(DxfFile, BlocksUsedBeforeTheirDefinitionAndLayersMissingFromTheTable)
{
    // OUTER inserts INNER, which is defined after it, so the name cannot be resolved at the moment
    // it is read.
    std::ofstream(testFile("order.dxf"), std::ios::binary) << blocksFile({{"OUTER", {"INNER"}}, {"INNER", {}}});
    ASSERT_EQ(Acad::eOk, db()->dxfIn(file("order.dxf").c_str())) << hostsys::toUtf8(db()->fileErrorMessage());
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, db()->modelSpaceId(), AcDb::kForRead));
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(ref, ms->entityIds()[0], AcDb::kForRead));
    ms->close();
    ACHAR* layer = ref->layer();
    EXPECT_STREQ(L"SURVEY", layer);
    free(layer);
    AcDbExtents ext;
    EXPECT_EQ(Acad::eOk, ref->getGeomExtents(ext));
    // The outer line ends at x = 1. The inner one runs from 0 to 1 and is moved by 1, so the box
    // reaches 2; an unresolved inner block would leave it at 1.
    EXPECT_TRUE(ext.maxPoint().isEqualTo(AcGePoint3d(2, 0, 0))) << "the inner block's line, moved by its insertion";
    ref->close();
    EXPECT_TRUE(DatabaseIsSound(db()));
}

// An entity on a layer name no layer can have stays on layer 0, and the reading goes on.
TEST_F(DxfFile, AnEntityOnALayerNameNoLayerCanHaveStaysOnLayerZero)
{
    std::ofstream(testFile("badlayer.dxf"), std::ios::binary)
        << "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\na`b\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n"
           "  0\nENDSEC\n  0\nEOF\n";
    // The backquote is not allowed in a layer name, so no layer can be made for it. The line is
    // still wanted, so the reading has to succeed.
    ASSERT_EQ(Acad::eOk, db()->dxfIn(file("badlayer.dxf").c_str())) << hostsys::toUtf8(db()->fileErrorMessage());
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, db()->modelSpaceId(), AcDb::kForRead));
    ASSERT_EQ(1, ms->entityIds().length());
    AcDbEntity* line = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(line, ms->entityIds()[0], AcDb::kForRead));
    ms->close();
    ACHAR* layer = line->layer();
    EXPECT_STREQ(L"0", layer);
    free(layer);
    line->close();
    EXPECT_TRUE(DatabaseIsSound(db()));
}

}  // namespace

namespace {

// A long chain of nested blocks opens, draws, measures, saves and reopens (the walks go on on fresh stacks).
TEST_F(DxfFile, ADeepChainOfNestedBlocksOpensDrawsAndSaves)
{
    // Ten thousand levels are far more than plain recursion on one stack could be trusted to take,
    // and the depth also gives the numbers expected below.
    const int depth = 10000;
    std::vector<std::pair<std::string, std::vector<std::string>>> chain;
    for (int i = 0; i < depth; ++i)
        chain.push_back({"B" + std::to_string(i), i + 1 < depth ? std::vector<std::string>{"B" + std::to_string(i + 1)}
                                                                : std::vector<std::string>{}});
    std::ofstream(testFile("deep.dxf"), std::ios::binary) << blocksFile(chain);
    ASSERT_EQ(Acad::eOk, db()->dxfIn(file("deep.dxf").c_str())) << hostsys::toUtf8(db()->fileErrorMessage());
    AcGiRecorder recorder(kAcGiStandardDisplay, db());
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, db()->modelSpaceId(), AcDb::kForRead));
    AcDbEntity* ref = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(ref, ms->entityIds()[0], AcDb::kForRead));
    ms->close();
    recorder.drawTop(ref);
    AcDbExtents ext;
    EXPECT_EQ(Acad::eOk, ref->getGeomExtents(ext));
    ref->close();
    // One line for each block: a walk that stopped early would record fewer.
    EXPECT_EQ(size_t(depth), recorder.primitives().size());
    // The line of the innermost block runs from 9999 to 10000, so the box ends at the depth
    // itself.
    EXPECT_NEAR(double(depth), ext.maxPoint().x, 1e-6);
    ASSERT_EQ(Acad::eOk, db()->dxfOut(file("deep-out.dxf").c_str()));
    ASSERT_EQ(Acad::eOk, db()->saveAs(file("deep.dwg").c_str(), false));
    // The two files are read into databases of their own, so neither reading can lean on blocks
    // already present.
    AcDbDatabase again(false, true);
    EXPECT_EQ(Acad::eOk, again.readDwgFile(file("deep.dwg").c_str())) << hostsys::toUtf8(again.fileErrorMessage());
    AcDbDatabase fromDxf(false, true);
    EXPECT_EQ(Acad::eOk, fromDxf.dxfIn(file("deep-out.dxf").c_str())) << hostsys::toUtf8(fromDxf.fileErrorMessage());
}

}  // namespace

namespace {

// Texts of files in a single-byte code page are decoded by that page, not read as ISO-8859-1; UTF-8 put into
// such a file (as GDAL writes its layer names) is read as UTF-8.
TEST_F(DxfFile, TextsOfOtherCodePagesAreDecodedByTheirPage)
{
    struct Row {
        const char* page;
        std::string bytes;
        const wchar_t* text;
    };
    // The literals are split because a hexadecimal escape takes in following letters that are
    // digits too: B directly behind \x97 would be read as part of it. 0x97 and 0x80 are a dash and
    // the euro sign in page 1252 but control characters in ISO-8859-1. The last row puts UTF-8
    // under a header that claims 1252.
    const Row rows[] = {{"ANSI_1252",
                         "A\x97"
                         "B\x80"
                         "C",
                         L"A—B€C"},
                        {"ANSI_1251", "\xCF\xF0\xE8", L"При"},
                        {"ANSI_1250",
                         "\x8A"
                         "a",
                         L"Ša"},
                        {"ANSI_1252", "道路红线 A—B", L"道路红线 A—B"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.page);
        std::ofstream(testFile("cp.dxf"), std::ios::binary)
            << "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\n"
            << row.page
            << "\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\n0\n 10\n0\n 20\n0\n 40\n1\n  1\n"
            << row.bytes << "\n  0\nENDSEC\n  0\nEOF\n";
        ASSERT_EQ(Acad::eOk, db()->dxfIn(file("cp.dxf").c_str())) << hostsys::toUtf8(db()->fileErrorMessage());
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, db()->modelSpaceId(), AcDb::kForRead));
        AcDbText* text = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(text, ms->entityIds()[0], AcDb::kForRead));
        ms->close();
        // The decoded text is compared in full, so a character lost or doubled would show as well
        // as a wrong one.
        EXPECT_STREQ(row.text, text->textStringConst());
        text->close();
    }
}

}  // namespace

namespace {

// Polyface and polygon meshes of another writer are kept as records and written back with their SEQEND.
TEST_F(DxfFile, MeshesFromAnotherWriterGoBackWithTheirVerticesAndSeqend)
{
    // The file is made by a script. Its existence is what is tested, and the script's output
    // explains a failure.
    const std::string made = runPython("make_meshes.py", testFile("meshes.dxf").string());
    ASSERT_TRUE(std::filesystem::exists(testFile("meshes.dxf"))) << made;
    ASSERT_EQ(Acad::eOk, db()->dxfIn(file("meshes.dxf").c_str())) << hostsys::toUtf8(db()->fileErrorMessage());
    ASSERT_EQ(Acad::eOk, db()->dxfOut(file("meshes-out.dxf").c_str()));
    const std::string out = runPython("ezdxf_check.py", testFile("meshes-out.dxf").string());
    // No fixes as well as no errors: the outside reader must not have had to repair anything.
    EXPECT_NE(std::string::npos, out.find("AUDIT errors=0 fixes=0")) << out;
    // The three lines are searched as one string, so their order counts. The line behind the two
    // meshes shows that the vertex sequences were properly ended and did not swallow the next
    // entity.
    EXPECT_NE(std::string::npos, out.find("POLYLINE vertices=8\nPOLYLINE vertices=9\nLINE 0,0,0 5,5,0")) << out;
}

}  // namespace

namespace {

// A user-defined pattern goes out with its lines (one set at the angle, the spacing apart, and a crossing
// set when double), so that other readers draw it.
TEST_F(DxfFile, UserDefinedHatchPatternsCarryTheirLines)
{
    auto* hatch = new AcDbHatch();
    ASSERT_EQ(Acad::eOk, hatch->setPattern(AcDbHatch::kUserDefined, L"_USER"));
    hatch->setPatternAngle(kPi / 6);
    hatch->setPatternSpace(2.0);
    // Doubling adds a second set of lines at right angles to the first, hence the two definitions
    // expected below.
    hatch->setPatternDouble(true);
    AcGePoint2dArray loop;
    for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(10, 0), AcGePoint2d(10, 10)}) loop.append(p);
    hatch->appendLoop(AcDbHatch::kExternal, loop, AcGeDoubleArray());
    addToModelSpace(hatch);
    ASSERT_EQ(Acad::eOk, db()->dxfOut(file("user.dxf").c_str()));
    // The file is read back into the same database, so the hatch examined below is the one from
    // the file.
    ASSERT_EQ(Acad::eOk, db()->dxfIn(file("user.dxf").c_str())) << hostsys::toUtf8(db()->fileErrorMessage());
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, db()->modelSpaceId(), AcDb::kForRead));
    AcDbHatch* back = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(back, ms->entityIds()[0], AcDb::kForRead));
    ms->close();
    ASSERT_EQ(2, back->numPatternDefinitions());
    // The step from one line to the next is the spacing times the direction turned by 90 degrees:
    // 2 * (-sin 30, cos 30) = (-1, 1.732). The crossing set at 120 degrees gives 2 * (-sin 120,
    // cos 120) = (-1.732, -1).
    const double expected[2][3] = {{kPi / 6, -1.0, std::sqrt(3.0)}, {kPi / 6 + kPi / 2, -std::sqrt(3.0), -1.0}};
    for (int i = 0; i < 2; ++i) {
        double angle = 0, bx = 0, by = 0, ox = 0, oy = 0;
        AcGeDoubleArray dashes;
        EXPECT_EQ(Acad::eOk, back->getPatternDefinitionAt(i, angle, bx, by, ox, oy, dashes));
        EXPECT_NEAR(expected[i][0], angle, 1e-9);
        EXPECT_NEAR(expected[i][1], ox, 1e-9);
        EXPECT_NEAR(expected[i][2], oy, 1e-9);
        // No dashes means unbroken lines.
        EXPECT_EQ(0, dashes.length());
    }
    back->close();
}

}  // namespace

namespace {

// A linetype's text element (style, offset, scale, rotation, text) goes through DXF and the drawing file.
TEST_F(DxfFile, LinetypeTextElementsGoThroughBothFiles)
{
    AcDbLinetypeTable* table = nullptr;
    ASSERT_EQ(Acad::eOk, db()->getLinetypeTable(table, AcDb::kForWrite));
    auto* gas = new AcDbLinetypeTableRecord();
    gas->setName(L"GAS");
    gas->setNumDashes(2);
    gas->setDashLengthAt(0, 0.5);
    gas->setDashLengthAt(1, -0.25);
    // A negative length is a gap, so the pattern repeats after 0.5 + 0.25 = 0.75.
    gas->setPatternLength(0.75);
    EXPECT_EQ(Acad::eOk, gas->setTextAt(1, L"煤气"));
    EXPECT_EQ(Acad::eOk, gas->setShapeStyleAt(1, db()->textstyle()));
    EXPECT_EQ(Acad::eOk, gas->setShapeOffsetAt(1, AcGeVector2d(-0.1, -0.05)));
    EXPECT_EQ(Acad::eOk, gas->setShapeScaleAt(1, 0.1));
    EXPECT_EQ(Acad::eOk, gas->setShapeRotationAt(1, 0.5));
    // Two elements have the indices 0 and 1; an index of 2 is refused.
    EXPECT_EQ(Acad::eInvalidIndex, gas->setTextAt(2, L"x"));
    AcDbObjectId id;
    ASSERT_EQ(Acad::eOk, table->add(id, gas));
    gas->close();
    table->close();
    const AcDbHandle handle = id.handle();
    ASSERT_EQ(Acad::eOk, db()->dxfOut(file("lt.dxf").c_str()));
    ASSERT_EQ(Acad::eOk, db()->dxfIn(file("lt.dxf").c_str())) << hostsys::toUtf8(db()->fileErrorMessage());
    // The drawing file is written from what the DXF file brought in, so a value lost on either way
    // is missing at the end.
    saveAndReopen("lt.dwg");
    // The reading and the reopening replace the drawing, so the old id is of no use and the record
    // is found by its handle.
    ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(id, false, handle));
    AcDbObjectPointer<AcDbLinetypeTableRecord> back(id, AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, back.openStatus());
    ASSERT_EQ(2, back->numDashes());
    const ACHAR* text = nullptr;
    EXPECT_EQ(Acad::eOk, back->textAt(1, text));
    EXPECT_STREQ(L"煤气", text);
    EXPECT_EQ(db()->textstyle(), back->shapeStyleAt(1));
    EXPECT_TRUE(back->shapeOffsetAt(1).isEqualTo(AcGeVector2d(-0.1, -0.05)));
    EXPECT_DOUBLE_EQ(0.1, back->shapeScaleAt(1));
    EXPECT_DOUBLE_EQ(0.5, back->shapeRotationAt(1));
    // The element without text answers with success, an empty string and a null style, so a caller
    // can go through the elements without asking first which have a text.
    EXPECT_EQ(Acad::eOk, back->textAt(0, text));
    EXPECT_STREQ(L"", text);
    EXPECT_TRUE(back->shapeStyleAt(0).isNull());
}

}  // namespace

// A plug-in's record keeps its application, version and fields in groups from 1000 on, its links as 330.
TEST_F(DxfFile, RecordsInAnEntitysExtensionDictionaryComeBack)
{
    auto* parcel = new AcDbPolyline();
    parcel->addVertexAt(0, AcGePoint2d(0, 0));
    parcel->addVertexAt(1, AcGePoint2d(20, 0));
    parcel->addVertexAt(2, AcGePoint2d(20, 10));
    parcel->setClosed(true);
    addToModelSpace(parcel);
    const AcDbObjectId plId = acdbLast();
    addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0)));
    const AcDbObjectId lineId = acdbLast();
    // The link is given to acutBuildList as an entity name, the form in which a 330 group holds
    // its value in a chain.
    ads_name line;
    acdbGetAdsName(line, lineId);
    // Three cases: high codes with a link and a low one among them, high codes alone, and low
    // codes that need no encoding. They are kept until the end, because the reread codes are
    // compared with them.
    resbuf* chains[] = {acutBuildList(1001, L"地块", 1071, 2, 1040, 1250.5, 1000, L"R2", 330, line, 1070, 3, 0),
                        acutBuildList(1001, L"地块", 1071, 2, 1040, 1250.5, 1000, L"R2", 0),
                        acutBuildList(1, L"R2", 40, 1250.5, 70, 3, 0)};
    for (int k = 0; k < 3; ++k) {
        AcDbObjectPointer<AcDbPolyline> pl(plId, AcDb::kForWrite);
        // The first pass creates the dictionary and the later ones find it there, so the three
        // records share it.
        if (pl->extensionDictionary().isNull()) {
            ASSERT_EQ(Acad::eOk, pl->createExtensionDictionary());
        }
        AcDbObjectPointer<AcDbDictionary> ext(pl->extensionDictionary(), AcDb::kForWrite);
        auto* xr = new AcDbXrecord();
        AcDbObjectId xrId;
        // The Xrecord is placed in the dictionary before its chain is set, so it belongs to the
        // database when it receives the link.
        ASSERT_EQ(Acad::eOk, ext->setAt((L"记录" + std::to_wstring(k)).c_str(), xr, xrId));
        xr->setFromRbChain(*chains[k]);
        xr->close();
    }
    ASSERT_EQ(Acad::eOk, db()->dxfOut(file("ext.dxf").c_str())) << hostsys::toUtf8(db()->fileErrorMessage());
    AcDbDatabase in(false, true);
    ASSERT_EQ(Acad::eOk, in.dxfIn(file("ext.dxf").c_str())) << hostsys::toUtf8(in.fileErrorMessage());
    // The file keeps the handles, so the ids of the reread drawing have the same handles.
    auto reread = [&](AcDbObjectId id) {
        AcDbObjectId out;
        EXPECT_EQ(Acad::eOk, in.getAcDbObjectId(out, false, id.handle()));
        return out;
    };
    AcDbObjectPointer<AcDbPolyline> pl(reread(plId), AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, pl.openStatus());
    AcDbObjectPointer<AcDbDictionary> ext(pl->extensionDictionary(), AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, ext.openStatus());
    // The owner link has to lead back to the reread polyline, not merely to some object with a
    // dictionary.
    EXPECT_EQ(ext->ownerId(), pl->objectId());
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        AcDbObjectId xrId;
        ASSERT_EQ(Acad::eOk, ext->getAt((L"记录" + std::to_wstring(k)).c_str(), xrId));
        AcDbObjectPointer<AcDbXrecord> xr(xrId, AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, xr.openStatus());
        resbuf* data = nullptr;
        ASSERT_EQ(Acad::eOk, xr->rbChain(&data));
        std::vector<int> codes, expected;
        for (const resbuf* rb = data; rb; rb = rb->rbnext) codes.push_back(rb->restype);
        for (const resbuf* rb = chains[k]; rb; rb = rb->rbnext) expected.push_back(rb->restype);
        // The complete lists are compared, so an item lost, added or moved fails here, as does a
        // high code that came back as the low one it was stored under.
        EXPECT_EQ(expected, codes);
        for (const resbuf* rb = data; rb; rb = rb->rbnext) {
            // The same value is used under the high and the low code, so one check serves the
            // three chains.
            if (rb->restype == 1040 || rb->restype == 40) {
                EXPECT_DOUBLE_EQ(1250.5, rb->resval.rreal);
            }
            if (rb->restype == 1000 || rb->restype == 1) {
                EXPECT_STREQ(L"R2", rb->resval.rstring);
            }
            if (rb->restype == 330) {
                AcDbObjectId linked;
                ASSERT_EQ(Acad::eOk, acdbGetObjectId(linked, rb->resval.rlname));
                // The link must lead to the line in the reread drawing; the name written into the
                // chain belonged to the first database.
                EXPECT_EQ(reread(lineId), linked);
            }
        }
        acutRelRb(data);
    }
    for (resbuf* c : chains) acutRelRb(c);
    EXPECT_TRUE(DatabaseIsSound(&in));
}

// Another program's objects the host has no class for (here the plot-style dictionary with its default
// entry, as most writers put it in) are kept with what they own through the drawing file too.
TEST_F(DxfFile, OwnedObjectsOfUnknownClassesSurviveTheDrawingFile)
{
    const std::string made = testFile("ezdxf-made.dxf").string();
    // A short inline script makes an ordinary drawing with one line. The objects of interest are
    // those that the library adds by itself to a new drawing.
    const std::string write = "/usr/bin/python3 -c 'import sys, ezdxf; d = ezdxf.new(\"R2000\"); "
                              "d.modelspace().add_line((0, 0), (1, 1)); d.saveas(sys.argv[1])' '" +
                              made + "'";
    ASSERT_EQ(0, std::system(write.c_str()));
    ASSERT_EQ(Acad::eOk, db()->dxfIn(file("ezdxf-made.dxf").c_str())) << hostsys::toUtf8(db()->fileErrorMessage());
    // The detour through the drawing file is the point of the test: the unknown objects have to be
    // stored there and come out again with their owners.
    ASSERT_EQ(Acad::eOk, db()->saveAs(file("kept.dwg").c_str()));
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(Acad::eOk, reopened.readDwgFile(file("kept.dwg").c_str()));
    ASSERT_EQ(Acad::eOk, reopened.dxfOut(file("again.dxf").c_str()));
    const std::string again = slurp(testFile("again.dxf"));
    // The placeholder's record name followed by its handle group shows that the owned object
    // itself survived, not only the dictionary that refers to it.
    EXPECT_NE(std::string::npos, again.find("ACDBPLACEHOLDER\n  5\n"));
    const std::string out = testFile("ezdxf.txt").string();
    const std::string check = std::string("/usr/bin/python3 ") + DXF_TEST_SCRIPT_DIR + "/ezdxf_check.py '" +
                              testFile("again.dxf").string() + "' > '" + out + "' 2>&1";
    ASSERT_EQ(0, std::system(check.c_str())) << slurp(out);
    // A dictionary whose entry pointed to a missing object would be reported or repaired by the
    // audit, so both counts have to be zero.
    EXPECT_NE(std::string::npos, slurp(out).find("AUDIT errors=0 fixes=0")) << slurp(out);
}
