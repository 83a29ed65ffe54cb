/*
 * Puts the command core of building into a running base session and gives the tests ways to draw
 * input and read results. SetUp brings up base, sets known options and layer configuration, clears
 * remembered dialog and module values, then registers dialogs and commands; TearDown takes the
 * commands and dialogs away again before base goes down. The free functions work on the working
 * database of that session, so they need SetUp to have run. Entities travel between them as object
 * ids, which Pick turns into script input.
 */
#include "building/test/BuildingSession.h"

#include <filesystem>

#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/settings/DistOptbook.h"
#include "building/commands/Commands.h"
#include "building/module/BuildingModule.h"
#include "building/ui/BuildingResources.h"
#include "building/ui/DrawBuildingDlg.h"
#include "building/ui/TcwDlg.h"
#include "db/AcDbAds.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbGroup.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "ed/AcEdCommandStack.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "sys/Utf8.h"
#include "testsupport/SuiteTest.h"
#include "win/AcUiDialog.h"

namespace {

// The commands of the core under their names (the plug-in's whole table is checked through cadhost).
const struct {
    const ACHAR* name;
    AcRxFunctionPtr handler;
} kCommands[] = {
    {_T("PMJZZSW"), cmdBuildingBody},
    {_T("K37_SCJZ"), cmdShowGenerationDialog},
    {_T("JZSC"), cmdRunGenerationAction},
    {_T("K37_XGCS"), cmdSetFloorCount},
    {_T("K37_XGLX"), cmdSetBuildingType},
    {_T("K37_CXS"), cmdSetFloorLabel},
    {_T("K37_ZKJZ"), cmdExplodeBuildings},
    {_T("JZWIDTH"), cmdOutlineWidth},
    {_T("JZTCKG"), cmdFillSwitch},
    {_T("JZHATCH"), cmdBuildingHatch},
    {_T("DRAWMD"), cmdDoorOpening},
    {_T("DIMLAYERNUM"), cmdFloorLabels},
    {_T("K37_JZBH"), cmdBuildingNumber},
    {_T("JZYLB"), cmdBuildingListTable},
    {_T("JZYILBG"), cmdTableStyles},
    {_T("JZTLZB"), cmdLegendTable},
    {_T("K37_JJZB"), cmdIndicatorTable},
    {_T("HZWQ"), cmdWall},
    {_T("HZTTWQ"), cmdSeeThroughWall},
    {_T("HZDTQ"), cmdRetainingWall},
    {_T("K37_DTQ"), cmdRetainingEnclosureWall},
    {_T("WQKM"), cmdWallOpening},
    {_T("HZFHT"), cmdFireWall},
    {_T("K37_HZLB"), cmdFence},
    {_T("K37_CK"), cmdPit},
    {_T("HZCYG"), cmdOilTank},
    {_T("K37_DC"), cmdStorageYard},
    {_T("TESTPLINE"), cmdSubPolyline},
    {_T("K37_tcw"), cmdParking},
    {_T("BZWD"), cmdFlatRoof},
    {_T("VOSLOPWD"), cmdSlopedRoof},
    {_T("BZCH"), cmdWindowLayout},
    {_T("K37_HZFMG"), cmdWindRose},
    {_T("K37_HZZL"), cmdColonnade},
    {_T("K37_HZHJ"), cmdPergola},
};

// Adding and removing must name the same group, since removeCmd looks a command up by group and
// name.
const ACHAR* const kGroup = _T("ASDKKESTRA");

}  // namespace

void BuildingSession::SetUp()
{
    // Base comes first because the later steps write under m_root and change settings on top of
    // its start state.
    BaseSession::SetUp();
    g_Optbook.drawScale = _T("1");
    g_Optbook.unitConversion = 0;
    // A LayerConfig.ini may already be in the session folder; without overwrite_existing the copy
    // would throw.
    std::filesystem::copy_file(suite::InstallRoot() / "Sys" / "LayerConfig.ini", m_root / "Sys" / "LayerConfig.ini",
                               std::filesystem::copy_options::overwrite_existing);
    // Dialog entries and module values outlast a single command, so they are cleared before the
    // dialogs are registered and each test begins from defaults.
    win::ClearDialogData();
    buildingmodule::ResetValues();
    RegisterBuildingDialogs(buildingmodule::Instance());
    for (const auto& command : kCommands)
        acedRegCmds->addCommand(kGroup, command.name, command.name, ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET,
                                command.handler);
}

