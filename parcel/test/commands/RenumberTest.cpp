// K37_BMCP: numbering in pick order and along a drawn line, the next code shown, and the other modes.
#include "base/block/BlockAttributes.h"
#include "base/entity/EntityOps.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbPolylines.h"
#include "parcel/graph/ParcelLabels.h"
#include "parcel/module/ParcelModule.h"
#include "parcel/test/ParcelSession.h"
#include "parcel/ui/ParcelResources.h"
#include "sys/Utf8.h"

namespace {

// Session fixture for the numbering command. A test places labels whose code is empty, gives Run a
// script of typed lines, picks and dialog steps, and then reads the codes back from the label
// attributes, so every code found there was written by the command.
class Renumber : public ParcelSession {
protected:
    void SetUp() override
    {
        ParcelSession::SetUp();
        RegisterParcelSettingsResources(parcelmodule::Instance());
    }
    AcDbObjectId Label(double x, double y)
    {
        CStringArray tags, values;
        tags.Add(L"地块编码");
        // The code starts empty. The line test depends on this: an untouched parcel must still
        // read as an empty string.
        values.Add(L"");
        return InsertParcelLabel(BringInIndicatorStyle(g_Optbook.indicatorStyle), AcGePoint3d(x, y, 0), 1.0, 0.0, tags,
                                 values);
    }
    // A square parcel boundary tied to a label inside it.
    AcDbObjectId Parcel(double x0)
    {
        AcDbPolyline* pLine = new AcDbPolyline(4);
        const AcGePoint2d corners[] = {{x0, 0}, {x0 + 10, 0}, {x0 + 10, 10}, {x0, 10}};
        for (unsigned int i = 0; i < 4; ++i) pLine->addVertexAt(i, corners[i]);
        pLine->setClosed(true);
        AcDbObjectId boundary;
        EXPECT_TRUE(AddEntToDb(pLine, boundary));
        const AcDbObjectId label = Label(x0 + 5, 5);
        // The tie is a record kept on the label that lists the boundary's id. It is written
        // straight into the drawing here, without running a parcel command, so both entities must
        // already be in the database.
        CDistParcelDimDict graph;
        graph.ids.append(boundary);
        graph.SetTo(label);
        return label;
    }
    static CString Code(AcDbObjectId label)
    {
        CString v;
        GetAttValueByTag(label, L"地块编码", v);
        return v;
    }
    std::string Said() { return hostsys::toUtf8(Transcript()); }
};

TEST_F(Renumber, TwelveLabelsInPickOrderThenTheNextCode)
{
    std::vector<AcDbObjectId> labels;
    std::vector<std::wstring> script = {L"K37_BMCP", L"<dialog set 599 A-01>", L"<dialog click 601>"};
    for (int i = 0; i < 12; ++i) {
        // x falls from 100 to 12 as i grows, so the pick order runs right to left. Numbering
        // sorted from left to right would give labels[0] the last code and fail the checks below.
        labels.push_back(Label(100.0 - 8 * i, 0));
        script.push_back(Pick(labels.back()));
    }
    // The blank line ends the picking and brings the dialog back, ready for the next click.
    script.push_back(L"");
    // The field now shows A-13: one more label gets it.
    const AcDbObjectId more = Label(300, 0);
    // No start code is set this time, so A-13 can come only from the field that the first round
    // advanced.
    script.insert(script.end(), {L"<dialog click 601>", Pick(more), L"", L"<dialog cancel>"});
    ASSERT_TRUE(Run(script)) << Said();
    EXPECT_EQ(Code(labels[0]), CString(L"A-01"));
    // The two digits hold across the carry: the start 01 plus 8 gives 09, plus 9 gives 10.
    EXPECT_EQ(Code(labels[8]), CString(L"A-09"));
    EXPECT_EQ(Code(labels[9]), CString(L"A-10"));
    EXPECT_EQ(Code(labels[11]), CString(L"A-12"));
    EXPECT_EQ(Code(more), CString(L"A-13"));
}

TEST_F(Renumber, SuffixAndSameText)
{
    const AcDbObjectId a = Label(0, 0), b = Label(20, 0);
    // Check 248 writes the field's text unchanged, so both labels become X. Check 250 then appends
    // the field to the text already there: b is picked again and turns from X into X-1, while a is
    // left out and keeps X.
    ASSERT_TRUE(
        Run({L"K37_BMCP", L"<dialog set 599 X>", L"<dialog check 248>", L"<dialog click 601>", Pick(a), Pick(b), L"",
             L"<dialog set 599 -1>", L"<dialog check 250>", L"<dialog click 601>", Pick(b), L"", L"<dialog cancel>"}))
        << Said();
    EXPECT_EQ(Code(a), CString(L"X"));
    EXPECT_EQ(Code(b), CString(L"X-1"));
}

TEST_F(Renumber, AlongALineStartingInCrossingAndEndingInParcels)
{
    // The parcels are made in the order 40, 0, 20, 100, which is not the order of crossing, so
    // codes given in creation order would fail.
    const AcDbObjectId p3 = Parcel(40), p1 = Parcel(0), p2 = Parcel(20), off = Parcel(100);
    // The line runs from x=5 to x=45. It starts inside the parcel 0 to 10 and ends inside 40 to
    // 50, cutting just one side of each, and passes right through 20 to 30. The parcel at 100 lies
    // beyond its end.
    ASSERT_TRUE(Run({L"K37_BMCP", L"<dialog set 599 A-01>", L"<dialog check 247>", L"<dialog click 600>", L"5,5",
                     L"45,5", L"", L"<dialog cancel>"}))
        << Said();
    EXPECT_EQ(Code(p1), CString(L"A-01"));
    EXPECT_EQ(Code(p2), CString(L"A-02"));
    EXPECT_EQ(Code(p3), CString(L"A-03"));
    EXPECT_EQ(Code(off), CString()) << "a parcel the line does not touch";
}

}  // namespace
