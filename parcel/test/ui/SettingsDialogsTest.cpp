// The settings dialogs driven as a user would (dialog actions in the command scripts): the attribute
// settings (sxsz), the settings dialog's pages and configuration buttons (K37_DKCS), the indicator defaults
// (SETDEF) and the batch attribute editor (K37_SXBJ); then the settings, the drawing's entries and files.
#include <filesystem>
#include <fstream>

#include "base/block/BlockAttributes.h"
#include "base/dict/DrawingDict.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbOpen.h"
#include "parcel/core/AttributeListText.h"
#include "parcel/core/ConfigFiles.h"
#include "parcel/graph/ParcelLabels.h"
#include "parcel/module/DocData.h"
#include "parcel/module/ParcelModule.h"
#include "parcel/test/ParcelSession.h"
#include "parcel/ui/ParcelResources.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"

namespace fs = std::filesystem;

namespace {

class SettingsDialogs : public ParcelSession {
protected:
    void SetUp() override
    {
        ParcelSession::SetUp();
        RegisterParcelSettingsResources(parcelmodule::Instance());
    }

    // The drawing's attribute list and the session's settings from it.
    static void UseAttributes(const wchar_t* text)
    {
        ASSERT_EQ(1, dist_dwg_WriteDiction(text, L"属性", L"属性列表"));
        SetUpCurrentDocument();
    }
    static CString Stored(const wchar_t* dict, const wchar_t* key)
    {
        CString value;
        dist_dwg_ReadDiction(value, dict, key);
        return value;
    }
    static void SetRules(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> rules)
    {
        g_Optbook.kindHatches.SetSize(1);
        for (const auto& [name, parent] : rules) {
            ParCelHatch h;
            h.name = name;
            h.parentname = parent;
            h.colorindex = L"3";
            h.patternindex = L"3";
            h.colorswitch = L"1";
            h.patternswitch = L"0";
            g_Optbook.kindHatches.Add(h);
        }
    }
    static CString Names()
    {
        CString names;
        for (int i = 1; i < g_Optbook.kindHatches.GetSize(); ++i) names += g_Optbook.kindHatches[i].name + L" ";
        return names;
    }
    static const ParCelHatch* Rule(const wchar_t* name)
    {
        for (int i = 0; i < g_Optbook.kindHatches.GetSize(); ++i)
            if (g_Optbook.kindHatches[i].name == name) return &g_Optbook.kindHatches[i];
        return nullptr;
    }
    std::string Said() { return hostsys::toUtf8(Transcript()); }
};

TEST_F(SettingsDialogs, AttributeSettingsKeepFixedNamesAndRefuseSeparators)
{
    CString list;
    for (int i = 0; i < 15; ++i) {
        CString entry;
        entry.Format(L"属性%d,别名%d,%d;", i, i, i % 2);
        list += entry;
    }
    UseAttributes(list);
    ASSERT_TRUE(Run({L"sxsz",
                     // Row 3's name is fixed: the click edits nothing, the alias is editable.
                     L"<dialog cell 123 3 0 click>", L"<dialog cell 123 3 1 click>", L"<dialog type 0 新别名>",
                     L"<dialog key 0 enter>",
                     // Row 14 can be renamed; row 13 deleted.
                     L"<dialog cell 123 14 0 click>", L"<dialog type 0 第十五>", L"<dialog key 0 enter>",
                     L"<dialog cell 123 13 0 rclick>", L"<dialog menu 32774>",
                     // A fixed row offers no delete (the model's rule, tested there); the menu is dismissed.
                     L"<dialog cell 123 2 0 rclick>", L"<dialog menu none>",
                     // "添加(&A)" appends "*", checked, and edits its name (left as it is).
                     L"<dialog cell 123 0 0 rclick>", L"<dialog menu 32773>", L"<dialog key 0 escape>",
                     // An alias with a comma is refused with a message.
                     L"<dialog cell 123 5 1 click>", L"<dialog type 0 a,b>", L"<dialog key 0 enter>", L"<dialog ok>"}))
        << Said();
    const std::string said = Said();
    EXPECT_NE(said.find("属性名称和别名中不能含有字符\",\""), std::string::npos) << said;
    ParcelAttributeList stored;
    ParseAttributeList(Stored(L"属性", L"属性列表"), stored);
    ASSERT_EQ(stored.GetSize(), 15) << said;
    EXPECT_EQ(stored[3].name, CString(L"属性3"));
    EXPECT_EQ(stored[3].tag, CString(L"新别名"));
    EXPECT_EQ(stored[5].tag, CString(L"别名5"));
    EXPECT_EQ(stored[2].name, CString(L"属性2"));
    EXPECT_EQ(stored[13].name, CString(L"第十五"));
    EXPECT_EQ(stored[14].name, CString(L"*"));
    EXPECT_EQ(stored[14].flag, 1);
    EXPECT_EQ(stored[0].flag, 0);
    EXPECT_EQ(stored[1].flag, 1);
}

TEST_F(SettingsDialogs, AttributePageStoresTheListShownWithFlagMinusOne)
{
    UseAttributes(L"地块编码,编码,1;用地性质,性质,0;容积率,容积率,1");
    ASSERT_TRUE(Run({L"K37_DKCS", L"<dialog cell 135 2 0 click>", L"<dialog click 523>", L"<dialog ok>"})) << Said();
    EXPECT_EQ(Stored(L"属性", L"属性列表"), CString(L"地块编码,地块编码,-1;用地性质,用地性质,-1"));
    SetUpCurrentDocument();
    ASSERT_EQ(g_Optbook.parcelAttributes.GetSize(), 2);
    EXPECT_NE(g_Optbook.parcelAttributes[1].flag, 0);
    // OK also stores the configuration in the drawing and in config.xml, the same text.
    const CString inDrawing = Stored(L"参数", L"参数值");
    EXPECT_TRUE(IsParcelConfiguration(inDrawing, false));
    EXPECT_TRUE(IsParcelConfiguration(ParcelConfigPath(), true));
}

TEST_F(SettingsDialogs, AttributePageButtonsWorkTwiceInARow)
{
    UseAttributes(L"A,A,1;B,B,1;C,C,1;D,D,1");
    // A down twice (B C A D), delete twice (the item at its index, then the new last: B C), two added items
    // named as they are typed.
    ASSERT_TRUE(Run({L"K37_DKCS", L"<dialog cell 135 0 0 click>", L"<dialog click 525>", L"<dialog click 525>",
                     L"<dialog click 523>", L"<dialog click 523>", L"<dialog click 521>", L"<dialog type 0 X>",
                     L"<dialog key 0 enter>", L"<dialog click 521>", L"<dialog type 0 Y>", L"<dialog key 0 enter>",
                     L"<dialog click 524>", L"<dialog ok>"}))
        << Said();
    EXPECT_EQ(Stored(L"属性", L"属性列表"), CString(L"B,B,-1;C,C,-1;Y,Y,-1;X,X,-1"));
    // After "默认配置" the first item is selected: delete takes it.
    ASSERT_TRUE(Run({L"K37_DKCS", L"<dialog click 565>", L"<dialog ok>"})) << Said();
    const CString defaults = Stored(L"属性", L"属性列表");
    ASSERT_TRUE(Run({L"K37_DKCS", L"<dialog click 565>", L"<dialog click 523>", L"<dialog ok>"})) << Said();
    EXPECT_EQ(Stored(L"属性", L"属性列表"), defaults.Mid(defaults.Find(L';') + 1));
}

TEST_F(SettingsDialogs, SchemePageColoursSwitchesAndMoves)
{
    SetRules({{L"R", L""}, {L"R2", L""}, {L"R21", L""}, {L"R3", L"R"}, {L"混合用地", L""}, {L"R2C2", L""}});
    ASSERT_TRUE(Run({L"K37_DKCS", L"<dialog select 591 1>",
                     // Rows: R, R2, R21, R3, 混合用地, R2C2.
                     L"<dialog cell 123 0 6 dblclick>", L"<dialog color 1>",        // index 1: 红色
                     L"<dialog cell 123 1 6 dblclick>", L"<dialog color 0,0,200>",  // a true colour stays one
                     L"<dialog cell 123 0 5 dblclick>",                             // the switch goes off
                     L"<dialog cell 123 3 0 rclick>", L"<dialog menu 32779>",       // R3 to the top under R
                     L"<dialog cell 123 4 0 rclick>", L"<dialog menu 32780>",       // 混合用地: nowhere further
                     L"<dialog ok>"}))
        << Said();
    EXPECT_EQ(Names(), CString(L"R R3 R2 R21 混合用地 R2C2 "));
    EXPECT_EQ(Rule(L"R")->colorindex, CString(L"1"));
    EXPECT_EQ(Rule(L"R")->colorswitch, CString(L"0"));
    EXPECT_EQ(Rule(L"R2")->colorindex, CString(L"0,0,200"));
    EXPECT_EQ(Rule(L"R2C2")->parentname, CString(L"混合用地"));
    EXPECT_EQ(Rule(L"R21")->parentname, CString(L"R2"));
    EXPECT_EQ(g_Optbook.kindHatches[0].name, CString(L"用地代码")) << "the title record stays";
}

TEST_F(SettingsDialogs, SchemePageRefusesAScaleThatIsNoFiniteNumber)
{
    SetRules({{L"R", L""}, {L"R2", L""}});
    ASSERT_TRUE(Run({L"K37_DKCS", L"<dialog select 591 1>", L"<dialog cell 123 0 3 dblclick>", L"<dialog type 0 1e400>",
                     L"<dialog key 0 enter>", L"<dialog cell 123 1 3 dblclick>", L"<dialog type 0 2.5>",
                     L"<dialog key 0 enter>", L"<dialog ok>"}))
        << Said();
    EXPECT_NE(Said().find("比例不是有效的数值: 1e400"), std::string::npos) << Said();
    EXPECT_NE(Rule(L"R")->scale, CString(L"1e400"));
    EXPECT_EQ(Rule(L"R2")->scale, CString(L"2.5"));
}

TEST_F(SettingsDialogs, SchemePageMenusOnTheAttributeTree)
{
    g_Optbook.hatchByLandUse = 0;
    g_Optbook.hatchMatchMode = 1;
    g_Optbook.attHatches.SetSize(1);
    for (const wchar_t* name : {L"?||?A1", L"other"}) {
        ParCelHatch h;
        h.name = name;
        g_Optbook.attHatches.Add(h);
    }
    // Rows: 单一属性, other, 复合属性, A1. The Delete key leaves "other"; an added row takes the mode's example.
    ASSERT_TRUE(Run({L"K37_DKCS", L"<dialog select 591 1>", L"<dialog cell 123 1 0 click>", L"<dialog key 123 delete>",
                     L"<dialog cell 123 3 0 rclick>", L"<dialog menu 32771>", L"<dialog ok>"}))
        << Said();
    ASSERT_EQ(g_Optbook.attHatches.GetSize(), 4) << hostsys::toUtf8(g_Optbook.attHatches[1].name.GetString()) << " "
                                                 << hostsys::toUtf8(g_Optbook.attHatches[2].name.GetString());
    EXPECT_EQ(g_Optbook.attHatches[1].name, CString(L"other"));
    EXPECT_EQ(g_Optbook.attHatches[2].name, CString(L"?||?A1"));
    EXPECT_EQ(g_Optbook.attHatches[3].name, CString(L"?||?A*"));
}

TEST_F(SettingsDialogs, IndicatorDefaultsStoreTheGridAndDropEdits)
{
    ASSERT_GT(g_Optbook.parcelDefaults.GetSize(), 2);
    const CString before = g_Optbook.parcelDefaults[1].ljl;
    // "默认值" drops the edit; "取消" drops the next one.
    ASSERT_TRUE(Run({L"SETDEF", L"<dialog cell 564 1 1 dblclick>", L"<dialog type 0 9.9>", L"<dialog key 0 enter>",
                     L"<dialog click 565>", L"<dialog ok>"}));
    EXPECT_EQ(g_Optbook.parcelDefaults[1].ljl, before);
    ASSERT_TRUE(Run({L"SETDEF", L"<dialog cell 564 1 1 dblclick>", L"<dialog type 0 9.9>", L"<dialog key 0 enter>",
                     L"<dialog cancel>"}));
    EXPECT_EQ(g_Optbook.parcelDefaults[1].ljl, before);
    ASSERT_TRUE(Run({L"SETDEF", L"<dialog cell 564 1 1 dblclick>", L"<dialog type 0 不是数>", L"<dialog key 0 enter>",
                     L"<dialog ok>"}));
    EXPECT_EQ(g_Optbook.parcelDefaults[1].ljl, CString(L"不是数"));
    EXPECT_EQ(g_Optbook.parcelDefaults[0].name, CString(L"用地性质")) << "the title record is record 0";
}

TEST_F(SettingsDialogs, ImportExportAndTheShippedDefaults)
{
    const fs::path dir = m_root / "cfg";
    fs::create_directories(dir);
    g_Optbook.indicatorStyle = L"指标样式2";
    const CString exported = (dir / "X.XML").wstring().c_str();
    ASSERT_TRUE(Run(
        {L"K37_DKCS", L"<dialog click 598>", L"<dialog file " + std::wstring(exported) + L">", L"<dialog cancel>"}));
    ASSERT_TRUE(fs::exists(dir / "X.XML"));
    EXPECT_FALSE(fs::exists(dir / "X.XML.xml"));
    // Cancel restores: the style comes back from config.xml.
    EXPECT_EQ(g_Optbook.indicatorStyle, CString(L"指标样式1"));

    // Imported under a name without extension: "cfg2" reads "cfg2.xml".
    fs::copy_file(dir / "X.XML", dir / "cfg2.xml");
    const std::wstring noExtension = (dir / "cfg2").wstring();
    ASSERT_TRUE(Run({L"K37_DKCS", L"<dialog click 599>", L"<dialog file " + noExtension + L">", L"<dialog ok>"}));
    EXPECT_EQ(g_Optbook.indicatorStyle, CString(L"指标样式2"));

    // A damaged file: a message naming it, nothing changed.
    std::ofstream(dir / "bad.xml") << "<?xml version=\"1.0\"?><Parcel blkname=\"坏\"><hatch>";
    ASSERT_TRUE(Run(
        {L"K37_DKCS", L"<dialog click 599>", L"<dialog file " + (dir / "bad.xml").wstring() + L">", L"<dialog ok>"}));
    const std::string said = Said();
    EXPECT_NE(said.find("无法读取配置文件"), std::string::npos) << said;
    EXPECT_NE(said.find("bad.xml"), std::string::npos) << said;
    EXPECT_EQ(g_Optbook.indicatorStyle, CString(L"指标样式2"));

    // "默认配置" then "取消": the settings as before the dialog.
    g_Optbook.kindHatches.SetSize(2);
    ASSERT_TRUE(Run({L"K37_DKCS", L"<dialog click 565>", L"<dialog cancel>"}));
    EXPECT_EQ(g_Optbook.indicatorStyle, CString(L"指标样式2"));
}

TEST_F(SettingsDialogs, EachWayOfSettingTheStyleGivesNewLabelsItsBlock)
{
    CStringArray tags, values;
    for (const wchar_t* t : {L"地块编码", L"用地性质"}) tags.Add(t);
    for (const wchar_t* v : {L"A-01", L"R2"}) values.Add(v);
    const AcDbObjectId picked =
        InsertParcelLabel(BringInIndicatorStyle(L"指标样式2"), AcGePoint3d(-500, 0, 0), 1.0, 0.0, tags, values);
    struct Case {
        const char* what;
        std::vector<std::wstring> script;
    } cases[] = {
        {"typed on the page", {L"K37_DKCS", L"<dialog set 534 指标样式2>", L"<dialog ok>"}},
        {"typed in the dialog", {L"K37_DKCS", L"<dialog set 588 指标样式2>", L"<dialog ok>"}},
        {"chosen",
         {L"K37_DKCS", L"<dialog click 589>", L"<dialog select 307 指标样式2>", L"<dialog ok>", L"<dialog ok>"}},
        {"picked in the drawing", {L"K37_DKCS", L"<dialog click 526>", Pick(picked), L"<dialog ok>"}},
    };
    double x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_Optbook.indicatorStyle = L"指标样式1";
        ASSERT_TRUE(Run(c.script)) << Said();
        EXPECT_EQ(g_Optbook.indicatorStyle, CString(L"指标样式2"));
        ASSERT_TRUE(Run({L"draw", At(x, 0), At(x + 100, 0), At(x + 100, 100), At(x, 100), L"C", At(x + 50, 50)}))
            << Said();
        const AcDbObjectIdArray labels = EntitiesOf(L"INSERT");
        AcDbObjectPointer<AcDbBlockReference> label(labels.last(), AcDb::kForRead);
        ASSERT_EQ(label.openStatus(), Acad::eOk);
        AcDbObjectPointer<AcDbBlockTableRecord> block(label->blockTableRecord(), AcDb::kForRead);
        ASSERT_EQ(block.openStatus(), Acad::eOk);
        const ACHAR* name = nullptr;
        block->getName(name);
        EXPECT_EQ(CString(name), CString(L"指标样式2"));
        x += 200;
    }
}

