// Library items dragged from the list and dropped on the drawing: a block (scaled and exploded as its
// settings say), a hatch pattern through the host's hatch command, a colour fill, one drop per drag.
#include <gtest/gtest.h>

#include <fstream>

#include "drawinglib/test/DrawinglibFixture.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "drawinglib/DrawinglibExport.h"
#include "drawinglib/ui/DockPane.h"
#include "drawinglib/ui/LibraryPane.h"
#include "drawinglib/ui/MyListView.h"
#include "drawinglib/ui/OverrideDropTarget.h"
#include "ed/acedDisplay.h"
#include "sys/Profile.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"
#include "testsupport/DbFixture.h"
#include "win/hostonly/DialogScript.h"
#include "win/hostonly/HeadlessWin.h"

namespace {

TEST(HatchCommand, NamesPatternScaleAngleAndPoint)
{
    // The point is written with two decimals, so 100.456 becomes 100.46. The closing space counts
    // too: on the command line it acts as Enter and ends the point answer.
    EXPECT_EQ(drawinglib::HatchCommand(L"ANSI31", AcGePoint3d(100.456, 20, 0)),
              CString(L"-bhatch p ANSI31 20.00 0.00 100.46,20.00 "));
    // Rounding goes to the nearest hundredth on both sides of zero, -3.004 to -3.00 and 0.005 to
    // 0.01, and the z value of 7 does not reach the text.
    EXPECT_EQ(drawinglib::HatchCommand(L"GRASS", AcGePoint3d(-3.004, 0.005, 7)),
              CString(L"-bhatch p GRASS 20.00 0.00 -3.00,0.01 "));
}

// What model space holds, by kind.
struct Contents {
    std::vector<AcGePoint3d> references;
    // Runs parallel to references: index i in both belongs to the same entity. It holds the x
    // factor alone.
    std::vector<double> referenceScales;
    int polylines = 0, lines = 0;
    std::vector<std::pair<std::wstring, int>> hatches;  // pattern, colour index
};

// Copies plain values out of the working database's current space, so no entity is still open when
// a test compares them or starts the next drop.
Contents ModelSpace()
{
    Contents c;
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, acdbHostApplicationServices()->workingDatabase()->currentSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        it->getEntity(entity, AcDb::kForRead);
        if (auto* reference = AcDbBlockReference::cast(entity)) {
            c.references.push_back(reference->position());
            c.referenceScales.push_back(reference->scaleFactors().sx);
        } else if (auto* hatch = AcDbHatch::cast(entity)) {
            // The colour index is read through the entity, as it is a property of every AcDbEntity
            // and not of hatches alone.
            c.hatches.push_back({hatch->patternName(), entity->colorIndex()});
        } else if (std::wstring(entity->isA()->name()) == L"AcDbPolyline") {
            ++c.polylines;
        } else if (std::wstring(entity->isA()->name()) == L"AcDbLine") {
            ++c.lines;
        }
        // Closed on each turn whatever its kind, since an entity left open for read would refuse a
        // later open for write.
        entity->close();
    }
    // newIterator hands the iterator over to the caller, so it has to be deleted here.
    delete it;
    space->close();
    return c;
}

