// The drawing file: lossless round trips, refused files that change nothing, atomic saves with backups.
#include "db/AcDbAds.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbGroup.h"
#include "db/AcDbOpen.h"
#include "db/AcDbProxy.h"
#include "db/AcDbSortentsTable.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTexts.h"
#include "db/AcDbXrecord.h"
#include "db/AcRxDictionary.h"
#include "testsupport/DbFixture.h"
#include "db/test/TestEntity.h"
#include "sys/Utf8.h"

#include <cstring>
#include <fstream>
#include <functional>
#include "testsupport/SuiteTest.h"
#include <iterator>

namespace {

// Builds a sample drawing in the fixture's database, files it, reads it back and compares objects,
// handles and raw bytes. buildSample() fills the database and leaves the ids of its layer and two
// entities in the fixture. Those ids serve while that database stays loaded; tests that reopen
// take handles first and look the objects up again. Failure tests damage a good file's bytes or
// block the target path, then check the status, the message and that memory and disk are as
// before. Objects must be closed before a read, since a read over open objects is refused.
std::vector<char> readBytes(const std::filesystem::path& p)
{
    // A file that cannot be opened gives an empty vector rather than an error, so a comparison
    // means something only once the file is known to exist.
    std::ifstream in(p, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeBytes(const std::filesystem::path& p, const std::vector<char>& bytes)
{
    // Opening truncates whatever was there, and the stream's destructor flushes it, so the bytes
    // can be read back as soon as the call returns.
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// The database calls take wide paths, while the path's own string is read here as UTF-8. A
// temporary result may be passed with c_str(), as it lives until the call it is written in has
// ended.
std::wstring wide(const std::filesystem::path& p) { return hostsys::fromUtf8(p.string()); }

class DrawingFile : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The test entity's class has to be known before a test body creates one or a file holding
        // one is read.
        registerTestClasses();
    }

    // A drawing with one of everything the file must keep.
    void buildSample()
    {
        layer = addLayer(L"道路");
        // Extended data may only name a registered application, so this comes before the
        // setXData() call below.
        regApp(L"建筑");
        auto* a = new DbTestEntity(AcGePoint3d(1.5, -2.25, 3), 40);
        a->setLabel(L"一号楼");
        a->setLayer(layer);
        a->setColorIndex(3);
        // Group codes pair with values: 1001 names the application, 1071 is a long, 1070 a short,
        // 1040 a real and 1000 a string. The closing 0 ends the variable argument list and must
        // not be left out.
        resbuf* xd = acutBuildList(1001, L"建筑", 1071, 7, 1070, short(-3), 1040, 2.5, 1000, L"文字", 0);
        // The entity joins the database first: an extension dictionary, and references by id, need
        // an object that already lives there.
        first = addToModelSpace(a);
        {
            AcDbObjectPointer<DbTestEntity> e(first, AcDb::kForWrite);
            ASSERT_EQ(Acad::eOk, e->setXData(xd));
            ASSERT_EQ(Acad::eOk, e->createExtensionDictionary());
            AcDbObjectPointer<AcDbDictionary> ext(e->extensionDictionary(), AcDb::kForWrite);
            auto* rec = new AcDbXrecord();
            AcDbObjectId recId;
            // The record becomes part of the database here but stays open for write, so it is
            // filled afterwards and then closed by hand.
            ASSERT_EQ(Acad::eOk, ext->setAt(L"地块标注", rec, recId));
            ads_name n;
            acdbGetAdsName(n, first);
            // The 330 item points back at the entity that owns the dictionary, so the file must
            // carry a reference inside a record's data as well as plain fields. The chain remains
            // the caller's and is released once set.
            resbuf* chain = acutBuildList(1001, L"地块标注", 1071, 1, 330, n, 0);
            ASSERT_EQ(Acad::eOk, rec->setFromRbChain(*chain));
            acutRelRb(chain);
            rec->close();
        }
        acutRelRb(xd);
        auto* b = new DbTestEntity(AcGePoint3d(10, 0, 0), 41);
        // A reference from one entity to another, which has to lead to the right object when the
        // file is read again.
        b->setLink(first);
        second = addToModelSpace(b);
        {
            AcDbObjectPointer<AcDbDictionary> groups(db()->groupDictionaryId(), AcDb::kForWrite);
            auto* g = new AcDbGroup(L"", true);
            AcDbObjectId gid;
            ASSERT_EQ(Acad::eOk, groups->setAt(L"*.*", g, gid));
            // Members go in as first, then second; the round trip test expects the same order
            // back.
            g->append(first);
            g->append(second);
            g->close();
        }
        AcDbSortentsTable* sort = nullptr;
        ASSERT_EQ(Acad::eOk, acdbGetSortentsTable(db()->modelSpaceId(), sort, AcDb::kForWrite));
        // Moving the second entity to the bottom makes the draw order second, first, the reverse
        // of creation. A lost sort table would therefore show up as a wrong order.
        sort->moveToBottom(AcDbObjectIdArray{second});
        sort->close();
    }

    // Set by buildSample() and tied to the database it filled; they are not to be used after a
    // reopen.
    AcDbObjectId layer, first, second;
};

TEST_F(DrawingFile, RoundTripKeepsObjectsHandlesAndReferences)
{
    buildSample();
    // Handles are stored in the file and ids are not, so they are taken while the old database is
    // still loaded.
    const AcDbHandle h1 = first.handle(), h2 = second.handle();
    saveAndReopen();
    EXPECT_TRUE(DatabaseIsSound(db()));

    AcDbObjectId a, b;
    // With false the lookup only finds existing objects, so a handle lost in the file gives an
    // error here.
    ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(a, false, h1));
    ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(b, false, h2));
    AcDbObjectPointer<DbTestEntity> ea(a, AcDb::kForRead), eb(b, AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, ea.openStatus());
    EXPECT_EQ(AcGePoint3d(1.5, -2.25, 3), ea->at());
    EXPECT_EQ(40, ea->value());
    EXPECT_EQ(L"一号楼", ea->label());
    EXPECT_EQ(3, ea->colorIndex());
    ACHAR* layerName = ea->layer();
    EXPECT_STREQ(L"道路", layerName);
    acutDelString(layerName);
    // The link is compared with the newly looked-up id, which shows that it was translated to the
    // reopened database.
    EXPECT_EQ(a, eb->link());

