/*
 * Gives each test a folder with the layer configuration, block drawings and workbook it needs,
 * registers the soilcalc commands, and removes them afterwards. GriddedRegion draws an outline,
 * stores a numbered CTfqy on it and runs the grid command through a script; SetCornerElevations
 * then writes to the corner blocks it finds, so it has to come after the grid. The free functions
 * draw outlines, name entities for scripts and read areas and texts back for checking.
 */
#include "soilcalc/test/SoilcalcSession.h"

#include <cmath>
#include <filesystem>

#include "base/block/BlockAttributes.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "ed/AcEdCommandStack.h"
#include "soilcalc/app/SoilcalcCommands.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "testsupport/SuiteTest.h"
#include "win/AcUiDialog.h"

void SoilcalcSession::SetUp()
{
    BaseSession::SetUp();
    // copy_file creates no folders, so Sys must already exist under m_root here.
    std::filesystem::copy_file(suite::InstallRoot() / "Sys" / "LayerConfig.ini", m_root / "Sys" / "LayerConfig.ini",
                               std::filesystem::copy_options::overwrite_existing);
    const std::filesystem::path blocks = m_root / "Sys" / "Customer" / "土方";
    std::filesystem::create_directories(blocks);
    // These copies do not overwrite: a file already in place makes copy_file throw and the test
    // fail.
    for (const char* name : {"jdbg.dwg", "wgbz.dwg", "mb.xls"})
        std::filesystem::copy_file(suite::InstallRoot() / "Sys" / "Customer" / "土方" / name, blocks / name);
    for (const char* name : {"dmbg.dwg", "gctl.dwg"})
        std::filesystem::copy_file(suite::InstallRoot() / "Sys" / name, m_root / "Sys" / name);
    soilcalcmodule::ResetValues();
    // Dialogs start from their defaults in every test.
    win::ClearDialogData();
    plugin::RegisterCommands(SOILCALC_COMMAND_GROUP, kSoilcalcCommands, nullptr);
}

void SoilcalcSession::TearDown()
{
    // The reverse of SetUp: the commands go while the base session is still up.
    plugin::RemoveCommands(SOILCALC_COMMAND_GROUP, kSoilcalcCommands);
    BaseSession::TearDown();
}

AcDbObjectId SoilcalcSession::GriddedRegion(const AcArray<AcGePoint2d>& outline, int number)
{
    // The layer comes first because setLayer in AddOutline accepts only names the drawing already
    // has.
    CreateLayer(_T("土方"), _T("土方区域"));
    AcDbObjectId id = AddOutline(outline, L"土方区域");
    CTfqy region;
    region.number = number;
    region.SetTo(id);
    // The script sets the dialog field, confirms, picks the outline by handle and ends with an
    // empty input. EXPECT is used because ASSERT cannot stand in a function that returns a value;
    // a failed run is reported and the id still returned.
    EXPECT_TRUE(Run({L"K37_TFWG", L"<dialog set 2054 20>", L"<dialog ok>", Pick(id), L""})) << Transcript();
    return id;
}

AcDbObjectId SoilcalcSession::GriddedRegion(double x0, double y0, double x1, double y1, int number)
{
    // The corners run counterclockwise from (x0, y0) when x0 < x1 and y0 < y1.
    return GriddedRegion(AcArray<AcGePoint2d>({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}), number);
}

void SoilcalcSession::SetCornerElevations(const std::function<double(double, double)>& natural,
                                          const std::function<double(double, double)>& design)
{
    AcDbObjectIdArray corners = EntitiesOn(L"INSERT", L"角点标高");
    // Tags and values are matched by position, so the natural elevation must be added first below
    // as well.
    CStringArray tags;
    tags.Add(_T("自然标高"));
    tags.Add(_T("设计标高"));
    for (int i = 0; i < corners.length(); ++i) {
        AcDbBlockReference* pRef = nullptr;
        // A failure leaves this function only; the calling test runs on with the remaining corners
        // unset.
        ASSERT_EQ(acdbOpenObject(pRef, corners[i], AcDb::kForRead), Acad::eOk);
        const AcGePoint3d p = pRef->position();
        pRef->close();
        CStringArray values;
        CString text;
        // 17 significant digits bring a double back exactly: 0.1 is written as 0.10000000000000001
        // and reads as the same value.
        text.Format(_T("%.17g"), natural(p.x, p.y));
        values.Add(text);
        text.Format(_T("%.17g"), design(p.x, p.y));
        values.Add(text);
        MendAttDef(corners[i], tags, values);
    }
}

std::wstring Pick(AcDbObjectId id)
{
    // A handle has at most 16 hexadecimal digits, so the buffer has room to spare. Handle 0x2A
    // gives "<handle 2A>".
    ACHAR buffer[32];
    id.handle().getIntoAsciiBuffer(buffer);
    return L"<handle " + std::wstring(buffer) + L">";
}

AcDbObjectId AddOutline(const AcArray<AcGePoint2d>& points, const wchar_t* layer)
{
    AcDbPolyline* pPline = new AcDbPolyline();
    pPline->setDatabaseDefaults();
    for (int i = 0; i < points.length(); ++i) pPline->addVertexAt(static_cast<unsigned int>(i), points[i]);
    pPline->setClosed(true);
    if (layer) pPline->setLayer(layer);
    AcDbObjectId id;
    EXPECT_EQ(AddEntToDb(pPline, id), 1);
    return id;
}

AcDbObjectId AddRectangle(double x0, double y0, double x1, double y1, const wchar_t* layer)
{
    AcArray<AcGePoint2d> points;
    points.append(AcGePoint2d(x0, y0));
    points.append(AcGePoint2d(x1, y0));
    points.append(AcGePoint2d(x1, y1));
    points.append(AcGePoint2d(x0, y1));
    return AddOutline(points, layer);
}

double PolylineArea(AcDbObjectId id)
{
    AcDbPolyline* pPline = nullptr;
    if (acdbOpenObject(pPline, id, AcDb::kForRead) != Acad::eOk) return -1;
    double area = 0;
    pPline->getArea(area);
    pPline->close();
    // The absolute value makes the result independent of the drawing direction and keeps −1 free
    // to mean failure.
    return std::fabs(area);
}

std::vector<std::wstring> TextsOn(const wchar_t* layer)
{
    std::vector<std::wstring> texts;
    AcDbObjectIdArray ids = EntitiesOn(L"TEXT", layer);
    for (int i = 0; i < ids.length(); ++i) {
        AcDbText* pText = nullptr;
        // Texts that cannot be opened are left out, so the result can be shorter than the list of
        // entities.
        if (acdbOpenObject(pText, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        texts.push_back(pText->textStringConst());
        pText->close();
    }
    return texts;
}
