// Xrecords through DXF files: chains with groups from 1000 on (the suite's records) go out in a form outside
// readers take as valid and come back exactly; Xrecords older files hold with those groups as they are still
// read.
#include "db/AcDbAds.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbEntities.h"
#include "db/AcDbOpen.h"
#include "db/AcDbXrecord.h"
#include "sys/Utf8.h"
#include "testsupport/DbFixture.h"
#include "testsupport/SuiteTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The chain as "code=value" items, ids by their handles.
std::string describe(const resbuf* chain)
{
    std::ostringstream out;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        out << rb->restype << '=';
        // The group code decides which member of the value union is valid, so it is consulted
        // before any member is read.
        switch (acutValueKind(rb->restype)) {
            case AdsValueKind::kReal: out << rb->resval.rreal; break;
            case AdsValueKind::kPoint:
                out << rb->resval.rpoint[0] << ',' << rb->resval.rpoint[1] << ',' << rb->resval.rpoint[2];
                break;
            case AdsValueKind::kShort: out << rb->resval.rint; break;
            case AdsValueKind::kLong: out << rb->resval.rlong; break;
            case AdsValueKind::kString: out << hostsys::toUtf8(rb->resval.rstring); break;
            case AdsValueKind::kBinary:
                // Binary data has no terminator; its length comes from clen.
                out << std::string(rb->resval.rbinary.buf, size_t(rb->resval.rbinary.clen));
                break;
            case AdsValueKind::kName: {
                // An ads_name belongs to one session's database, while the handle is kept in the
                // file, so chains from two databases can be compared as text.
                AcDbObjectId id;
                acdbGetObjectId(id, rb->resval.rlname);
                out << id.handle().value();
                break;
            }
            default: out << '?';
        }
        out << ';';
    }
    return out.str();
}

// addChains files records under the keys 0, 1, 2 and so on, and chains reads them back in that
// order, so two databases compare as two lists of strings.
class DxfXrecord : public DbFixture {
protected:
    std::wstring file(const char* name) const { return hostsys::fromUtf8(testFile(name).string()); }

    // The chains under the dictionary "记录" of the named objects, by key.
    std::vector<std::string> chains(AcDbDatabase* pDb)
    {
        std::vector<std::string> out;
        for (int k = 0;; ++k) {
            const AcDbObjectId id = NamedDictionaryEntry(pDb, L"记录", std::to_wstring(k).c_str());
            // The first missing number ends the list, so the keys must run on without gaps.
            if (id.isNull()) return out;
            AcDbObjectPointer<AcDbXrecord> xr(id, AcDb::kForRead);
            resbuf* data = nullptr;
            EXPECT_EQ(Acad::eOk, xr->rbChain(&data));
            out.push_back(describe(data));
            // rbChain hands out a chain that the caller has to release.
            acutRelRb(data);
        }
    }

    // Takes over the chains: each is released once its record has been set, so the caller must not
    // use or free them afterwards.
    void addChains(const std::vector<resbuf*>& list)
    {
        AcDbDictionary* nod = nullptr;
        ASSERT_EQ(Acad::eOk, db()->getNamedObjectsDictionary(nod, AcDb::kForWrite));
        auto* dict = new AcDbDictionary();
        AcDbObjectId dictId;
        nod->setAt(L"记录", dict, dictId);
        // The new dictionary stays open for the entries below, while the named objects dictionary
        // is no longer needed.
        nod->close();
        for (size_t k = 0; k < list.size(); ++k) {
            auto* xr = new AcDbXrecord();
            AcDbObjectId xrId;
            dict->setAt(std::to_wstring(k).c_str(), xr, xrId);
            EXPECT_EQ(Acad::eOk, xr->setFromRbChain(*list[k]));
            xr->close();
            acutRelRb(list[k]);
        }
        dict->close();
    }
};

