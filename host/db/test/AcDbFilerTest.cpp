// The DWG memory filer's typed items and the DXF memory filer's reading protocol.
#include "db/AcDbDwgMemoryFiler.h"
#include "db/AcDbDxfMemoryFiler.h"
#include "db/AcDbOpen.h"
#include "testsupport/DbFixture.h"
#include "db/test/TestEntity.h"
#include "ge/AcGeMatrix3d.h"

namespace {

using K = AcDbDwgMemoryFiler;

// A write appends an item tagged with its kind, and a read hands over the item at the cursor after
// checking that its kind fits. The reads below therefore follow the order of the writes, starting
// again from the front after rewind().
TEST(DwgMemoryFiler, ItemsReadBackAsWrittenAndMismatchesFail)
{
    AcDbDwgMemoryFiler f;
    f.writeInt16(-2);
    f.writeBoolean(true);
    f.writeDouble(0.1);
    f.writeString(L"地块");
    f.writePoint3d(AcGePoint3d(1, 2, 3));
    EXPECT_EQ((std::vector<K::Kind>{K::kInt16, K::kBoolean, K::kDouble, K::kString, K::kPoint3d}), f.kinds());
    f.rewind();
    Adesk::UInt16 u = 0;
    EXPECT_EQ(Acad::eOk, f.readUInt16(&u)) << "same-width integers read into each other";
    // The signed and unsigned reads share the 16 stored bits: -2 is 0xFFFE in two's complement,
    // which reads back as 65534.
    EXPECT_EQ(0xFFFE, u);
    Adesk::Boolean b = false;
    EXPECT_EQ(Acad::eOk, f.readBoolean(&b));
    EXPECT_TRUE(b);
    double d = 0;
    f.readDouble(&d);
    EXPECT_EQ(0.1, d);
    std::wstring s;
    f.readString(s);
    EXPECT_EQ(L"地块", s);
    Adesk::Int32 wrong = 0;
    // Four items have been consumed, so the cursor stands at the point. The mismatch is returned
    // by the read and also stays in filerStatus(), so a caller that checks once at the end still
    // learns of it.
    EXPECT_EQ(Acad::eFilerError, f.readInt32(&wrong)) << "a point is not an integer";
    EXPECT_EQ(Acad::eFilerError, f.filerStatus());
}

TEST(DwgMemoryFiler, ReadingPastTheEndIsAnError)
{
    AcDbDwgMemoryFiler f;
    f.writeInt32(5);
    f.rewind();
    Adesk::Int32 v = 0;
    EXPECT_EQ(Acad::eOk, f.readInt32(&v));
    // The one item is used up by the first read. The end has a status of its own, eEndOfFile,
    // distinct from the eFilerError of a mismatch.
    EXPECT_EQ(Acad::eEndOfFile, f.readInt32(&v));
    EXPECT_TRUE(f.atEnd());
}

TEST(DwgMemoryFiler, AByteCountPastTheEndAnswersNoLength)
{
    AcDbDwgMemoryFiler f;
    const char bytes[4] = {1, 2, 3, 4};
    f.writeBytes(bytes, 4);
    f.rewind();
    EXPECT_EQ(4u, f.peekBytesLength());
    // The same item with its count damaged to about 4 GB (as a broken file has it): no length to allocate.
    std::vector<std::uint8_t> damaged = f.buffer();
    // The count sits in bytes 1 to 4 of the item, after its first byte. Giving all four the same
    // value makes the count huge in either byte order.
    damaged[1] = damaged[2] = damaged[3] = damaged[4] = 0xF7;
    AcDbDwgMemoryFiler broken(damaged.data(), damaged.size(), AcDb::kFileFiler, nullptr,
                              AcDbDwgMemoryFiler::kSessionIds);
    // A caller sizes its buffer from this answer, so a count larger than the remaining data has to
    // give 0.
    EXPECT_EQ(0u, broken.peekBytesLength());
    char out[4];
    EXPECT_NE(Acad::eOk, broken.readBytes(out, 4));
}

class Filers : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        registerTestClasses();
    }
};

TEST_F(Filers, CloneCopiesWhatTheClassFiles)
{
    AcDbObjectId id = addToModelSpace(new DbTestEntity(AcGePoint3d(1, 2, 3), 4));
    AcDbObjectPointer<DbTestEntity> e(id, AcDb::kForRead);
    std::unique_ptr<DbTestEntity> copy(DbTestEntity::cast(e->clone()));
    ASSERT_NE(nullptr, copy);
    // The clone is filed out and in, but it belongs to no database yet. It has no id, and the
    // unique_ptr owns it.
    EXPECT_TRUE(copy->objectId().isNull());
    EXPECT_EQ(AcGePoint3d(1, 2, 3), copy->at());
    EXPECT_EQ(4, copy->value());
    EXPECT_EQ(e->layerId(), copy->layerId());
    AcDbEntity* moved = nullptr;
    ASSERT_EQ(Acad::eOk, e->getTransformedCopy(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0)), moved));
    EXPECT_EQ(AcGePoint3d(2, 2, 3), DbTestEntity::cast(moved)->at());
    // The transformed copy is outside the database too, so the caller deletes it.
    delete moved;
}

TEST_F(Filers, DxfFilerPositionsAtSubclassesAndReportsErrors)
{
    AcDbObjectId id = addToModelSpace(new DbTestEntity(AcGePoint3d(), 1));
    AcDbDxfMemoryFiler out(AcDb::kFileFiler, db());
    {
        AcDbObjectPointer<DbTestEntity> e(id, AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, e->dxfOutFields(&out));
    }
    std::vector<int> codes;
    for (const resbuf* rb : out.items()) codes.push_back(rb->restype);
    // In DXF order: handle (5), owner (330), the entity's subclass marker (100) and layer (8),
    // then the test class's own marker (100) and its version (70).
    EXPECT_EQ((std::vector<int>{5, 330, 100, 8, 100, 70}), codes);

    // Read back into a new entity: the entity part, then the version item.
    out.rewind();
    DbTestEntity fresh;
    EXPECT_EQ(Acad::eOk, fresh.dxfInFields(&out));
    EXPECT_TRUE(out.atEOF());

    // A record whose version group is missing: the item is pushed back and the error message set.
    AcDbDxfMemoryFiler bad(AcDb::kFileFiler, db());
    // Everything but the 70 is copied and a 90 is put at the end, so the reader meets the 90 just
    // where it expects the version.
    for (const resbuf* rb : out.items())
        if (rb->restype != 70) bad.appendItem(*rb);
    resbuf stray{nullptr, 90, {}};
    stray.resval.rlong = 3;
    bad.appendItem(stray);
    DbTestEntity other;
    EXPECT_EQ(Acad::eInvalidDxfCode, other.dxfInFields(&bad));
    EXPECT_STREQ(L"nError: expected object version group code 70", bad.errorMessage());
    resbuf again;
    ASSERT_EQ(Acad::eOk, bad.readItem(&again));
    EXPECT_EQ(90, again.restype) << "the unexpected item was pushed back";
    EXPECT_EQ(Acad::eOk, bad.pushBackItem());
    // The 90 read above has already gone back, and no read has come between, so there is nothing
    // further to return.
    EXPECT_EQ(Acad::eInvalidInput, bad.pushBackItem()) << "only one item goes back";
}

}  // namespace
