// The bytes of a file's records are handed back as the records are read: the pages of the records before
// the one given leave memory, the records after it still read.
#include "db/dxf/internal/DxfTokens.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// How many of the whole pages in [begin, end) are in memory, and how many there are.
std::pair<size_t, size_t> residentPages(const char* begin, const char* end)
{
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t b = (reinterpret_cast<uintptr_t>(begin) + page - 1) / page * page;
    const uintptr_t e = reinterpret_cast<uintptr_t>(end) / page * page;
    if (b >= e) return {0, 0};
    std::vector<unsigned char> in((e - b) / page);
    if (mincore(reinterpret_cast<void*>(b), e - b, in.data()) != 0) return {in.size(), in.size()};
    size_t resident = 0;
    for (unsigned char c : in) resident += c & 1;
    return {resident, in.size()};
}

TEST(DxfBytes, RecordsReadAreHandedBackAndTheRestStillReads)
{
    const size_t count = 200000;  // about 5 MB of records
    std::string text = "  0\nSECTION\n  2\nENTITIES\n";
    for (size_t i = 0; i < count; ++i) text += "  0\nPOINT\n 10\n" + std::to_string(i) + "\n 20\n0\n";
    text += "  0\nENDSEC\n  0\nEOF\n";
    hostdb::dxf::Document doc;
    std::wstring message;
    ASSERT_TRUE(doc.parse(text, L"points.dxf", message));
    const hostdb::dxf::Section points = doc.section("ENTITIES");
    ASSERT_EQ(count, points.size());
    const char* first = points[0].tags[0].value.data();
    const size_t half = count / 2;
    const char* middle = points[half].tags[0].value.data();
    const char* last = points[count - 1].tags[0].value.data();

    points.forget(100);  // a few kilobytes: kept until a megabyte has been read
    EXPECT_EQ("99", points[99].tags[0].value);
    points.forget(half);
    const auto [gone, pages] = residentPages(first, middle - 4096);
    EXPECT_GT(pages, 100u);
    EXPECT_EQ(0u, gone) << "of " << pages << " pages of records read";
    EXPECT_EQ(residentPages(middle, last).second, residentPages(middle, last).first);
    EXPECT_EQ(std::to_string(half), points[half].tags[0].value);
    EXPECT_EQ(std::to_string(count - 1), points[count - 1].tags[0].value);
}

}  // namespace
