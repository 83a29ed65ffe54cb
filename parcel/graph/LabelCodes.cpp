/*
 * Writes codes into label blocks and sorts labels by where a line meets their boundaries.
 * Numbering follows the order of the list passed to RunCodeMode, and OrderLabelsAlongLine can
 * build such a list. In number mode WriteCode also follows the records that link a label to its
 * sheet copy, master and statistics row, so the linked blocks get the same code. The other modes
 * change just the label itself.
 */
#include "parcel/graph/LabelCodes.h"

#include <algorithm>
#include <vector>

#include "base/block/BlockAttributes.h"
#include "base/curve/PtInRegion.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbExtents.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "parcel/core/CodeNumbering.h"
#include "parcel/core/ParcelLayers.h"
#include "parcel/graph/ParcelSelect.h"

namespace {

CString SubSheetLayer()
{
    LayerParam param;
    return GetLayerParam(_T("分图图则"), _T("分图图则"), param) ? param.layerName : CString(_T("分图图则"));
}

CString LayerOf(AcDbObjectId id)
{
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenObject(pEnt, id, AcDb::kForRead) != Acad::eOk) return CString();
    // The string from layer() belongs to the caller, so it is copied before acutDelString frees
    // it.
    ACHAR* name = pEnt->layer();
    const CString layer = name;
    acutDelString(name);
    pEnt->close();
    return layer;
}

void SetOne(AcDbObjectId id, const CString& tag, const CString& value)
{
    // Lets callers pass a missing link straight in, as WriteCode does with the null id that
    // StatisticsRow gives for a label without a row.
    if (id.isNull()) return;
    CStringArray tags, values;
    tags.Add(tag);
    values.Add(value);
    MendAttDef(id, tags, values);
}

AcDbObjectId StatisticsRow(AcDbObjectId label)
{
    CDistParcelDimtjbDict row;
    return row.GetFrom(label) ? row.id1 : AcDbObjectId::kNull;
}

// The code into the label, and into its sheet copy and statistics row, or, for a sheet copy, into its
// master label and the master's row.
void WriteCode(AcDbObjectId label, const CString& code, const CString& subSheetLayer)
{
    const CString& tag = g_Optbook.parcelCodeField;
    SetOne(label, tag, code);
    // The layer alone tells a sheet copy from a master label.
    if (LayerOf(label) != subSheetLayer) {
        CDistParcelDimFtDict copy;
        if (copy.GetFrom(label)) SetOne(copy.id1, tag, code);
        SetOne(StatisticsRow(label), tag, code);
        return;
    }
    CDistParcelDimZtDict master;
    // A sheet copy without a master record has already got its own code and nothing else is
    // written.
    if (!master.GetFrom(label)) return;
    SetOne(master.id1, tag, code);
    SetOne(StatisticsRow(master.id1), tag, code);
}

// Compares x and y only; extents that merely touch count as overlapping.
bool Overlap(const AcDbExtents& a, const AcDbExtents& b)
{
    return a.minPoint().x <= b.maxPoint().x && b.minPoint().x <= a.maxPoint().x && a.minPoint().y <= b.maxPoint().y &&
           b.minPoint().y <= a.maxPoint().y;
}

}  // namespace

CString RunCodeMode(const AcDbObjectIdArray& labels, int mode, const CString& tag, const CString& first)
{
    // Stays 0 during the writes and becomes 1 at the end, whatever it was before. A return added
    // in between would leave it at 0.
    g_Optbook.reactorsEnabled = 0;
    const CString subSheet = SubSheetLayer();
    CString next = first;
    if (mode == kCodeNumber) {
        const CodeSequence sequence = SplitFirstCode(first);
        int k = sequence.start;
        // Writes to the parcel code field from the settings and ignores tag. The number moves on
        // for each label, whether or not the write succeeds.
        for (int i = 0; i < labels.length(); ++i) WriteCode(labels[i], CodeOf(sequence, k++), subSheet);
        // The code after the last one used: "A-09" over three labels writes A-09, A-10 and A-11
        // and answers A-12. The other modes answer first unchanged.
        next = CodeOf(sequence, k);
    } else {
        for (int i = 0; i < labels.length(); ++i) {
            CString old;
            GetAttValueByTag(labels[i], tag, old);
            // With first "X" and old text "01", the prefix mode gives "X01". Any mode other than
            // same, prefix or number appends and gives "01X".
            SetOne(labels[i], tag, mode == kCodeSame ? first : mode == kCodePrefix ? first + old : old + first);
        }
    }
    g_Optbook.reactorsEnabled = 1;
    CAD_FlushAcadGraphicsQueue();
    return next;
}

void OrderLabelsAlongLine(AcDbObjectId lineId, AcDbObjectIdArray& labels)
{
    AcDbPolyline* pLine = nullptr;
    if (acdbOpenObject(pLine, lineId, AcDb::kForRead) != Acad::eOk) return;
    AcGePoint3d start, end;
    double length = 0.0;
    pLine->getStartPoint(start);
    pLine->getEndPoint(end);
    // On an open line the distance at the end point is the whole length, which places the parcel
    // holding that end last.
    pLine->getDistAtPoint(end, length);
    AcDbExtents lineExtents;
    pLine->getGeomExtents(lineExtents);
    AcDbObjectIdArray all;
    AllOnLayer(_T("INSERT"), ParcelLayerName(parcellayer::kLabel), all);
    std::vector<std::pair<double, AcDbObjectId>> found;
    for (int i = 0; i < all.length(); ++i) {
        CDistParcelDimDict graph;
        // The first linked id is taken as the boundary; a label without one, or whose boundary
        // does not open as a polyline, is left out.
        if (!graph.GetFrom(all[i]) || graph.ids.isEmpty()) continue;
        AcDbPolyline* pBoundary = nullptr;
        if (acdbOpenObject(pBoundary, graph.ids[0], AcDb::kForRead) != Acad::eOk) continue;
        // Distances along the line are never negative, so -1 marks a boundary the line does not
        // meet.
        double position = -1.0;
        // The start is tested before the end, so a parcel holding both gets position 0.
        if (PtInEntityTest(start, pBoundary) > 0) {
            position = 0.0;
        } else if (PtInEntityTest(end, pBoundary) > 0) {
            position = length;
        } else {
            AcDbExtents extents;
            pBoundary->getGeomExtents(extents);
            AcGePoint3dArray crossings;
            // Comparing extents first saves the costlier intersection for boundaries away from the
            // line.
            if (Overlap(extents, lineExtents)) pLine->intersectWith(pBoundary, AcDb::kOnBothOperands, crossings);
            double sum = 0.0;
            for (int k = 0; k < crossings.length(); ++k) {
                double d = 0.0;
                pLine->getDistAtPoint(crossings[k], d);
                sum += d;
            }
            // The mean of the crossings stands for the parcel: entered at 10 and left at 30, it
            // sits at 20. Without crossings the division is skipped and position stays -1.
            if (crossings.length()) position = sum / crossings.length();
        }
        // Each path that opened the boundary comes through here; an early continue added above
        // would leave it open.
        pBoundary->close();
        if (position >= 0) found.emplace_back(position, all[i]);
    }
    pLine->close();
    // Stable, so labels at equal positions keep the order in which AllOnLayer listed them.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Appends behind whatever labels already holds; the list is not cleared first.
    for (const auto& f : found) labels.append(f.second);
}