// Gives each test three library drawings of one block each and a closed square around the drop
// point. A test first calls Open to list one drawing, then DragFirstItem, then looks at
// ModelSpace.
class DropOnDrawing : public DrawinglibTest {
protected:
    void SetUp() override
    {
        DrawinglibTest::SetUp();
        m_blocks = WriteLibraryDrawing("图块库/小品/座椅.dwg", {L"长椅"});
        WriteLibraryDrawing("图块库/填充库/图案.dwg", {L"ANSI31"});
        WriteLibraryDrawing("图块库/填充库/真彩填充.dwg", {L"大红"});
        std::filesystem::create_directories(LibraryFolder() / "填充库");
        // Opened as binary so that the two-byte text reaches the disk unchanged, without line end
        // translation.
        std::ofstream colors(LibraryFolder() / "填充库" / "颜色索引.txt", std::ios::binary);
        // UTF-16 with a leading byte order mark. The line ties the block name 大红 to the colour
        // 255,0,0 that the colour fill test expects.
        const std::u16string text = u"\xFEFF大红  255,0,0\r\n";
        // The stream counts bytes, two for each UTF-16 unit: 14 units here make 28 bytes.
        colors.write(reinterpret_cast<const char*>(text.data()), static_cast<std::streamsize>(text.size() * 2));
        // Closed now so that the text is on disk before a test opens the pane on this folder.
        colors.close();
        g_Optbook.unitConversion = 0;
        g_Optbook.drawScale = L"500";
        // The drop point is the view's centre; a square of lines around it.
        m_drop = POINT{200, 150};
        // Keeps the drop pixel's world position, against which the block's insertion point and the
        // hatch command's point are compared.
        ASSERT_TRUE(acedCoordFromPixelToWorld(1, m_drop, m_world));
        AcGePoint3d low, high;
        // Pixel rows grow downwards while world y grows upwards, so the lower corner adds 40 to y:
        // pixel 160,190 is the low corner and 240,110 the high one.
        acedCoordFromPixelToWorld(1, POINT{m_drop.x - 40, m_drop.y + 40}, low);
        acedCoordFromPixelToWorld(1, POINT{m_drop.x + 40, m_drop.y - 40}, high);
        // The four sides meet end to end, which gives the hatch a closed area to find. They are
        // also the four lines counted after the colour fill.
        AddLine(low.x, low.y, high.x, low.y);
        AddLine(high.x, low.y, high.x, high.y);
        AddLine(high.x, high.y, low.x, high.y);
        AddLine(low.x, high.y, low.x, low.y);
    }
    void Open(const wchar_t* relative)
    {
        SetADCPathName(CString(L"Sys\\Customer\\图库中心\\") + relative);
        // With exactly one item listed, item 0 in DragFirstItem is sure to be the block the test
        // means.
        ASSERT_EQ(List().GetItemCount(), 1);
    }
    CListCtrl& List() { return g_dockPane->m_dockDialog.GetListView()->GetListCtrl(); }
    // The first item pressed and dragged with the mouse, dropped at the view's centre.
    void DragFirstItem()
    {
        // Queued before the mouse is touched, because the drag runs inside the mouse messages
        // below and needs its drop point by then.
        win::DialogScript::Push(L"drop " + std::to_wstring(m_drop.x) + L"," + std::to_wstring(m_drop.y));
        CRect r;
        ASSERT_TRUE(List().GetItemRect(0, &r, LVIR_ICON));
        const CPoint at = r.CenterPoint();
        win::MouseButton(List().m_hWnd, WM_LBUTTONDOWN, at.x, at.y);
        // The move of 8 pixels each way with the button down is what makes this a drag and not a
        // click.
        win::MouseMove(List().m_hWnd, at.x + 8, at.y + 8);
        win::MouseButton(List().m_hWnd, WM_LBUTTONUP, at.x + 8, at.y + 8);
        // Handles what is still in the message queue, so that the drop's effects are there when
        // the caller reads model space.
        win::PumpMessages();
    }
    CString m_blocks;
    POINT m_drop{};
    AcGePoint3d m_world;
};

TEST_F(DropOnDrawing, ABlockLandsAtTheDropPointWithItsSettings)
{
    Open(L"图块库\\小品\\座椅");
    DragFirstItem();
    Contents c = ModelSpace();
    ASSERT_EQ(c.references.size(), 1u);
    EXPECT_TRUE(c.references[0].isEqualTo(m_world));
    // No settings are stored for the block yet, so it goes in unscaled and whole.
    EXPECT_DOUBLE_EQ(c.referenceScales[0], 1);

    const CString ini = CString(hostsys::windowsPath((LibraryFolder() / "dwglib.ini").string()).c_str());
    // The section is the drawing's path below the library folder and the key is the block name.
    // The three fields stand for a block in millimetres, following the drawing scale, and
    // exploding.
    WritePrivateProfileString(L"\\图块库\\小品\\座椅.dwg", L"长椅", L"1,1,1", ini);
    DragFirstItem();
    c = ModelSpace();
    // Model space still holds the reference from the first drop, so the count must stay at 1 while
    // the second drop adds a bare polyline.
    EXPECT_EQ(c.references.size(), 1u) << "the second drop was exploded";
    EXPECT_EQ(c.polylines, 1);
}

