/*
 * Checks where the parcel configuration lives, which documents are accepted as one, and how it is
 * loaded into the shared settings. Loading must be all or nothing: a document is judged as a whole
 * before any setting changes, so a damaged file leaves g_Optbook as it was. The file tests write
 * below the session's own root folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "base/settings/DistOptbook.h"
#include "base/testing/BaseSession.h"
#include "parcel/core/ConfigFiles.h"

namespace {

class ConfigFilesTest : public BaseSession {};

TEST(ConfigFileNames, XmlExtensionAppendedUnlessPresent)
{
    EXPECT_EQ(WithXmlExtension(L"cfg"), CString(L"cfg.xml"));
    EXPECT_EQ(WithXmlExtension(L"X.XML"), CString(L"X.XML"));
    EXPECT_EQ(WithXmlExtension(L"x.xml"), CString(L"x.xml"));
    // The extension is recognised in all small or all capital letters. The mixed form is not, and
    // gets a second one.
    EXPECT_EQ(WithXmlExtension(L"x.Xml"), CString(L"x.Xml.xml"));
    EXPECT_EQ(WithXmlExtension(L"a.xls"), CString(L"a.xls.xml"));
}

TEST_F(ConfigFilesTest, FilesBelowTheRoot)
{
    // The expected tail has 26 characters, so it lies within the last 30 whatever the root folder
    // is.
    EXPECT_TRUE(ParcelConfigPath().Right(30).Find(L"Sys\\Customer\\地块\\config.xml") >= 0);
    EXPECT_TRUE(ParcelDefaultConfigPath().Right(8) == L"ault.xml");
}

TEST_F(ConfigFilesTest, OnlyAParcelDocumentCounts)
{
    EXPECT_TRUE(IsParcelConfiguration(L"<Parcel blkname=\"x\"/>", false));
    EXPECT_FALSE(IsParcelConfiguration(L"<Road/>", false));
    // The right root element is not enough: the unclosed elements make the document invalid.
    EXPECT_FALSE(IsParcelConfiguration(L"<Parcel><kind>", false));
    EXPECT_FALSE(IsParcelConfiguration(L"", false));
    // The flag tells whether the first argument is a path or the document itself. A missing file
    // is simply no configuration.
    EXPECT_FALSE(IsParcelConfiguration((m_root / "missing.xml").wstring().c_str(), true));
}

TEST_F(ConfigFilesTest, DamagedFileChangesNothingAndAGoodOneIsRead)
{
    g_Optbook.indicatorStyle = L"指标样式1";
    g_Optbook.kindHatches.RemoveAll();
    ParCelHatch title, rule;
    title.name = L"用地代码";
    rule.name = L"R";
    rule.colorindex = L"2";
    g_Optbook.kindHatches.Add(title);
    g_Optbook.kindHatches.Add(rule);
    const CString good = (m_root / "good.xml").wstring().c_str();
    g_Optbook.indicatorStyle = L"样式X";
    // The file gets 样式X and two hatches; the settings are then put back to other values, so what
    // is read later can be told from what was there.
    g_Optbook.writeXml(good);
    g_Optbook.indicatorStyle = L"指标样式1";
    g_Optbook.kindHatches.RemoveAll();

    // Cut in the middle of the hatch list: a reader going element by element would keep half of it.
    std::ifstream in(m_root / "good.xml", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The stream is a temporary and is closed at the end of this statement, so the file is
    // complete on disk before it is read. The cut falls 20 characters after the start of the first
    // kinditem, leaving elements unclosed.
    std::ofstream(m_root / "bad.xml", std::ios::binary) << text.substr(0, text.find("kinditem") + 20);
    EXPECT_FALSE(ReadParcelConfiguration((m_root / "bad.xml").wstring().c_str(), true));
    EXPECT_EQ(g_Optbook.indicatorStyle, CString(L"指标样式1"));
    EXPECT_EQ(g_Optbook.kindHatches.GetSize(), 0);

    EXPECT_TRUE(ReadParcelConfiguration(good, true));
    EXPECT_EQ(g_Optbook.indicatorStyle, CString(L"样式X"));
    // The list was empty before the load, so both entries come from the file, in the order
    // written.
    ASSERT_EQ(g_Optbook.kindHatches.GetSize(), 2);
    EXPECT_EQ(g_Optbook.kindHatches[0].name, CString(L"用地代码"));
    EXPECT_EQ(g_Optbook.kindHatches[1].colorindex, CString(L"2"));
}

}  // namespace