    resbuf* xd = ea->xData(L"建筑");
    ASSERT_NE(nullptr, xd);
    resbuf* expected = acutBuildList(1001, L"建筑", 1071, 7, 1070, short(-3), 1040, 2.5, 1000, L"文字", 0);
    EXPECT_TRUE(acdbRbChainsEqual(expected, xd));
    acutRelRb(expected);
    acutRelRb(xd);

    AcDbObjectPointer<AcDbDictionary> ext(ea->extensionDictionary(), AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, ext.openStatus());
    AcDbObject* recObj = nullptr;
    ASSERT_EQ(Acad::eOk, ext->getAt(L"地块标注", recObj, AcDb::kForRead));
    resbuf* chain = nullptr;
    // The chain is a separate copy owned by the caller, which is why the record can be closed
    // before the chain is examined and released.
    AcDbXrecord::cast(recObj)->rbChain(&chain);
    recObj->close();
    ASSERT_NE(nullptr, chain);
    // The chain runs 1001, 1071, 330, so the reference is two steps past the head. The check stops
    // the test before a short chain is followed through null.
    ASSERT_NE(nullptr, chain->rbnext->rbnext);
    AcDbObjectId linked;
    acdbGetObjectId(linked, chain->rbnext->rbnext->resval.rlname);
    EXPECT_EQ(a, linked);
    acutRelRb(chain);

