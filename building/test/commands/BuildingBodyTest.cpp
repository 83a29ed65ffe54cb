// PMJZZSW over outlines carrying the building record: the grown body, one opening cut and one pane per
// window, the layers switched on for the run and off at its end, and the ways a window or a body fails.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "building/test/BuildingSession.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDataRecords.h"
#include "db/AcDb3dSolid.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbDatabase.h"
#include "sys/Utf8.h"

namespace {

// Draws outlines and windows as the command expects to find them and reads back the solids and
// layer states it leaves. Both layers are created up front, because Window assigns one of them and
// the tests ask whether each was switched off.
class BuildingBody : public BuildingSession {
protected:
    void SetUp() override
    {
        BuildingSession::SetUp();
        CreateLayer(_T("小区"), _T("建筑窗户"));
        CreateLayer(_T("小区"), _T("建筑轮廓线"));
    }
    // A 20 × 10 outline with walls of the height, carrying the building record.
    static AcDbObjectId Outline(double x, double height = 9)
    {
        const AcDbObjectId id = AddOutline(AcGePoint2dArray{{x, 0}, {x + 20, 0}, {x + 20, 10}, {x, 10}});
        {
            // The inner scope closes the polyline before the record is attached through its id; an
            // object open for write cannot be opened a second time.
            AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForWrite);
            pl->setThickness(height);
        }
        CJzData data;
        data.SetTo(id);
        return id;
    }
    // A window from a to b, the width at its first vertex w, sill 1, 1.5 high, on the window layer.
    static AcDbObjectId Window(const AcGePoint2d& a, const AcGePoint2d& b, double w = 0.2)
    {
        const AcDbObjectId id = AddPolylineOf(AcGePoint2dArray{a, b}, AcGeDoubleArray{}, false);
        AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForWrite);
        // Index 0 is the one segment of the two-point polyline, given the same width at both ends.
        // Elevation and thickness then make the window span z from 1 to 2.5.
        pl->setWidthsAt(0, w, w);
        pl->setElevation(1);
        pl->setThickness(1.5);
        pl->setLayer(SiteLayer(L"建筑窗户").GetString());
        return id;
    }
    // False means either that the layer is on or that it does not exist, so a true result also
    // proves the layer is there.
    static bool LayerOff(const CString& name)
    {
        AcDbLayerTable* table = nullptr;
        acdbHostApplicationServices()->workingDatabase()->getSymbolTable(table, AcDb::kForRead);
        AcDbLayerTableRecord* rec = nullptr;
        const bool found = table->getAt(name.GetString(), rec, AcDb::kForRead) == Acad::eOk;
        // The record opened through the table stays open on its own, so the table can be closed at
        // once; the record gets its own close below.
        table->close();
        if (!found) return false;
        const bool off = rec->isOff();
        rec->close();
        return off;
    }
    struct Solid {
        double volume = 0;
        int color = 0;
        CString layer;
    };
    // Follows creation order, which lets the tests address a body or pane by index. A solid
    // without mass properties fails the test but is still listed.
    static std::vector<Solid> Solids()
    {
        std::vector<Solid> out;
        for (const AcDbObjectId& id : EntitiesOf(L"3DSOLID")) {
            AcDbObjectPointer<AcDb3dSolid> solid(id, AcDb::kForRead);
            Solid s;
            AcDbExtents ext;
            EXPECT_EQ(Acad::eOk, solid->getMassProp(s.volume, ext));
            s.color = solid->colorIndex();
            solid.close();
            s.layer = LayerOf(id);
            out.push_back(s);
        }
        return out;
    }
};

// The footprint of the 20 × 10 outline after growing by 0.333 on every side: 20.666 × 10.666 =
// 220.423556. With walls 9 high the uncut body holds 1983.812004.
const double kGrown = 20.666 * 10.666;

// The volume the 3DFACE records of the DXF file enclose, by colour: positive where the faces point out.
std::map<int, double> SignedVolumesOfFaces(const std::string& path)
{
    std::map<int, double> volumes;
    std::ifstream in(path);
    std::string code, value;
    bool inFace = false;
    AcGePoint3d corners[4];
    int color = 256;
    // Splits the quad into triangles 0-1-2 and 0-2-3 and adds the signed tetrahedron each forms
    // with the origin, a · (b × c) / 6. Over a closed surface the parts outside the body cancel. A
    // triangular face that repeats its third corner as the fourth adds nothing in the second step.
    auto flush = [&] {
        if (!inFace) return;
        for (int k = 1; k < 3; ++k)
            volumes[color] +=
                corners[0].asVector().dotProduct(corners[k].asVector().crossProduct(corners[k + 1].asVector())) / 6;
    };
    // DXF comes as pairs of lines, a group code and then its value, so both are read together to
    // stay in step.
    while (std::getline(in, code) && std::getline(in, value)) {
        const int c = std::stoi(code);
        // Code 0 opens the next record and thereby ends the previous one, so the last face is
        // added when the record after it arrives. A face without code 62 keeps 256, the colour by
        // layer.
        if (c == 0) {
            flush();
            inFace = value.rfind("3DFACE", 0) == 0;
            color = 256;
        } else if (inFace && c >= 10 && c <= 33 && c % 10 <= 3) {
            // The last digit of the code picks the corner and the tens digit the axis: 21 gives
            // corner 1 and index 21 / 10 - 1 = 1, its y.
            double* xyz[3] = {&corners[c % 10].x, &corners[c % 10].y, &corners[c % 10].z};
            *xyz[c / 10 - 1] = std::stod(value);
        } else if (inFace && c == 62) {
            color = std::stoi(value);
        }
    }
    return volumes;
}

}  // namespace

