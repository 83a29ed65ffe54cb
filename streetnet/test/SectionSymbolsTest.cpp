// K37_DMFH mode 0 on the symbols of roads running north and east: every text (side flags 0 and 1) goes where a
// symbol of the new height puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "streetnet/test/RoadCommandSession.h"
#include "base/record/XDictRecords.h"
#include "streetnet/commands/SectionSymbols.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"

namespace {

// Compares section symbols resized by the command with symbols placed anew at the target height on
// the same roads. Texts collects each text's alignment point and side flag in sorted order, so two
// readings match index by index whatever order the entities were created in. The resized symbols
// must be read and erased before the new ones are placed, or the second reading would hold both
// sets.
class SectionSymbols : public RoadCommandSession {
protected:
    // The texts' alignment points with their side flags, sorted; the symbols erased when asked.
    std::vector<std::tuple<double, double, int>> Texts(bool erase)
    {
        std::vector<std::tuple<double, double, int>> out;
        std::vector<AcDbObjectId> symbolParts;
        Walk([&](AcDbEntity* pEnt, AcDbObjectId id) {
            if (const AcDbText* pText = AcDbText::cast(pEnt)) {
                CRoadDmfhDict record;
                record.GetFrom(id);
                const AcGePoint3d p = pText->alignmentPoint();
                out.emplace_back(p.x, p.y, record.int1);
            }
            // Ids are only gathered here and erased after the walk, so the drawing does not change
            // while it is being walked.
            if (AcDbText::cast(pEnt) || AcDbPolyline::cast(pEnt)) symbolParts.push_back(id);
        });
        if (erase)
            for (const AcDbObjectId& id : symbolParts) {
                AcDbEntity* pEnt = nullptr;
                if (acdbOpenObject(pEnt, id, AcDb::kForWrite) == Acad::eOk) {
                    pEnt->erase();
                    pEnt->close();
                }
            }
        std::sort(out.begin(), out.end());
        return out;
    }
};

}  // namespace

TEST_F(SectionSymbols, ResizedTextsLandWhereSymbolsOfTheNewHeightPutThem)
{
    const AcDbObjectId north = Road({{0, 0}, {0, 100}}), east = Road({{200, 0}, {300, 0}});
    RunOk({L"K37_DMFH", L"1"});
    RunOk({L"K37_DMFH", L"0", L"2", L""});
    const auto resized = Texts(true);
    ASSERT_EQ(resized.size(), 4u);
    int flagged = 0;
    // The flags are 0 or 1, so their sum counts the texts with flag 1.
    for (const auto& t : resized) flagged += std::get<2>(t);
    EXPECT_EQ(flagged, 2) << "one text of each symbol has the flag 1";
    // The points are the middles of the two roads. Bar length and width keep their proportion to
    // the height, 4/3 and 2/15 of it, so a height of 2.0 gives 8/3 and 4/15.
    ASSERT_EQ(PlaceSectionSymbol(north, AcGePoint3d(0, 50, 0), 2.0, 8.0 / 3.0, 4.0 / 15.0, L"A"), 1);
    ASSERT_EQ(PlaceSectionSymbol(east, AcGePoint3d(250, 0, 0), 2.0, 8.0 / 3.0, 4.0 / 15.0, L"A"), 1);
    const auto placed = Texts(false);
    ASSERT_EQ(placed.size(), 4u);
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_NEAR(std::get<0>(resized[i]), std::get<0>(placed[i]), 1e-9) << i;
        EXPECT_NEAR(std::get<1>(resized[i]), std::get<1>(placed[i]), 1e-9) << i;
        EXPECT_EQ(std::get<2>(resized[i]), std::get<2>(placed[i])) << i;
    }
}