    AcDbObjectPointer<AcDbDictionary> groups(db()->groupDictionaryId(), AcDb::kForRead);
    std::unique_ptr<AcDbDictionaryIterator> it(groups->newIterator());
    ASSERT_FALSE(it->done());
    // Only the leading asterisk of the group's key is checked, not the rest of the name.
    EXPECT_EQ(L'*', it->name()[0]);
    AcDbObjectPointer<AcDbGroup> g(it->objectId(), AcDb::kForRead);
    AcDbObjectIdArray members;
    g->allEntityIds(members);
    EXPECT_EQ((AcDbObjectIdArray{a, b}), members);

    AcDbSortentsTable* sort = nullptr;
    ASSERT_EQ(Acad::eOk, acdbGetSortentsTable(db()->modelSpaceId(), sort, AcDb::kForRead));
    AcDbObjectIdArray order;
    sort->getFullDrawOrder(order);
    sort->close();
    EXPECT_EQ((AcDbObjectIdArray{b, a}), order);
    // The last entity goes by creation, not by draw order: b is drawn first but was added last.
    EXPECT_EQ(b, db()->lastEntity());
}

TEST_F(DrawingFile, SavingTwiceGivesTheSameBytes)
{
    buildSample();
    const auto p1 = testFile("a.dwg"), p2 = testFile("b.dwg");
    ASSERT_EQ(Acad::eOk, db()->saveAs(wide(p1).c_str(), false));
    saveAndReopen("a.dwg");
    // The second file comes from the database read out of the first, so anything lost or reordered
    // in reading would make the bytes differ.
    ASSERT_EQ(Acad::eOk, db()->saveAs(wide(p2).c_str(), false));
    EXPECT_EQ(readBytes(p1), readBytes(p2));
}

// Format 1 kept strings at 4 bytes a character: such a file still opens, and is saved in the current format
// (strings as UTF-8), which reads back the same.
TEST_F(DrawingFile, FilesOfTheFirstFormatStillOpen)
{
    const auto old = testFile("format1.dwg"), now = testFile("format2.dwg");
    // Works on a copy, so the stored sample is not touched by the test.
    std::filesystem::copy_file(suite::SourceDir() / "host/db/test/data/format1.dwg", old);
    // The order matters: the first pass reads the old file and writes the new one, and the second
    // pass reads what the first wrote.
    for (const auto& path : {old, now}) {
        SCOPED_TRACE(path.filename().string());
        reopen(path.filename().string());
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, db()->modelSpaceId(), AcDb::kForRead));
        AcDbText* text = nullptr;
        for (AcDbObjectId id : ms->entityIds()) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(e, id, AcDb::kForRead));
            // The text is kept open for the checks after the loop, while other entities are closed
            // at once. It too must be closed before the next pass reopens the database.
            if (AcDbText::cast(e))
                text = AcDbText::cast(e);
            else
                e->close();
        }
        ms->close();
        ASSERT_NE(nullptr, text);
        EXPECT_STREQ(L"红线 A—B", text->textStringConst());
        ACHAR* layerName = text->layer();
        EXPECT_STREQ(L"道路", layerName);
        acutDelString(layerName);
        text->close();
        if (path == old) {
            ASSERT_EQ(Acad::eOk, db()->saveAs(wide(now).c_str(), false));
        }
    }
    // The format number sits at offset 8, right after the eight signature bytes; files are now
    // written as format 3.
    EXPECT_EQ(3, readBytes(now)[8]);
    // Requires the new file to be under two thirds of the old one's size, without dividing: for an
    // old file of 3000 bytes the new one may have at most 1999.
    EXPECT_LT(readBytes(now).size() * 3, readBytes(old).size() * 2);
}

TEST_F(DrawingFile, ErasedObjectsAreNotWritten)
{
    buildSample();
    {
        AcDbObjectPointer<DbTestEntity> e(second, AcDb::kForWrite);
        e->erase();
    }
    // The id still gives its handle after the erase, but it must be asked before the reopen.
    const AcDbHandle h2 = second.handle();
    saveAndReopen();
    AcDbObjectId gone;
    EXPECT_EQ(Acad::eUnknownHandle, db()->getAcDbObjectId(gone, false, h2));
    // The group and the draw order both named the erased entity, so the reopened drawing must hold
    // up without it.
    EXPECT_TRUE(DatabaseIsSound(db()));
}

