/*
 * Writes earthwork records to entities in a drawing and reads them back into fresh objects, so
 * that writer and reader are held to one stored layout. SetTo puts a record on its carrier, and
 * GetFrom answers 1 when it finds a chain that fits and 0 when it doesn't. Between the two, Chain
 * lists the stored group codes, which shows a changed layout even where writer and reader changed
 * together. One carrier can hold several records, and some share a name, so the last test checks
 * that readers refuse a chain of another layout and leave the caller's values alone.
 */
#include <gtest/gtest.h>

#include "base/entity/EntityOps.h"
#include "base/record/RecordChain.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSimpleEntities.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/test/SoilcalcSession.h"

namespace {

class EarthworkRecords : public SoilcalcSession {};

AcDbObjectId AddPoint(double x, double y)
{
    AcDbPoint* pPoint = new AcDbPoint(AcGePoint3d(x, y, 0));
    pPoint->setDatabaseDefaults();
    AcDbObjectId id;
    // ASSERT_EQ can't stand in a function that returns a value, so after a failure here the test
    // runs on with whatever id holds. The point is handed over to AddEntToDb and is not touched
    // again.
    EXPECT_EQ(AddEntToDb(pPoint, id), 1);
    return id;
}

// The record's whole chain as "group:value" items after the head.
std::string Chain(CVoData& record, AcDbObjectId id, bool xdata = false)
{
    // The flag must match the store the record's SetTo writes to. If the fetch gives a null chain,
    // the loop never runs and the result is an empty string.
    record::ChainHolder chain(xdata ? record::FetchXData(record, id) : record::FetchXDict(record, id));
    std::string out;
    int n = 0;
    // Items 0 and 1 are the head, so the listing starts at item 2, the record's first own field.
    for (const resbuf* rb = chain.get(); rb; rb = rb->rbnext, ++n)
        if (n >= 2) out += std::to_string(rb->restype) + " ";
    return out;
}

}  // namespace

TEST_F(EarthworkRecords, FixedLayoutsWriteAndReadTheSameFields)
{
    AcDbObjectId outline = AddRectangle(0, 0, 10, 10);
    CTfqy region;
    region.number = 3;
    region.fillTotal = 12.5;
    region.cutTotal = 7.25;
    region.alpha = 0.5;
    region.beta = 1.5;
    region.spacingH = 10;
    region.spacingV = 15;
    region.originX = 1;
    region.originY = 2;
    region.SetTo(outline);
    // One integer for the number, then eight reals: two totals, alpha and beta, two spacings and
    // two origin coordinates. This record lives in the xdata, hence the true.
    EXPECT_EQ(Chain(region, outline, true), "1070 1040 1040 1040 1040 1040 1040 1040 1040 ");
    CTfqy back;
    // A new record starts at 20, not at the 10 stored above, so a caller that ignores a failed
    // read works with a spacing nobody entered.
    EXPECT_EQ(back.spacingH, 20.0);
    ASSERT_EQ(back.GetFrom(outline), 1);
    EXPECT_EQ(back.number, 3);
    EXPECT_EQ(back.cutTotal, 7.25);
    EXPECT_EQ(back.spacingV, 15);
    EXPECT_EQ(back.originY, 2);

    CTfqyDict1 range;
    range.number = 3;
    range.spacing = 20;
    range.xMax = 95;
    range.SetTo(outline);
    CTfqyDict1 rangeBack;
    ASSERT_EQ(rangeBack.GetFrom(outline), 1);
    EXPECT_EQ(rangeBack.xMax, 95);

    CDouKanDict scarp;
    scarp.text1 = _T("a");
    scarp.text2 = _T("b");
    scarp.text3 = _T("c");
    scarp.text4 = _T("d");
    scarp.r2 = 4;
    scarp.SetTo(outline);
    EXPECT_EQ(Chain(scarp, outline), "1070 1070 1000 1000 1000 1000 1000 1000 1040 1040 1070 ");
    record::ChainHolder chain(record::FetchXDict(scarp, outline));
    // Five steps from the start reach item 5: 0 and 1 are the head, 2 and 3 integers, 4 the first
    // text. The second text stored is therefore text3, not text2, and a reader that follows the
    // numbering of the fields would mix them up.
    EXPECT_EQ(CString(chain.get()->rbnext->rbnext->rbnext->rbnext->rbnext->resval.rstring), _T("c"));
    CDouKanDict scarpBack;
    ASSERT_EQ(scarpBack.GetFrom(outline), 1);
    EXPECT_EQ(scarpBack.text3, _T("c"));
    EXPECT_EQ(scarpBack.heightsA, _T(""));
    EXPECT_EQ(scarpBack.heightsB, _T(""));
    EXPECT_EQ(scarpBack.c, 1);

    AcDbObjectId text = AddLine(0, 0, 1, 1);
    CTfTextData volume;
    volume.number = 2;
    volume.unit = 1;
    // The sign is stored with the volume and must survive the round trip.
    volume.volume = -30.5;
    volume.SetTo(text);
    CTfTextData volumeBack;
    ASSERT_EQ(volumeBack.GetFrom(text), 1);
    EXPECT_EQ(volumeBack.volume, -30.5);
    CJdTextDict label;
    label.kind = 2;
    label.value = 1.25;
    label.SetTo(text);
    CJdTextDict labelBack;
    ASSERT_EQ(labelBack.GetFrom(text), 1);
    EXPECT_EQ(labelBack.kind, 2);
    CTfTpDimTextDict allocation;
    allocation.region = outline;
    allocation.SetTo(text);
    CTfTpDimTextDict allocationBack;
    ASSERT_EQ(allocationBack.GetFrom(text), 1);
    EXPECT_EQ(allocationBack.region, outline);
}