TEST_F(SettingsDialogs, ADamagedConfigXmlIsKeptBesideTheOneOkWrites)
{
    const fs::path config = hostsys::mapPath(ParcelConfigPath().GetString());
    std::ofstream(config, std::ios::binary) << "<?xml version=\"1.0\"?><Parcel blkname=\"坏\"><hatch>";
    ASSERT_TRUE(Run({L"K37_DKCS", L"<dialog ok>"})) << Said();
    std::ifstream kept(config.string() + ".bak", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}),
              "<?xml version=\"1.0\"?><Parcel blkname=\"坏\"><hatch>");
    EXPECT_NE(Said().find("原文件已保存为"), std::string::npos) << Said();
    EXPECT_TRUE(IsParcelConfiguration(ParcelConfigPath(), true));
    // A sound file is written over with no copy.
    fs::remove(config.string() + ".bak");
    ASSERT_TRUE(Run({L"K37_DKCS", L"<dialog ok>"})) << Said();
    EXPECT_FALSE(fs::exists(config.string() + ".bak"));
}

TEST_F(SettingsDialogs, BatchEditingWritesByTagButNotTheShadedColumns)
{
    const AcDbObjectId style1 = BringInIndicatorStyle(L"指标样式1");
    const AcDbObjectId style2 = BringInIndicatorStyle(L"指标样式2");
    ASSERT_FALSE(style1.isNull());
    ASSERT_FALSE(style2.isNull());
    CStringArray tags, a, b;
    for (const wchar_t* t : {L"地块编码", L"用地性质", L"用地面积", L"容积率"}) tags.Add(t);
    for (const wchar_t* v : {L"B-01", L"R2", L"1.00", L"2.0"}) a.Add(v);
    for (const wchar_t* v : {L"A-01", L"C2", L"2.00", L""}) b.Add(v);
    const AcDbObjectId first = InsertParcelLabel(style1, AcGePoint3d(0, 0, 0), 1.0, 0.0, tags, a);
    const AcDbObjectId second = InsertParcelLabel(style2, AcGePoint3d(50, 0, 0), 1.0, 0.0, tags, b);
    // Sorted by code: A-01 (style 2) is row 1. Columns: 句柄 地块编码 用地性质 绿地率 容积率 建筑密度 建筑限高
    // 用地面积 ...: the union of both blocks with the key tags first.
    ASSERT_TRUE(
        Run({L"K37_SXBJ", L"", L"<dialog cell 564 1 2 dblclick>", L"<dialog type 0 G1>", L"<dialog key 0 enter>",
             L"<dialog cell 564 1 7 dblclick>", L"<dialog type 0 99>", L"<dialog key 0 enter>",
             L"<dialog cell 564 2 4 dblclick>", L"<dialog type 0 3.5>", L"<dialog key 0 enter>",
             // 容积率 of the style-2 label, which has no such attribute: ignored.
             L"<dialog cell 564 1 4 dblclick>", L"<dialog type 0 7>", L"<dialog key 0 enter>", L"<dialog ok>"}))
        << Said();
    CString value;
    ASSERT_TRUE(GetAttValueByTag(second, L"用地性质", value));
    EXPECT_EQ(value, CString(L"G1"));
    ASSERT_TRUE(GetAttValueByTag(second, L"用地面积", value));
    EXPECT_EQ(value, CString(L"2.00")) << "the land-area column is not written back";
    ASSERT_TRUE(GetAttValueByTag(first, L"容积率", value));
    EXPECT_EQ(value, CString(L"3.5"));
    EXPECT_FALSE(GetAttValueByTag(second, L"容积率", value));
}

TEST_F(SettingsDialogs, BatchEditingWithoutTheStyleDrawing)
{
    g_Optbook.indicatorStyle = L"没有的样式";
    ASSERT_TRUE(Run({L"K37_SXBJ"}));
    const std::string said = Said();
    EXPECT_NE(said.find("没有找到"), std::string::npos) << said;
    EXPECT_NE(said.find("没有的样式.dwg"), std::string::npos) << said;
}

}  // namespace