// One way to spoil a good file: apply() edits the bytes in place, and message is a fragment that
// the error text must contain. The name also becomes part of a file name, so it may hold only
// characters allowed there.
struct Damage {
    const char* name;
    std::function<void(std::vector<char>&)> apply;
    const wchar_t* message;
    Acad::ErrorStatus status;
};

TEST_F(DrawingFile, RefusedFilesNameTheProblemAndChangeNothing)
{
    buildSample();
    const auto good = testFile("good.dwg");
    ASSERT_EQ(Acad::eOk, db()->saveAs(wide(good).c_str(), false));
    const std::vector<char> bytes = readBytes(good);
    // The status depends on how much can still be recognised. Cutting to 12 bytes keeps the
    // signature and format number, so the file is a bad drawing; an empty file has no signature
    // and is no drawing at all. XOR with 0x40 flips one bit, so the byte is sure to change.
    const Damage cases[] = {
        {"truncated", [](std::vector<char>& b) { b.resize(b.size() / 2); }, L"不完整", Acad::eBadDwgFile},
        {"cut in the header", [](std::vector<char>& b) { b.resize(12); }, L"不完整", Acad::eBadDwgFile},
        {"empty", [](std::vector<char>& b) { b.clear(); }, L"不是本程序的图形文件", Acad::eNotADwgFile},
        {"flipped byte", [](std::vector<char>& b) { b[b.size() / 2] ^= 0x40; }, L"已损坏", Acad::eBadDwgFile},
        {"flipped trailer", [](std::vector<char>& b) { b[b.size() - 2] ^= 0x40; }, L"校验和", Acad::eBadDwgFile},
        {"foreign DWG", [](std::vector<char>& b) { std::memcpy(b.data(), "AC1032\0\0", 8); }, L"其他程序",
         Acad::eNotADwgFile},
        {"text file",
         [](std::vector<char>& b) {
             // Replaces the whole content with nine bytes, the way a DXF text file begins, so the
             // length passes the eight signature bytes but their values do not.
             b.assign({'0', '\n', 'S', 'E', 'C', 'T', 'I', 'O', 'N'});
         },
         L"不是本程序的图形文件", Acad::eNotADwgFile},
        {"newer format", [](std::vector<char>& b) { b[8] = 9; }, L"图形格式为 9", Acad::eInvalidDwgVersion},
        {"trailing data", [](std::vector<char>& b) { b.push_back(0); }, L"多余的数据", Acad::eBadDwgFile},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy, so damages do not add up.
        std::vector<char> damaged = bytes;
        c.apply(damaged);
        const auto path = testFile(std::string("bad-") + c.name + ".dwg");
        writeBytes(path, damaged);
        EXPECT_EQ(c.status, db()->readDwgFile(wide(path).c_str()));
        const std::wstring message = db()->fileErrorMessage();
        EXPECT_NE(std::wstring::npos, message.find(wide(path))) << hostsys::toUtf8(message);
        EXPECT_NE(std::wstring::npos, message.find(c.message)) << hostsys::toUtf8(message);
        // The drawing in memory is the one built above.
        AcDbObjectPointer<DbTestEntity> e(first, AcDb::kForRead);
        // The old id still opens, so the refused read did not replace the database. The pointer
        // closes at the end of the pass; left open, it would make the next read fail for another
        // reason.
        ASSERT_EQ(Acad::eOk, e.openStatus());
        EXPECT_EQ(40, e->value());
    }
    EXPECT_EQ(Acad::eFileNotFound, db()->readDwgFile(wide(testFile("missing.dwg")).c_str()));
    EXPECT_TRUE(DatabaseIsSound(db()));
}