TEST_F(EarthworkRecords, ListsAndSharedLayouts)
{
    AcDbObjectId outline = AddRectangle(0, 0, 10, 10);
    AcDbObjectId a = AddPoint(0, 0), b = AddPoint(1, 0);
    CQuYuJdDict corners;
    corners.ids.append(a);
    corners.ids.append(b);
    corners.SetTo(outline);
    // The second list goes on the same outline under its own record; the lengths 2 and 1 read back
    // below show that neither list overwrote the other.
    CTfQyDmDimDict labels;
    labels.ids.append(b);
    labels.SetTo(outline);
    CQuYuJdDict cornersBack;
    cornersBack.ids.append(outline);  // emptied by the reader
    ASSERT_EQ(cornersBack.GetFrom(outline), 1);
    ASSERT_EQ(cornersBack.ids.length(), 2);
    EXPECT_EQ(cornersBack.ids[1], b);
    CTfQyDmDimDict labelsBack;
    ASSERT_EQ(labelsBack.GetFrom(outline), 1);
    EXPECT_EQ(labelsBack.ids.length(), 1);

    CTfqyDict cells;
    cells.number = 4;
    cells.spacing = 20;
    cells.ids.append(a);
    cells.SetTo(outline);
    AcDbObjectIdArray ids;
    // Unlike the corner list above, this reader appends to the caller's array: b stays first and a
    // follows. A caller that reuses an array for another outline must empty it first, or it
    // collects the cells of both.
    ids.append(b);
    CTfqyDict cellsBack;
    ASSERT_EQ(cellsBack.GetFrom(outline, ids), 1);
    EXPECT_EQ(cellsBack.number, 4);
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[1], a);

    // A corner point without links stores only the region number.
    CTfJdDict corner;
    corner.number = 4;
    corner.SetTo(a);
    EXPECT_EQ(Chain(corner, a), "1070 ");
    CTfJdDict cornerBack;
    ASSERT_EQ(cornerBack.GetFrom(a), 1);
    EXPECT_EQ(cornerBack.ids.length(), 0);
    CTfJdDict2 type;
    type.value = kCornerCrossing;
    type.SetTo(a);
    CTfJdDict2 typeBack;
    ASSERT_EQ(typeBack.GetFrom(a), 1);
    // The bare number is checked because it is what the drawing holds; renumbering the constants
    // would change the meaning of points already stored.
    EXPECT_EQ(typeBack.value, 3);
    CTfBjXDict line;
    // The point carries two other records but never got this one, so the read answers 0.
    EXPECT_EQ(line.GetFrom(a), 0);

    CTfwgDict2 volumes;
    volumes.cut = -3;
    volumes.fill = 4;
    volumes.SetTo(b);
    double cut = 0, fill = 0;
    CTfwgDict2 volumesBack;
    // Cut comes before fill. Both are doubles, so swapped arguments would compile; the differing
    // values -3 and 4 catch that.
    ASSERT_EQ(volumesBack.GetFrom(b, cut, fill), 1);
    EXPECT_EQ(cut, -3);
    EXPECT_EQ(fill, 4);
}