void BuildingSession::TearDown()
{
    for (const auto& command : kCommands) acedRegCmds->removeCmd(kGroup, command.name);
    CloseGenerationDialog();
    CloseParkingDialog();
    // The options are global and a test may have switched to 1, where lengths are drawn a thousand
    // times larger.
    g_Optbook.unitConversion = 0;
    BaseSession::TearDown();
}

// ADD_FAILURE does not leave the test, so callers wrap the result in ASSERT_TRUE when the later
// checks need a finished run.
bool BuildingSession::RunAndSay(const std::vector<std::wstring>& lines)
{
    const bool ran = Run(lines);
    if (!ran) ADD_FAILURE() << hostsys::toUtf8(Transcript());
    return ran;
}

// The handle is written in hexadecimal, so handle 42 becomes "<handle 2A>". Sixteen digits and the
// terminator fit the buffer.
std::wstring Pick(AcDbObjectId id)
{
    ACHAR buffer[32];
    id.handle().getIntoAsciiBuffer(buffer);
    return L"<handle " + std::wstring(buffer) + L">";
}

AcDbObjectId AddOutline(const AcGePoint2dArray& points, const wchar_t* layer)
{
    AcDbPolyline* pPline = new AcDbPolyline();
    // Defaults go in before the layer is set, as they would otherwise put the current layer back
    // over the requested one.
    pPline->setDatabaseDefaults();
    for (int i = 0; i < points.length(); ++i) pPline->addVertexAt(static_cast<unsigned int>(i), points[i]);
    pPline->setClosed(true);
    if (layer) pPline->setLayer(layer);
    AcDbObjectId id;
    EXPECT_EQ(AddEntToDb(pPline, id), 1);
    return id;
}

AcDbObjectId AddSquare(double x0, double y0, double size, const wchar_t* layer)
{
    return AddOutline(AcGePoint2dArray{{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}}, layer);
}

CString CurrentLayer()
{
    AcDbObjectPointer<AcDbLayerTableRecord> layer(acdbHostApplicationServices()->workingDatabase()->clayer(),
                                                  AcDb::kForRead);
    // The name points into the open record; the CString copies it before the smart pointer closes
    // the layer.
    const ACHAR* name = nullptr;
    layer->getName(name);
    return CString(name);
}

CString SiteLayer(const wchar_t* key)
{
    LayerParam param;
    GetLayerParam(_T("小区"), key, param);
    return param.layerName;
}

std::wstring TextOf(const AcDbText* pText)
{
    // textString hands out an allocated copy, so it is moved into the wstring before being freed.
    // Null becomes an empty string.
    ACHAR* copy = pText->textString();
    const std::wstring text = copy ? copy : L"";
    acutDelString(copy);
    return text;
}

AcDbObjectIdArray GroupMembers(AcDbObjectId member)
{
    AcDbObjectIdArray members;
    AcDbDictionary* pGroups = nullptr;
    if (acdbHostApplicationServices()->workingDatabase()->getGroupDictionary(pGroups, AcDb::kForRead) != Acad::eOk)
        return members;
    // Collated order decides which group counts as the last one when an entity belongs to several.
    AcDbDictionaryIterator* pIter = pGroups->newIterator(AcRx::kDictCollated);
    for (; !pIter->done(); pIter->next()) {
        AcDbObjectPointer<AcDbGroup> group(pIter->objectId(), AcDb::kForRead);
        if (group.openStatus() == Acad::eOk && group->has(member)) {
            // Dropping the ids of an earlier match keeps two groups from being mixed in one
            // result.
            members.setLogicalLength(0);
            group->allEntityIds(members);
        }
    }
    delete pIter;
    pGroups->close();
    return members;
}

AcDbObjectId AddPolylineOf(const AcGePoint2dArray& points, const AcGeDoubleArray& bulges, bool closed)
{
    AcDbPolyline* pPline = new AcDbPolyline();
    pPline->setDatabaseDefaults();
    // The bulge list may be shorter than the points: three points with one bulge give an arc
    // followed by a straight segment.
    for (int i = 0; i < points.length(); ++i)
        pPline->addVertexAt(static_cast<unsigned int>(i), points[i], i < bulges.length() ? bulges[i] : 0);
    pPline->setClosed(closed);
    AcDbObjectId id;
    EXPECT_EQ(AddEntToDb(pPline, id), 1);
    return id;
}