TEST_F(DrawingFile, BlockDefinitionsKeepOriginCommentsAndPreviewIcon)
{
    AcDbObjectId blockId;
    {
        AcDbObjectPointer<AcDbBlockTable> blocks(db()->blockTableId(), AcDb::kForWrite);
        auto* def = new AcDbBlockTableRecord();
        def->setName(L"图块");
        def->setOrigin(AcGePoint3d(1, 2, 0));
        def->setComments(L"说明");
        // Zero bytes in the middle show that the icon is filed by its length and not cut at the
        // first zero.
        def->setPreviewIcon(AcDbBlockTableRecord::PreviewIcon{40, 0, 0, 0, 7});
        blocks->add(blockId, def);
        // Adding leaves the definition open, so it is closed here, and the table at the end of the
        // block, before the drawing is saved and reopened.
        def->close();
    }
    saveAndReopen();
    AcDbObjectPointer<AcDbBlockTable> blocks(db()->blockTableId(), AcDb::kForRead);
    AcDbBlockTableRecord* def = nullptr;
    ASSERT_EQ(Acad::eOk, blocks->getAt(L"图块", def, AcDb::kForRead));
    EXPECT_EQ(AcGePoint3d(1, 2, 0), def->origin());
    EXPECT_STREQ(L"说明", def->comments());
    ASSERT_TRUE(def->hasPreviewIcon());
    AcDbBlockTableRecord::PreviewIcon icon;
    def->getPreviewIcon(icon);
    EXPECT_EQ((AcDbBlockTableRecord::PreviewIcon{40, 0, 0, 0, 7}), icon);
    EXPECT_FALSE(def->isAnonymous());
    def->close();
}

TEST_F(DrawingFile, ReadingOverOpenObjectsIsRefused)
{
    buildSample();
    const auto path = testFile("plan.dwg");
    ASSERT_EQ(Acad::eOk, db()->saveAs(wide(path).c_str(), false));
    // Opening for read is enough to block the load, since replacing the contents would leave this
    // pointer without its object.
    AcDbObjectPointer<DbTestEntity> open(first, AcDb::kForRead);
    EXPECT_EQ(Acad::eInvalidOpenState, db()->readDwgFile(wide(path).c_str()));
    EXPECT_EQ(40, open->value()) << "the open object is still the drawing's";
    // A database built without default contents and not yet read into has nothing to save; the
    // call must fail without creating a file.
    AcDbDatabase empty(false, true);
    EXPECT_EQ(Acad::eNoDatabase, empty.saveAs(wide(testFile("empty.dwg")).c_str(), false));
    EXPECT_FALSE(std::filesystem::exists(testFile("empty.dwg")));
}

TEST_F(DrawingFile, SaveReplacesAtomicallyAndKeepsABackupWhenAsked)
{
    buildSample();
    const auto path = testFile("plan.dwg");
    const auto bak = testFile("plan.bak");
    ASSERT_EQ(Acad::eOk, db()->saveAs(wide(path).c_str(), true));
    EXPECT_FALSE(std::filesystem::exists(bak)) << "nothing to back up the first time";
    const std::vector<char> before = readBytes(path);
    {
        AcDbObjectPointer<DbTestEntity> e(first, AcDb::kForWrite);
        // Changes the drawing so that old and new files differ, and the backup can be told from
        // the new save.
        e->setValue(99);
    }
    ASSERT_EQ(Acad::eOk, db()->saveAs(wide(path).c_str(), true));
    EXPECT_EQ(before, readBytes(bak));
    EXPECT_NE(before, readBytes(path));
    ASSERT_EQ(Acad::eOk, db()->saveAs(wide(path).c_str(), false));
    // The drawing has not changed since the last save, so a backup wrongly made here would hold
    // value 99 and differ from the first file.
    EXPECT_EQ(before, readBytes(bak)) << "a save without backup leaves the old backup";

    // A save that cannot write leaves the old file and reports the file.
    const auto blocked = testFile("no-such-folder") / "plan.dwg";
    // The folder does not exist, so nothing can be written there, not even a temporary file.
    EXPECT_EQ(Acad::eFileAccessErr, db()->saveAs(wide(blocked).c_str(), true));
    EXPECT_NE(std::wstring::npos, std::wstring(db()->fileErrorMessage()).find(L"无法保存"));
    for (const auto& entry : std::filesystem::directory_iterator(suite::TestDir()))
        EXPECT_EQ(std::string::npos, entry.path().filename().string().find(".tmp")) << "no temporary file is left";
}

