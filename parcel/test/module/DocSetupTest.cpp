// The per-document set-up: the drawing's attribute list, linked workbook and configuration, or the
// installed ones, and one monitor and database reactor per document however often it is activated.
#include "parcel/test/ParcelSession.h"

#include "base/dict/DrawingDict.h"
#include "base/settings/DistOptbook.h"
#include "ed/AcApDocManager.h"
#include "parcel/module/DocData.h"

namespace {

class DocSetup : public ParcelSession {
protected:
    void SetUp() override
    {
        ParcelSession::SetUp();
        g_Optbook.parcelAttributesAll.RemoveAll();
        for (const wchar_t* name : {L"用地性质", L"容积率", L"绿地率"}) {
            CParcelAttribute entry;
            entry.name = entry.tag = name;
            entry.flag = 1;
            g_Optbook.parcelAttributesAll.Add(entry);
        }
    }

    static bool HasKind(const wchar_t* name)
    {
        for (int i = 0; i < g_Optbook.kindHatches.GetSize(); ++i)
            if (g_Optbook.kindHatches[i].name == name) return true;
        return false;
    }
};

TEST_F(DocSetup, WithoutItsOwnListTheDrawingGetsTheFullList)
{
    ASSERT_EQ(1, dist_dwg_WriteDiction(L"甲,别名甲,1", L"属性", L"属性列表"));
    SetUpCurrentDocument();
    ASSERT_EQ(1, g_Optbook.parcelAttributes.GetSize());
    // A drawing without the record (a new one) goes back to the full list.
    ASSERT_EQ(Acad::eOk, acDocManager->appContextNewDocument());
    SetUpCurrentDocument();
    ASSERT_EQ(3, g_Optbook.parcelAttributes.GetSize());
    EXPECT_EQ(CString(L"绿地率"), g_Optbook.parcelAttributes[2].name);
}

TEST_F(DocSetup, ListEntriesOfOtherWidthsAreSkipped)
{
    ASSERT_EQ(1, dist_dwg_WriteDiction(L"用地性质,性质,1;容积率,2;a,b,c,d; 绿地率 , 绿化 ,", L"属性", L"属性列表"));
    SetUpCurrentDocument();
    ASSERT_EQ(2, g_Optbook.parcelAttributes.GetSize());
    EXPECT_EQ(CString(L"用地性质"), g_Optbook.parcelAttributes[0].name);
    EXPECT_EQ(CString(L"性质"), g_Optbook.parcelAttributes[0].tag);
    EXPECT_EQ(1, g_Optbook.parcelAttributes[0].flag);
    // Trimmed fields; an empty flag reads 0.
    EXPECT_EQ(CString(L"绿化"), g_Optbook.parcelAttributes[1].tag);
    EXPECT_EQ(0, g_Optbook.parcelAttributes[1].flag);
}

TEST_F(DocSetup, TheDrawingsConfigurationTextWinsOverTheFile)
{
    ASSERT_TRUE(HasKind(L"R")) << "config.xml read";
    ASSERT_EQ(1, dist_dwg_WriteDiction(L"<Parcel><hatch type=\"1\"><kind type=\"0\"><kinditem name=\"Q9\"/></kind>"
                                       L"</hatch><attlist><attlistitem name=\"容积率\"/></attlist></Parcel>",
                                       L"参数", L"参数值"));
    ASSERT_EQ(1, dist_dwg_WriteDiction(L"用地性质,性质,1", L"属性", L"属性列表"));
    ASSERT_EQ(1, dist_dwg_WriteDiction(L"D:\\指标.xls", L"地块", L"关联Excel"));
    SetUpCurrentDocument();
    EXPECT_TRUE(HasKind(L"Q9"));
    EXPECT_FALSE(HasKind(L"R"));
    // The configuration's name-only list does not replace the drawing's entries.
    ASSERT_EQ(1, g_Optbook.parcelAttributes.GetSize());
    EXPECT_EQ(CString(L"性质"), g_Optbook.parcelAttributes[0].tag);
    EXPECT_EQ(CString(L"D:\\指标.xls"), g_Optbook.indicatorExcelPath);
}

TEST_F(DocSetup, ABrokenConfigurationTextIsNamedAndTheFileRead)
{
    g_Optbook.kindHatches.RemoveAll();
    g_Optbook.indicatorExcelPath = L"old.xls";
    ASSERT_EQ(1, dist_dwg_WriteDiction(L"<Parcel><hatch", L"参数", L"参数值"));
    Transcript();
    SetUpCurrentDocument();
    EXPECT_NE(std::wstring::npos, Transcript().find(L"参数值"));
    EXPECT_TRUE(HasKind(L"R"));
    EXPECT_TRUE(g_Optbook.indicatorExcelPath.IsEmpty());
    // The drawing's text is left as it was.
    CString text;
    ASSERT_EQ(1, dist_dwg_ReadDiction(text, L"参数", L"参数值"));
    EXPECT_EQ(CString(L"<Parcel><hatch"), text);
}

TEST_F(DocSetup, ADocumentActivatedManyTimesHasOneMonitorAndOneReactor)
{
    AcApDocument* pDoc = acDocManager->curDocument();
    CDocData& data = DocVars().docData(pDoc);
    AsdkDynViewInputPoint* pMonitor = data.m_pIPM;
    VoParCelDbReactor* pReactor = data.m_pDbReactor;
    ASSERT_NE(nullptr, pMonitor);
    ASSERT_NE(nullptr, pReactor);
    ShInputPointReactor reactor(true);
    for (int i = 0; i < 3; ++i) acDocManager->activateDocument(pDoc);
    EXPECT_EQ(pMonitor, data.m_pIPM);
    EXPECT_EQ(pReactor, data.m_pDbReactor);
    EXPECT_EQ(1, pDoc->inputPointManager()->monitorCount());
    // A new document gets its own pair through the reactor; closing it deletes them.
    ASSERT_EQ(Acad::eOk, acDocManager->appContextNewDocument());
    AcApDocument* pNew = acDocManager->curDocument();
    ASSERT_NE(pDoc, pNew);
    ASSERT_TRUE(DocVars().hasData(pNew));
    EXPECT_EQ(1, pNew->inputPointManager()->monitorCount());
    ASSERT_EQ(Acad::eOk, acDocManager->closeDocument(pNew));
    EXPECT_FALSE(DocVars().hasData(pNew));
}

}  // namespace
