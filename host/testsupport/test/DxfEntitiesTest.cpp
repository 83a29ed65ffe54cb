// Reading a DXF's entities back: the section asked for, its records with their groups in order.
#include <gtest/gtest.h>

#include <fstream>

#include "testsupport/DxfEntities.h"
#include "testsupport/SuiteTest.h"

namespace {

// Lines end in CRLF and codes are padded, as the reader must cope with both. The header holds no
// records, and a LINE on layer 树 stands once in BLOCKS and once in ENTITIES, so section and
// whole-file counts differ.
const char* const kDxf =
    "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1018\r\n  0\r\nENDSEC\r\n"
    "  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n  0\r\nBLOCK\r\n  8\r\n0\r\n  2\r\nB\r\n  0\r\nLINE\r\n  8\r\n树\r\n"
    "  0\r\nENDBLK\r\n  8\r\n0\r\n  0\r\nENDSEC\r\n"
    "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\n树\r\n 10\r\n1.5\r\n 10\r\n2.5\r\n"
    "  0\r\nTEXT\r\n  8\r\n0\r\n  1\r\n名称\r\n  0\r\nLINE\r\n  8\r\n0\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";

TEST(DxfEntities, TheSectionsRecordsWithTheirGroupsInOrder)
{
    // The default section is ENTITIES: LINE, TEXT, LINE.
    const std::vector<suite::DxfEntity> entities = suite::DxfEntities(kDxf);
    ASSERT_EQ(entities.size(), 3u);
    EXPECT_EQ(entities[0].type, "LINE");
    EXPECT_EQ(entities[0].Get(8), "树");
    EXPECT_EQ(entities[0].Count(10), 2);
    // Text counts from 0, so 1 is the second of the two group 10 values.
    EXPECT_EQ(entities[0].Text(10, 1), "2.5");
    EXPECT_EQ(entities[0].Numbers(10), (std::vector<double>{1.5, 2.5}));
    EXPECT_DOUBLE_EQ(entities[0].Number(10), 1.5);
    EXPECT_EQ(entities[1].Get(1), "名称");
    EXPECT_EQ(entities[1].Get(62, "none"), "none");
    EXPECT_EQ(suite::OfType(entities, "LINE").size(), 2u);
    // BLOCK and ENDBLK count as records beside the LINE between them.
    EXPECT_EQ(suite::DxfEntities(kDxf, "BLOCKS").size(), 3u);
    EXPECT_TRUE(suite::DxfEntities(kDxf, "OBJECTS").empty());
    EXPECT_TRUE(suite::DxfEntities("").empty());
}

TEST(DxfEntities, CountsInEverySectionAndReadsFiles)
{
    // One in the block and one in ENTITIES.
    EXPECT_EQ(suite::CountInDxf(kDxf, "LINE", "树"), 2);
    EXPECT_EQ(suite::CountInDxf(kDxf, "LINE", "0"), 1);
    EXPECT_EQ(suite::CountInDxf(kDxf, "TEXT", "树"), 0);
    const auto file = suite::TestDir() / "a.dxf";
    // Written in binary so that the text read back can equal kDxf byte for byte.
    std::ofstream(file, std::ios::binary) << kDxf;
    EXPECT_EQ(suite::ReadDxf(file), kDxf);
    EXPECT_EQ(suite::DxfEntitiesOf(file).size(), 3u);
}

}  // namespace
