/*
 * Checks how layer definitions in the configuration become parameters, layers and the current
 * layer. The fixture writes a configuration with good and malformed entries; GetLayerParam parses
 * one by group and key, CreateLayer turns it into a layer or finds an existing one, and CLayer
 * makes such a layer current for a scope. The tests follow that path from text to drawing, and
 * Current() shows which layer is in force before, inside and after a CLayer scope.
 */
#include "base/layer/DistLayer.h"
#include "base/layer/LayerParam.h"
#include "base/testing/BaseSession.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"

namespace {

class LayerStandard : public BaseSession {
protected:
    void SetUp() override
    {
        BaseSession::SetUp();
        // Cut at 255 characters the eighth field is lost.
        std::string longValue = "长名  1  0  Continuous  0  0  0" + std::string(260, ' ') + "1";
        // A usable entry has exactly eight fields: layer name, colour, line width, linetype, then
        // the flags off, frozen, VPDFLT and locked. So "1 0 1 0" at the end of 道路中线 means off and
        // VPDFLT, neither frozen nor locked.
        WriteLayerConfig("[系统]\nITEM=道路 测试\n"
                         "[道路]\nITEM=道路中线 道路红线\n"
                         "道路中线=道路中线  1  0.250  CENTER  1  0  1  0\n"
                         "道路红线=道路红线 3x 0.5 DASHDOT 0 0 0 1\n"
                         "[测试]\n"
                         "七=a 1 0 Continuous 0 0 0\n"
                         "九=a 1 0 Continuous 0 0 0 0 0\n"
                         "多空格=多空格   2   1.5   Continuous  0   0  0   0\n"
                         "制表=制表\t2 1.5 Continuous 0 0 0 0\n"
                         "空=\n"
                         "空白=    \n"
                         "长=" +
                         longValue +
                         "\n"
                         "坏线型=坏线型 4 0 NOSUCHTYPE 0 0 0 0\n"
                         "冻结=冻结层 4 0 Continuous 0 1 0 0\n");
    }
};

TEST_F(LayerStandard, FieldTable)
{
    struct Row {
        const wchar_t* group;
        const wchar_t* key;
        int result;
        const wchar_t* name;
        int color;
        const wchar_t* colorText;
        double width;
        const wchar_t* lineType;
        int flags[4];
    };
    // A run of spaces separates like one space, but a tab does not separate: 制表 keeps "2" glued to
    // its name, which leaves seven fields. The colour 3x is read as number 3 while its text stays
    // whole. Rows with result 0 leave out the other columns, which are not compared.
    const Row rows[] = {
        {L"道路", L"道路中线", 1, L"道路中线", 1, L"1", 0.25, L"CENTER", {1, 0, 1, 0}},
        {L"道路", L"道路红线", 1, L"道路红线", 3, L"3x", 0.5, L"DASHDOT", {0, 0, 0, 1}},
        {L"测试", L"多空格", 1, L"多空格", 2, L"2", 1.5, L"Continuous", {0, 0, 0, 0}},
        {L"测试", L"七", 0},
        {L"测试", L"九", 0},
        {L"测试", L"制表", 0},
        {L"测试", L"空", 0},
        {L"测试", L"空白", 0},
        {L"测试", L"长", 0},
        {L"测试", L"没有", 0},
        {L"没有", L"道路中线", 0},
    };
    for (const Row& row : rows) {
        LayerParam param;
        // A marker that must survive a refused entry, showing that a failed read does not
        // overwrite the caller's layer name.
        param.layerName = _T("untouched");
        EXPECT_EQ(GetLayerParam(row.group, row.key, param), row.result) << row.key;
        if (!row.result) {
            EXPECT_EQ(param.layerName, CString(_T("untouched"))) << row.key;
            continue;
        }
        EXPECT_EQ(param.key, CString(row.key));
        EXPECT_EQ(param.layerName, CString(row.name));
        EXPECT_EQ(param.colorIndex, row.color);
        EXPECT_EQ(param.colorText, CString(row.colorText));
        EXPECT_DOUBLE_EQ(param.lineWidth, row.width);
        EXPECT_EQ(param.lineType, CString(row.lineType));
        EXPECT_EQ(param.isOff, row.flags[0]);
        EXPECT_EQ(param.isFrozen, row.flags[1]);
        EXPECT_EQ(param.isVpDflt, row.flags[2]);
        EXPECT_EQ(param.isLocked, row.flags[3]);
    }
}

// The caller must close the returned record. A failed open is recorded as a test failure but does
// not stop the test, and the pointer is then null.
AcDbLayerTableRecord* OpenLayer(AcDbObjectId id)
{
    AcDbLayerTableRecord* pLayer = nullptr;
    EXPECT_EQ(acdbOpenObject(pLayer, id, AcDb::kForRead), Acad::eOk);
    return pLayer;
}

TEST_F(LayerStandard, CreateLayerMakesTheConfiguredLayerWithItsLinetype)
{
    AcDbObjectId id = CreateLayer(_T("道路"), _T("道路中线"));
    ASSERT_FALSE(id.isNull());
    AcDbLayerTableRecord* pLayer = OpenLayer(id);
    const ACHAR* name = nullptr;
    pLayer->getName(name);
    EXPECT_STREQ(name, L"道路中线");
    EXPECT_EQ(pLayer->color().colorIndex(), 1);
    EXPECT_TRUE(pLayer->isOff());
    EXPECT_TRUE(pLayer->VPDFLT());
    EXPECT_FALSE(pLayer->isLocked());
    AcDbObjectId lineType = pLayer->linetypeObjectId();
    pLayer->close();
    AcDbLinetypeTableRecord* pType = nullptr;
    ASSERT_EQ(acdbOpenObject(pType, lineType, AcDb::kForRead), Acad::eOk);
    pType->getName(name);
    EXPECT_STREQ(name, L"CENTER") << "loaded from Customer.lin";
    pType->close();

    // An unknown linetype does not prevent the layer, and its name must not end up in the linetype
    // table either.
    AcDbObjectId bad = CreateLayer(_T("测试"), _T("坏线型"));
    ASSERT_FALSE(bad.isNull()) << "made with the default linetype";
    AcDbLinetypeTable* pTypes = nullptr;
    acdbHostApplicationServices()->workingDatabase()->getLinetypeTable(pTypes, AcDb::kForRead);
    EXPECT_FALSE(pTypes->has(L"NOSUCHTYPE"));
    pTypes->close();
}

TEST_F(LayerStandard, ExistingLayersKeepTheirPropertiesAndBadEntriesFallBackToTheKey)
{
    // The layer exists before CreateLayer sees the entry and differs from it: colour 5 against the
    // configured 3, unlocked against locked. Getting the same id back with both values intact
    // shows that the configuration applies to new layers only.
    AcDbObjectId existing = AddLayer(L"道路红线");
    AcDbLayerTableRecord* pLayer = nullptr;
    ASSERT_EQ(acdbOpenObject(pLayer, existing, AcDb::kForWrite), Acad::eOk);
    AcCmColor color;
    color.setColorIndex(5);
    pLayer->setColor(color);
    pLayer->close();
    EXPECT_EQ(CreateLayer(_T("道路"), _T("道路红线")), existing);
    pLayer = OpenLayer(existing);
    EXPECT_EQ(pLayer->color().colorIndex(), 5);
    EXPECT_FALSE(pLayer->isLocked());
    pLayer->close();

    // The entry is refused and no layer is named 七, so the fallback finds nothing and the id is
    // null. With 九 the layer exists, and its id comes back although that entry is refused too.
    EXPECT_TRUE(CreateLayer(_T("测试"), _T("七")).isNull()) << "seven fields make no layer";
    AcDbObjectId named = AddLayer(L"九");
    EXPECT_EQ(CreateLayer(_T("测试"), _T("九")), named) << "the key is looked up as a layer name";
}

CString Current()
{
    CString name;
    CDistLayer::GetCurrentLayerName(name);
    return name;
}

TEST_F(LayerStandard, CLayerMakesTheLayerCurrentAndOnAndRestoresInReverseOrder)
{
    // This layer starts off and locked, so the inner scope can show that CLayer turns it on but
    // leaves the lock.
    AcDbObjectId locked = AddLayer(L"道路红线", true, false, true);
    {
        // The third argument 1 asks for the previous layer to come back at the end of the scope;
        // with 0 the new one stays current.
        CLayer centre(_T("道路"), _T("道路中线"), 1);
        EXPECT_EQ(Current(), CString(_T("道路中线")));
        AcDbLayerTableRecord* pLayer = OpenLayer(CreateLayer(_T("道路"), _T("道路中线")));
        EXPECT_FALSE(pLayer->isOff()) << "configured off, turned on for the command";
        pLayer->close();
        {
            // Nested scopes unwind from the inside: 道路红线 gives way to 道路中线, and the outer scope
            // then returns to 0.
            CLayer red(_T("道路"), _T("道路红线"), 1);
            EXPECT_EQ(Current(), CString(_T("道路红线")));
            pLayer = OpenLayer(locked);
            EXPECT_FALSE(pLayer->isOff());
            EXPECT_TRUE(pLayer->isLocked()) << "locking is not touched";
            pLayer->close();
        }
        EXPECT_EQ(Current(), CString(_T("道路中线")));
    }
    EXPECT_EQ(Current(), CString(_T("0")));

    {
        CLayer stays(_T("道路"), _T("道路中线"), 0);
        // Neither an entry nor a layer has this key, so there is no id to make current and the
        // layer set by the line above stays.
        CLayer none(_T("测试"), _T("没有"), 1);
        EXPECT_EQ(Current(), CString(_T("道路中线"))) << "the null id is refused";
    }
    EXPECT_EQ(Current(), CString(_T("道路中线")));

    {
        // The entry has its second flag set, so the layer is created frozen. 道路中线 is still current
        // from the block before, where it was set without restoring.
        CLayer frozen(_T("测试"), _T("冻结"), 1);
        EXPECT_EQ(Current(), CString(_T("道路中线"))) << "a frozen layer cannot become current";
    }
}

}  // namespace