TEST_F(EarthworkRecords, CellOfFiveVertices)
{
    AcDbObjectId point = AddPoint(5, 5);
    CTfwgDict1 cell;
    cell.cell.regionNumber = 2;
    cell.cell.area = 87.5;
    // The heights 9 here and 7 on the vertices are there to be lost: only x and y are stored, and
    // z reads back as 0.
    cell.cell.position = AcGePoint3d(5, 5, 9);
    for (int i = 0; i < 5; ++i) {
        cell.cell.vertices.append(AcGePoint3d(i, 2 * i, 7));
        cell.cell.natural.append(10 + i);
        cell.cell.design.append(20 + i);
    }
    cell.SetTo(point);
    EXPECT_EQ(
        Chain(cell, point), "1070 1040 1070 1040 1040 " + [] {
            std::string s;
            for (int i = 0; i < 20; ++i) s += "1040 ";
            return s;
        }());
    TFWG back;
    CTfwgDict1 reader;
    ASSERT_EQ(reader.GetFrom(point, back), 1);
    // The count stays on the reader, while the cell itself is filled into the caller's TFWG.
    EXPECT_EQ(reader.count, 5);
    EXPECT_EQ(back.regionNumber, 2);
    EXPECT_EQ(back.area, 87.5);
    EXPECT_EQ(back.position, AcGePoint3d(5, 5, 0));
    ASSERT_EQ(back.vertices.length(), 5);
    EXPECT_EQ(back.vertices[4], AcGePoint3d(4, 8, 0));
    EXPECT_EQ(back.natural[3], 13);
    EXPECT_EQ(back.design[0], 20);
}

TEST_F(EarthworkRecords, ShortAndForeignChainsReadNothing)
{
    AcDbObjectId outline = AddRectangle(0, 0, 10, 10);
    AcDbObjectId point = AddPoint(1, 1);
    // A short chain under the name of a six-field record.
    CIntDict shortOne;
    shortOne.appName = _T("土方区域1");
    shortOne.value = 5;
    shortOne.SetTo(outline);
    CTfqyDict1 range;
    // A value set beforehand shows that a refused read leaves the object as it was, with no fields
    // half filled.
    range.xMax = 42;
    EXPECT_EQ(range.GetFrom(outline), 0);
    EXPECT_EQ(range.xMax, 42);

    // The three records named "土方网格" are told apart by carrier and layout.
    CTfJdDict corner;
    corner.number = 1;
    corner.ids.append(outline);
    // The corner record holds a number and one link. Both readers below must refuse it and add
    // nothing to ids, even though the name matches.
    corner.SetTo(point);
    AcDbObjectIdArray ids;
    CTfwgDict cell;
    EXPECT_EQ(cell.GetFrom(point, ids), 0);
    CTfqyDict cells;
    EXPECT_EQ(cells.GetFrom(point, ids), 0);
    EXPECT_EQ(ids.length(), 0);
    CTfwgDict cellOnOutline;
    cellOnOutline.ids.append(point);
    cellOnOutline.SetTo(outline);
    EXPECT_EQ(cells.GetFrom(outline, ids), 0);
    CTfJdDict cornerOnOutline;
    EXPECT_EQ(cornerOnOutline.GetFrom(outline), 0);
    // Reading with the right type shows that the record is there, so the zeros above came from its
    // layout and not from its absence. The length 1 also shows that the refused reads added
    // nothing.
    ASSERT_EQ(CTfwgDict().GetFrom(outline, ids), 1);
    EXPECT_EQ(ids.length(), 1);

    // A cell whose count runs past the chain.
    CTfwgDict1 broken;
    broken.cell.vertices.append(AcGePoint3d(1, 1, 0));
    broken.SetTo(point);
    record::ChainBuilder forged(broken);
    forged.int16(1);
    forged.real(1);
    // The count claims nine vertices, which would need 36 reals, but the chain ends after the two
    // reals of the position. The reader must check the length before it fills anything, or it
    // would walk past the end of the chain.
    forged.int16(9);
    forged.real(0);
    forged.real(0);
    broken.SetXDict(point, forged.chain());
    TFWG none;
    // No real area is negative, so -1 still standing after the call proves that the cell was not
    // touched.
    none.area = -1;
    EXPECT_EQ(CTfwgDict1().GetFrom(point, none), 0);
    EXPECT_EQ(none.area, -1);
}
