/*
 * Gives a test a working parcel session: installed configuration files in the test's root, fixed
 * settings, registered dialogs and commands, and a current document that has been set up. SetUp
 * goes from files to settings to registration, and SetUpCurrentDocument comes last because it
 * reads what the earlier steps provide. TearDown removes the parcel parts before the base session
 * ends. The free functions make script input, draw rectangles and read label attributes.
 */
#include "parcel/test/ParcelSession.h"

#include <cwchar>
#include <filesystem>

#include "base/block/BlockAttributes.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "db/AcDbAds.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "parcel/commands/DoubleClick.h"
#include "parcel/core/ParcelLayers.h"
#include "parcel/ui/ParcelResources.h"

#include "base/settings/DistOptbook.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEdWinMsg.h"
#include "parcel/app/ParcelCommands.h"
#include "parcel/module/DocData.h"
#include "parcel/module/ParcelModule.h"
#include "testsupport/SuiteTest.h"
#include "win/AcUiDialog.h"

void ParcelSession::SetUp()
{
    BaseSession::SetUp();
    namespace fs = std::filesystem;
    const fs::path installed = suite::InstallRoot() / "Sys";
    // Without overwrite_existing, copy_file reports an error when the target is already there.
    fs::copy_file(installed / "LayerConfig.ini", m_root / "Sys" / "LayerConfig.ini",
                  fs::copy_options::overwrite_existing);
    fs::create_directories(m_root / "Sys" / "Customer");
    fs::copy(installed / "Customer" / "地块", m_root / "Sys" / "Customer" / "地块", fs::copy_options::recursive);
    fs::copy(suite::InstallRoot() / "User", m_root / "User", fs::copy_options::recursive);
    win::ClearDialogData();
    g_Optbook.landUseCode = L"R";
    g_Optbook.indicatorStyle = L"指标样式1";
    g_Optbook.parcelTextHeight = 3.0;
    g_Optbook.solidFill = 1;
    g_Optbook.patternFill = 0;
    // The attribute list a drawing without its own gets (the workbook's, read when base starts).
    g_Optbook.parcelAttributesAll.RemoveAll();
    // SetUpCurrentDocument copies this list into parcelAttributes for a drawing without its own,
    // so it must be filled before that call. The non-zero flag keeps the entries in the tooltip.
    for (const wchar_t* name : {L"用地性质", L"容积率", L"绿地率", L"建筑密度", L"建筑限高", L"用地面积"}) {
        CParcelAttribute entry;
        entry.name = entry.tag = name;
        entry.flag = 1;
        g_Optbook.parcelAttributesAll.Add(entry);
    }
    RegisterCreationDialogs(parcelmodule::Instance());
    RegisterEditDialogs(parcelmodule::Instance());
    RegisterParcelCommands(parcelmodule::Instance());
    acedRegisterFilterWinMsg(ParcelFilterWinMsg);
    SetUpCurrentDocument();
}

void ParcelSession::TearDown()
{
    RemoveParcelCommands();
    acedRemoveFilterWinMsg(ParcelFilterWinMsg);
    parcelmodule::CloseDialogs();
    // The session drops its documents without telling the reactors, so the entry goes here.
    if (AcApDocument* pDoc = acDocManager->curDocument()) DocVars().documentToBeDestroyed(pDoc);
    BaseSession::TearDown();
}

std::wstring Pick(AcDbObjectId id)
{
    ACHAR buffer[32];
    id.handle().getIntoAsciiBuffer(buffer);
    return L"<handle " + std::wstring(buffer) + L">";
}

AcDbObjectId AddRect(double x0, double y0, double x1, double y1, const wchar_t* layer)
{
    AcDbPolyline* pPline = new AcDbPolyline(4);
    const AcGePoint2d corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    // The corners (0,0) and (10,5) give 0,0; 10,0; 10,5; 0,5. The closed flag supplies the fourth
    // side, so the first corner is not repeated.
    for (unsigned int i = 0; i < 4; ++i) pPline->addVertexAt(i, corners[i]);
    pPline->setClosed(true);
    pPline->setDatabaseDefaults();
    if (layer) {
        // The layer has to exist before setLayer can assign it by name.
        CreateLayer(L"地块", layer);
        pPline->setLayer(ParcelLayerName(layer));
    }
    AcDbObjectId id;
    EXPECT_EQ(AddEntToDb(pPline, id), 1);
    return id;
}

CString ParcelLayer(const wchar_t* key) { return ParcelLayerName(key); }

CString Att(AcDbObjectId labelId, const wchar_t* tag)
{
    CString value;
    GetAttValueByTag(labelId, tag, value);
    return value;
}

std::wstring At(double x, double y)
{
    wchar_t text[64];
    // %g drops trailing zeros, so 12.5 and 3 give "12.5,3". It keeps six significant digits:
    // 1234567 would become 1.23457e+06.
    std::swprintf(text, 64, L"%g,%g", x, y);
    return text;
}
