/*
 * Sums cut and fill over the grid cells of a region and writes each computed cell's share onto its
 * label block. The calculation takes the region's number from its record, finds the label blocks
 * by that number, splits them into pieces and adds the volumes of the pieces up to cell and region
 * totals. The two lookups at the end stand apart from it and read block attributes.
 */
#include "soilcalc/regions/RegionEarthwork.h"

#include <algorithm>
#include <cwchar>

#include "base/block/BlockAttributes.h"
#include "ed/acedads.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/CellEarthwork.h"
#include "soilcalc/regions/Regions.h"
#include "win/AfxCtrls.h"

namespace {

// Shows progress for as long as it lives: the destructor resets the control or gives the status
// bar back, whichever way the calculation ends. The control is borrowed and must outlive this
// object.
class Progress {
public:
    Progress(CProgressCtrl* control, int count) : m_control(control)
    {
        if (m_control) {
            m_control->SetRange32(0, count);
            m_control->SetStep(1);
        } else {
            acedSetStatusBarProgressMeter(_T("\n正在进行土方计算..."), 0, std::max(count, 1));
        }
    }
    ~Progress()
    {
        if (m_control)
            m_control->SetPos(0);
        else
            acedRestoreStatusBar();
    }
    void At(int index)
    {
        if (m_control)
            m_control->SetPos(index);
        else
            acedSetStatusBarProgressMeterPos(index);
    }

private:
    CProgressCtrl* m_control;
};

void WriteCellResult(AcDbObjectId block, int number, double fill, double cut)
{
    // The record keeps the volumes unrounded, while the attributes show two decimals: 12.3456 is
    // stored as it is and displayed as 12.35.
    CTfwgDict2 result;
    result.number = number;
    result.cut = cut;
    result.fill = fill;
    result.SetTo(block);
    CStringArray tags, values;
    tags.Add(_T("填方"));
    tags.Add(_T("挖方"));
    CString text;
    text.Format(_T("%0.2f"), fill);
    values.Add(text);
    text.Format(_T("%0.2f"), cut);
    values.Add(text);
    MendAttDef(block, tags, values);
}

}  // namespace

void CalcRegionEarthwork(AcDbObjectId region, double offset, CProgressCtrl* progress, double& fill, double& cut)
{
    fill = 0;
    cut = 0;
    if (region.isNull()) return;
    EraseLinesOnLayer(EarthworkLayer(_T("土方零线")), region);
    AcDbObjectIdArray scarpIds, stepIds;
    SelectOnLayer(_T("LWPOLYLINE"), EarthworkLayer(_T("陡坎边界")), scarpIds);
    SelectOnLayer(_T("LWPOLYLINE"), EarthworkLayer(_T("台阶边界")), stepIds);
    // Both boundary sets are built once and shared by the cells of the loop.
    const BoundarySet scarps(scarpIds), steps(stepIds);
    CTfqy record;
    if (!record.GetFrom(region)) return;
    AcDbObjectIdArray cells;
    SelectRegionCellBlocks(record.number, cells);
    Progress meter(progress, cells.length());
    for (int i = 0; i < cells.length(); ++i) {
        meter.At(i);
        AcArray<TFWG> pieces;
        // A cell that cannot be built adds nothing to the totals and gets no result written.
        if (!BuildLabelCells(cells[i], pieces, scarps, steps)) continue;
        double cellFill = 0, cellCut = 0;
        for (int p = 0; p < pieces.length(); ++p) {
            TFWG& piece = pieces[p];
            // The offset is added to this run's piece list, before the volumes are computed; with
            // offset 0.5 a design height of 10 counts as 10.5.
            for (int k = 0; k < piece.design.length(); ++k) piece.design[k] += offset;
            const int n = piece.vertices.length();
            // Elevations belong to vertices by index, so a piece with lists of unequal length is
            // passed over.
            if (piece.natural.length() != n || piece.design.length() != n) continue;
            double f = 0, c = 0;
            CalcCellEarthwork(piece, f, c);
            cellFill += f;
            cellCut += c;
        }
        fill += cellFill;
        cut += cellCut;
        WriteCellResult(cells[i], record.number, cellFill, cellCut);
    }
}

void CollectRegionCornerBlocks(int number, AcDbObjectIdArray& ids)
{
    AcDbObjectIdArray blocks;
    SelectOnLayer(_T("INSERT"), EarthworkLayer(_T("角点标高")), blocks);
    for (int i = 0; i < blocks.length(); ++i) {
        CString value = _T("-1");
        GetAttValueByTag(blocks[i], _T("区域编号"), value);
        // wcstol reads leading digits and yields 0 for text without a number, so an empty
        // attribute matches region 0.
        if (static_cast<int>(std::wcstol(value.GetString(), nullptr, 10)) == number) ids.append(blocks[i]);
    }
}

int GetbgdMinAndMaxHeight(const AcDbObjectIdArray& blocks, double& naturalMin, double& naturalMax, double& designMin,
                          double& designMax, AcGeDoubleArray& naturals, AcGeDoubleArray& designs)
{
    CStringArray tags;
    tags.Add(_T("自然高程"));
    tags.Add(_T("设计高程"));
    for (int i = 0; i < blocks.length(); ++i) {
        CStringArray values;
        GetAttValuesByTags(blocks[i], tags, values);
        // A missing value counts as 0 and takes part in the minimum and maximum.
        const double n = values.GetSize() > 0 ? TextToNumber(values[0]) : 0;
        const double d = values.GetSize() > 1 ? TextToNumber(values[1]) : 0;
        // The first block sets the four limits, so their incoming values do not matter; with no
        // blocks they stay unchanged.
        if (i == 0) {
            naturalMin = naturalMax = n;
            designMin = designMax = d;
        }
        naturalMin = std::min(naturalMin, n), naturalMax = std::max(naturalMax, n);
        designMin = std::min(designMin, d), designMax = std::max(designMax, d);
        naturals.append(n);
        designs.append(d);
    }
    return blocks.isEmpty() ? 0 : 1;
}