TEST_F(DxfXrecord, ChainsWithExtendedGroupsAreValidForOutsideReadersAndComeBackExactly)
{
    addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0)));
    ads_name line;
    acdbGetAdsName(line, db()->lastEntity());
    const double at[3] = {1.5, -2.25, 3};
    // The node is built as a string and then turned into a binary one: its string is freed first,
    // and the buffer comes from malloc because acutRelRb releases it with the chain.
    resbuf* binary = acutBuildList(1004, L"", 0);
    acutDelString(binary->resval.rstring);
    binary->resval.rbinary.clen = 3;
    binary->resval.rbinary.buf = static_cast<char*>(malloc(3));
    std::memcpy(binary->resval.rbinary.buf, "abc", 3);
    // Covers the extended codes from 1000 to 1013 apart from 1004, which is joined on below, and
    // ends with an ordinary 330 reference to the line.
    resbuf* record = acutBuildList(1001, L"断面符号", 1070, 3, 1071, 123456, 1000, L"道路A", 1002, L"{", 1040, 0.1,
                                   1041, 2.5, 1042, 1e-12, 1002, L"}", 1003, L"道路", 1005, L"1F", 1010, at, 1011, at,
                                   1012, at, 1013, at, 330, line, 0);
    resbuf* tail = record;
    while (tail->rbnext) tail = tail->rbnext;
    // From here the binary node belongs to the record's chain and is released with it.
    tail->rbnext = binary;
    // The last chain starts with the marker of the encoding itself. Written plainly, it would be
    // taken for encoded data on reading, so it has to come back as the same two groups.
    addChains({record,
               // low groups among the high ones
               acutBuildList(1001, L"围墙数据", 1, L"墙", 40, 2.5, 70, 2, 90, 7, 10, at, 1000, L"门", 0),
               // plain data, and data that begins as the encoding does
               acutBuildList(1, L"R2", 40, 1250.5, 70, 3, 0), acutBuildList(1, L"*RESBUF_CHAIN", 70, 1, 0)});
    // Taken from the database rather than from the lists, which addChains has already released.
    const std::vector<std::string> before = chains(db());
    ASSERT_EQ(4u, before.size());
    ASSERT_EQ(Acad::eOk, db()->dxfOut(file("records.dxf").c_str())) << hostsys::toUtf8(db()->fileErrorMessage());
    int status = -1;
    // The script opens the file with ezdxf's recovering reader and prints the number of audit
    // errors. Error output is merged in, so a Python failure shows up in the message.
    const std::string outside =
        suite::RunShell("/usr/bin/python3 -c 'import sys, ezdxf.recover; d, a = ezdxf.recover.readfile(sys.argv[1]); "
                        "print(\"errors=%d\" % len(d.audit().errors))' '" +
                            testFile("records.dxf").string() + "' 2>&1",
                        status);
    EXPECT_EQ(0, status) << outside;
    EXPECT_EQ("errors=0\n", outside);
    AcDbDatabase in(false, true);
    ASSERT_EQ(Acad::eOk, in.dxfIn(file("records.dxf").c_str())) << hostsys::toUtf8(in.fileErrorMessage());
    EXPECT_EQ(before, chains(&in));
    // Only the one that needs none goes out as it is.
    std::ifstream text(testFile("records.dxf"));
    std::stringstream all;
    all << text.rdbuf();
    // The groups follow the record's 280 flag directly, with no marker and no 90 groups between
    // them.
    EXPECT_NE(std::string::npos, all.str().find("AcDbXrecord\n280\n     1\n  1\nR2\n 40\n"));
}

// Makes the older form by writing a file in the present one and replacing the encoded groups with
// the plain ones.
TEST_F(DxfXrecord, XrecordsWrittenWithExtendedGroupsAsTheyAreStillRead)
{
    addChains({acutBuildList(1001, L"道路桩号标注", 1070, 3, 1000, L"K0+100", 0)});
    ASSERT_EQ(Acad::eOk, db()->dxfOut(file("new.dxf").c_str()));
    std::ifstream text(testFile("new.dxf"));
    std::stringstream all;
    all << text.rdbuf();
    std::string old = all.str();
    // After the marker, each group is a 90 with its real code followed by the value under a low
    // code of the same kind: 1070 with 3 becomes 90/1070 and 70/3.
    const std::string encoded =
        "  1\n*RESBUF_CHAIN\n 90\n1001\n  1\n道路桩号标注\n 90\n1070\n 70\n     3\n 90\n1000\n  1\nK0+100\n";
    const size_t at = old.find(encoded);
    // Without this check a change in the encoding would leave the file unaltered, and the test
    // would no longer read the older form.
    ASSERT_NE(std::string::npos, at) << old;
    old.replace(at, encoded.size(), "1001\n道路桩号标注\n1070\n     3\n1000\nK0+100\n");
    // The unnamed stream closes at the end of the statement, so the file is complete before dxfIn
    // opens it.
    std::ofstream(testFile("old.dxf"), std::ios::binary) << old;
    AcDbDatabase in(false, true);
    ASSERT_EQ(Acad::eOk, in.dxfIn(file("old.dxf").c_str())) << hostsys::toUtf8(in.fileErrorMessage());
    EXPECT_EQ(std::vector<std::string>{"1001=道路桩号标注;1070=3;1000=K0+100;"}, chains(&in));
}

}  // namespace