// Saves touch nothing of the user's but the target (and its backup), and a save that fails changes neither.
TEST_F(DrawingFile, SavesKeepTheUsersOtherFilesAndRefuseWhatTheyCannotReplace)
{
    namespace fs = std::filesystem;
    buildSample();
    const auto path = testFile("plan.dwg");
    ASSERT_EQ(Acad::eOk, db()->saveAs(wide(path).c_str(), true));
    const std::vector<char> user = {'m', 'i', 'n', 'e'};
    // Puts user files at two names a save might want: the obvious temporary name, which must
    // survive, and the backup name, which the requested backup does replace.
    writeBytes(testFile("plan.dwg.tmp"), user);
    writeBytes(testFile("plan.bak"), user);
    const std::vector<char> saved = readBytes(path);
    ASSERT_EQ(Acad::eOk, db()->saveAs(wide(path).c_str(), true));
    EXPECT_EQ(user, readBytes(testFile("plan.dwg.tmp"))) << "a file named like a temporary one is the user's";
    EXPECT_EQ(saved, readBytes(testFile("plan.bak")));

    // A backup that cannot be replaced fails the save before the drawing is touched.
    fs::remove(testFile("plan.bak"));
    fs::create_directory(testFile("plan.bak"));
    // A directory with something in it cannot be replaced by a file, which forces the backup step
    // to fail.
    writeBytes(testFile("plan.bak") / "inside", user);
    EXPECT_EQ(Acad::eFileAccessErr, db()->saveAs(wide(path).c_str(), true));
    EXPECT_NE(std::wstring::npos, std::wstring(db()->fileErrorMessage()).find(L"备份失败")) << db()->fileErrorMessage();
    EXPECT_EQ(saved, readBytes(path));
    EXPECT_EQ(user, readBytes(testFile("plan.bak") / "inside"));

    // A link is written through: it stays a link and the file it names gets the drawing.
    fs::create_directory(testFile("real"));
    writeBytes(testFile("real") / "site.dwg", user);
    // The link's target is relative and so resolves from the link's own folder, not from the
    // working directory.
    fs::create_symlink("real/site.dwg", testFile("link.dwg"));
    ASSERT_EQ(Acad::eOk, db()->saveAs(wide(testFile("link.dwg")).c_str(), false)) << db()->fileErrorMessage();
    EXPECT_TRUE(fs::is_symlink(testFile("link.dwg")));
    // The drawing was not changed in between, so the file behind the link must equal the earlier
    // save byte for byte.
    EXPECT_EQ(saved, readBytes(testFile("real") / "site.dwg"));

    // A read-only drawing is refused, not replaced.
    writeBytes(testFile("locked.dwg"), user);
    // Takes away write permission on the file only. The folder stays writable, so swapping in a
    // new file by renaming could still succeed; the refusal has to come from looking at the file
    // itself.
    fs::permissions(testFile("locked.dwg"), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(Acad::eFileAccessErr, db()->saveAs(wide(testFile("locked.dwg")).c_str(), true));
    EXPECT_NE(std::wstring::npos, std::wstring(db()->fileErrorMessage()).find(L"只读"));
    EXPECT_EQ(user, readBytes(testFile("locked.dwg")));
    EXPECT_EQ(Acad::eFileAccessErr, db()->dxfOut(wide(testFile("locked.dwg")).c_str()));
    EXPECT_EQ(user, readBytes(testFile("locked.dwg")));
    // Looks for names with a leading dot, since plan.dwg.tmp is the user's here and rightly
    // remains.
    for (const auto& entry : fs::directory_iterator(suite::TestDir()))
        EXPECT_NE('.', entry.path().filename().string()[0]) << "no temporary file is left: " << entry.path();
}

TEST_F(DrawingFile, BackslashPathsAreMapped)
{
    buildSample();
    std::filesystem::create_directories(testFile("Sys"));
    // Escapes resolved, the tail is one backslash, Sys, two backslashes and the file name, so both
    // single and doubled separators are tried. The folder is made beforehand because a save into a
    // missing one fails.
    const std::wstring winPath = wide(suite::TestDir()) + L"\\Sys\\\\plan.dwg";
    ASSERT_EQ(Acad::eOk, db()->saveAs(winPath.c_str(), false)) << hostsys::toUtf8(db()->fileErrorMessage());
    EXPECT_TRUE(std::filesystem::exists(testFile("Sys") / "plan.dwg"));
}

}  // namespace