TEST_F(BuildingBody, TwoWindowsCutTwoOpeningsAndGetTwoPanes)
{
    const AcDbObjectId outline = Outline(0);
    const AcDbObjectId w1 = Window({2, 0}, {4, 0}), w2 = Window({10, 10}, {12, 10});
    // The first empty line ends the window picks and builds the body; the second answers the
    // prompt for another building and ends the command.
    ASSERT_TRUE(RunAndSay({L"PMJZZSW", Pick(outline), Pick(w1), Pick(w2), L"", L""}));
    const std::vector<Solid> solids = Solids();
    ASSERT_EQ(3u, solids.size()) << "the body and two panes; the openings went into the body";
    const CString model = LayerOf(EntitiesOf(L"3DSOLID")[0]);
    // Each opening takes 2 × 0.4 × 1.5 = 1.2 out of the body, leaving 1983.812004 - 2.4 =
    // 1981.412004.
    EXPECT_NEAR(kGrown * 9 - 2 * 2 * 0.4 * 1.5, solids[0].volume, 1e-9);
    for (int i = 1; i < 3; ++i) {
        EXPECT_NEAR(2 * 0.04 * 1.5, solids[i].volume, 1e-12);
        EXPECT_EQ(6, solids[i].color);
        EXPECT_EQ(model, solids[i].layer);
    }
    EXPECT_EQ(1, EntitiesOf(L"LWPOLYLINE").length() - 2) << "the grown copy is gone, outline and windows stay";
    EXPECT_TRUE(LayerOff(SiteLayer(L"建筑窗户")));
    EXPECT_TRUE(LayerOff(SiteLayer(L"建筑轮廓线")));
}

TEST_F(BuildingBody, ZeroWidthWindowsAndOtherLayersAreLeftOut)
{
    const AcDbObjectId first = Outline(0), second = Outline(100);
    const AcDbObjectId thin = Window({2, 0}, {4, 0}, 0);
    // This one stays on the current layer and is given no width, unlike the window beside it.
    const AcDbObjectId elsewhere = AddPolylineOf(AcGePoint2dArray{{102, 0}, {104, 0}}, AcGeDoubleArray{}, false);
    const AcDbObjectId good = Window({102, 10}, {104, 10});
    // A pick of something that is no building asks again; two buildings in one run.
    ASSERT_TRUE(RunAndSay(
        {L"PMJZZSW", Pick(thin), Pick(first), Pick(thin), L"", Pick(second), Pick(elsewhere), Pick(good), L"", L""}));
    const std::vector<Solid> solids = Solids();
    // Two bodies and a single pane: the first body is whole, the second loses 1.2 to its one
    // accepted window.
    ASSERT_EQ(3u, solids.size());
    EXPECT_NEAR(kGrown * 9, solids[0].volume, 1e-9) << "no opening for a window of width 0";
    EXPECT_NEAR(kGrown * 9 - 2 * 0.4 * 1.5, solids[1].volume, 1e-9);
    EXPECT_NEAR(2 * 0.04 * 1.5, solids[2].volume, 1e-12);
    EXPECT_TRUE(LayerOff(SiteLayer(L"建筑窗户")));
}

TEST_F(BuildingBody, NoWindowsOrNoBodyEndTheRunWithTheLayersOff)
{
    const AcDbObjectId flat = Outline(0, 0);
    const AcDbObjectId w = Window({2, 0}, {4, 0});
    // An empty window selection ends the whole command, so no second empty line is needed here.
    ASSERT_TRUE(RunAndSay({L"PMJZZSW", Pick(flat), L""}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"选择实体错误!"));
    EXPECT_TRUE(LayerOff(SiteLayer(L"建筑轮廓线")));
    // An outline without height makes no body: nothing is built and the layers still go off.
    ASSERT_TRUE(RunAndSay({L"PMJZZSW", Pick(flat), Pick(w), L""}));
    EXPECT_TRUE(Solids().empty());
    // Two polylines remain, which makes the sum 3; a leftover grown copy would make it 4.
    EXPECT_EQ(3, EntitiesOf(L"LWPOLYLINE").length() + 1) << "outline and window, no copy left";
    EXPECT_TRUE(LayerOff(SiteLayer(L"建筑窗户")));
    EXPECT_TRUE(LayerOff(SiteLayer(L"建筑轮廓线")));
}

TEST_F(BuildingBody, TheBodysFacesInTheExchangeFileEncloseItsVolumeLessTheOpenings)
{
    const AcDbObjectId outline = Outline(0);
    const AcDbObjectId w1 = Window({2, 0}, {4, 0}), w2 = Window({10, 10}, {12, 10});
    ASSERT_TRUE(RunAndSay({L"PMJZZSW", Pick(outline), Pick(w1), Pick(w2), L"", L""}));
    const std::string dxf = (m_root / "body.dxf").string();
    ASSERT_EQ(Acad::eOk, acdbHostApplicationServices()->workingDatabase()->dxfOut(hostsys::fromUtf8(dxf).c_str()));
    std::map<int, double> volumes = SignedVolumesOfFaces(dxf);
    // The panes (colour 6) are solids of their own; everything else is the body.
    EXPECT_NEAR(2 * 2 * 0.04 * 1.5, volumes[6], 1e-9);
    // The panes are taken out before summing. The body's faces may come in several colours, so the
    // remaining entries are added together.
    volumes.erase(6);
    double body = 0;
    for (const auto& [color, volume] : volumes) body += volume;
    EXPECT_NEAR(kGrown * 9 - 2 * 2 * 0.4 * 1.5, body, 1e-6);
}