TEST_F(DropOnDrawing, OnlyTheFirstDropOfADragCounts)
{
    Open(L"图块库\\小品\\座椅");
    g_dockPane->m_dockDialog.GetListView()->BeginBlockDrag(-1);
    EXPECT_TRUE(ModelSpace().references.empty()) << "no item, no drag";
    // The target is built directly here, so that OnDrop can be called twice on the same object,
    // which a mouse drag would not do.
    drawinglib::CMyOverrideDropTarget target(drawinglib::CMyOverrideDropTarget::kHatch, AcDbObjectId(), 256, L"ANSI31",
                                             1, 0);
    // The failed drop counts as well: it leaves the target busy, so the next call reports TRUE
    // even though its point is a good one.
    EXPECT_FALSE(target.OnDrop(nullptr, nullptr, DROPEFFECT_COPY, CPoint(-5, -5))) << "in no viewport";
    EXPECT_TRUE(target.OnDrop(nullptr, nullptr, DROPEFFECT_COPY, CPoint(m_drop))) << "busy since the first";
    EXPECT_EQ(target.m_busy, 1);
}

TEST_F(DropOnDrawing, AHatchPatternHatchesTheAreaAroundThePoint)
{
    Open(L"图块库\\填充库\\图案");
    DragFirstItem();
    // The drop only sends the command text to the host. The hatch exists once the command loop has
    // run, so this must come before the transcript and model space are read.
    ASSERT_TRUE(Run({L""})) << hostsys::toUtf8(Transcript());
    const std::wstring transcript = Transcript();
    // The sent answers, in order: pattern option, name, scale, angle, the drop point.
    CString point;
    // Two decimals, as HatchCommand writes them, or the search for the point would miss.
    point.Format(L"%0.2f,%0.2f", m_world.x, m_world.y);
    size_t at = 0;
    // Each search starts where the last one matched, which checks the order. The leading colon and
    // space tie an answer to its prompt, so that ": 0.00" cannot match inside ": 20.00".
    for (const std::wstring& answer : {std::wstring(L"-bhatch"), std::wstring(L": p"), std::wstring(L": ANSI31"),
                                       std::wstring(L": 20.00"), std::wstring(L": 0.00"), L": " + point.str()}) {
        at = transcript.find(answer, at);
        ASSERT_NE(at, std::wstring::npos) << hostsys::toUtf8(answer) << " in " << hostsys::toUtf8(transcript);
    }
    const Contents c = ModelSpace();
    ASSERT_EQ(c.hatches.size(), 1u) << hostsys::toUtf8(Transcript());
    EXPECT_EQ(c.hatches[0].first, L"ANSI31");
    // The dragged library block only supplies the pattern's name and must not be inserted itself.
    EXPECT_TRUE(c.references.empty());
}

TEST_F(DropOnDrawing, AColourFillIsASolidOfItsColourWithoutItsBoundary)
{
    Open(L"图块库\\填充库\\真彩填充");
    DragFirstItem();
    const Contents c = ModelSpace();
    // Unlike the pattern, the fill is there as soon as the drag ends, with no run of the command
    // loop in between.
    ASSERT_EQ(c.hatches.size(), 1u) << hostsys::toUtf8(Transcript());
    EXPECT_EQ(c.hatches[0].first, L"SOLID");
    EXPECT_EQ(c.hatches[0].second, 1) << "255,0,0 is red";
    EXPECT_EQ(c.polylines, 0) << "the boundary is erased";
    // The square from SetUp has to survive: only the boundary polyline made for the fill is
    // removed.
    EXPECT_EQ(c.lines, 4);
    EXPECT_EQ(g_dockPane->m_dockDialog.GetListView()->m_trueColorHatch, 1);
}

}  // namespace