namespace {

// Every entity class the host registers goes through the drawing file and comes back as itself, filing the
// same items (a second save gives the same bytes).
TEST_F(DrawingFile, EveryHostEntityClassRoundTrips)
{
    std::vector<std::pair<std::wstring, AcDbHandle>> made;
    std::unique_ptr<AcRxDictionaryIterator> it(acrxClassDictionary->newIterator());
    for (; !it->done(); it->next()) {
        auto* cls = static_cast<AcRxClass*>(it->object());
        // Leaves out proxies, which stand in for classes that are not loaded, and entity classes
        // registered under another application name, such as those of other modules.
        if (!cls->isDerivedFrom(AcDbEntity::desc()) || cls->isDerivedFrom(AcDbProxyEntity::desc()) ||
            std::wstring(cls->appName()) != L"Host")
            continue;
        AcDbEntity* ent = AcDbEntity::cast(cls->create());
        // A class that cannot be instantiated, such as an abstract base, yields null and is passed
        // over.
        if (ent == nullptr) continue;
        AcDbObjectId id = addToModelSpace(ent);
        made.emplace_back(cls->name(), id.handle());
    }
    // Guards against an empty or nearly empty registry, with which the loops below would pass
    // without testing much.
    ASSERT_GT(made.size(), 10u) << "the host's entity classes are registered";
    const auto first = testFile("first.dwg");
    ASSERT_EQ(Acad::eOk, db()->saveAs(wide(first).c_str(), false));
    reopen("first.dwg");
    for (auto& [name, handle] : made) {
        AcDbObjectId id;
        ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(id, false, handle)) << hostsys::toUtf8(name);
        // The class is asked of the id, so an entity that came back as a proxy or as a base class
        // would show a different name.
        EXPECT_STREQ(name.c_str(), id.objectClass()->name());
    }
    ASSERT_EQ(Acad::eOk, db()->saveAs(wide(testFile("second.dwg")).c_str(), false));
    EXPECT_EQ(readBytes(first), readBytes(testFile("second.dwg")));
    EXPECT_TRUE(DatabaseIsSound(db()));
}

}  // namespace

namespace {

// A drawing file written before linetype elements, hatch pattern lines and a DXF file's other header
// variables were kept still reads, and goes back out the same.
TEST_F(DrawingFile, FilesOfTheEarlierLayoutStillRead)
{
    const std::filesystem::path old = suite::SourceDir() / "fuzz/corpus/fuzz_drawing_file/small.dwg";
    // Created without default contents, ready to be filled by the read; the fixture's own database
    // takes no part.
    AcDbDatabase earlier(false, true);
    ASSERT_EQ(Acad::eOk, earlier.readDwgFile(hostsys::fromUtf8(old.string()).c_str()))
        << hostsys::toUtf8(earlier.fileErrorMessage());
    const std::filesystem::path again = testFile("again.dwg");
    // Written to the test folder, so the stored sample stays as it is for later runs.
    ASSERT_EQ(Acad::eOk, earlier.saveAs(hostsys::fromUtf8(again.string()).c_str(), false));
    AcDbDatabase reread(false, true);
    // A separate empty database reads the new file, so nothing left in memory from the first read
    // can help it succeed.
    EXPECT_EQ(Acad::eOk, reread.readDwgFile(hostsys::fromUtf8(again.string()).c_str()))
        << hostsys::toUtf8(reread.fileErrorMessage());
}

}  // namespace
