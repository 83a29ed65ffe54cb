// Editing a grid on an outline: a hole cut out of it (K37_WGWK), cells merged (K37_WGHB, K37_HBH, K37_HBL),
// and the queries of a cell's corners (K37_WGCX) and a corner's cells (K37_JDCX).
#include <cmath>
#include <cwchar>
#include <memory>

#include "base/block/BlockAttributes.h"
#include "base/block/BlockRefs.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "base/select/Selection.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "db/AcDbRegion.h"
#include "ed/acedads.h"
#include "soilcalc/commands/Commands.h"
#include "soilcalc/core/RingGeometry.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/PolygonGrid.h"
#include "soilcalc/regions/Regions.h"

namespace {

// An erased entity cannot be opened this way, so a stored id that outlived its entity counts as
// gone.
bool Exists(AcDbObjectId id)
{
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenAcDbEntity(pEnt, id, AcDb::kForRead) != Acad::eOk) return false;
    pEnt->close();
    return true;
}

// The corner blocks listed by the cell polylines, each once.
void CornersOf(const AcDbObjectIdArray& cells, AcDbObjectIdArray& corners)
{
    for (int i = 0; i < cells.length(); ++i) {
        AcDbObjectIdArray ids;
        CTfwgDict().GetFrom(cells[i], ids);
        for (int k = 0; k < ids.length(); ++k)
            if (!corners.contains(ids[k])) corners.append(ids[k]);
    }
}

// Returns 0 and leaves the value alone when the block lacks the tag. Text that is present but not
// numeric still returns 1, with the value 0.
int CellNumber(AcDbObjectId label, const wchar_t* tag, int& value)
{
    CString text;
    if (!GetAttValueByTag(label, tag, text)) return 0;
    value = static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
    return 1;
}

AcDbObjectIdArray LabelBlocks()
{
    AcDbObjectIdArray labels;
    SelectOnLayer(_T("INSERT"), EarthworkLayer(_T("土方标注")), labels);
    return labels;
}

// Adds to the list without clearing it; labels lacking the tag are left out.
void CollectCellsBy(const AcDbObjectIdArray& labels, const wchar_t* tag, int number, AcDbObjectIdArray& ids)
{
    for (int i = 0; i < labels.length(); ++i) {
        int value = 0;
        if (CellNumber(labels[i], tag, value) && value == number) ids.append(labels[i]);
    }
}

// The two picks of the merging commands: distinct label blocks with readable row and column numbers.
bool PickTwoCells(const ACHAR* secondPrompt, AcDbObjectId& first, AcDbObjectId& second, int rows[2], int columns[2])
{
    const CString labelLayer = EarthworkLayer(_T("土方标注"));
    if (SelectEnt(first, _T("\n选择网格1:"), _T("INSERT"), labelLayer) != RTNORM) return false;
    dist_ent_highlight(first);
    const int rc = SelectEnt(second, secondPrompt, _T("INSERT"), labelLayer);
    // Switched off before the result is tested, so that a cancelled second pick leaves no
    // highlight behind.
    dist_ent_unhighlight(first);
    if (rc != RTNORM) return false;
    if (first == second) {
        acutPrintf(_T("\n请选择相邻的网格"));
        return false;
    }
    if (!CellNumber(first, L"行号", rows[0]) || !CellNumber(first, L"列号", columns[0]) ||
        !CellNumber(second, L"行号", rows[1]) || !CellNumber(second, L"列号", columns[1])) {
        acutPrintf(_T("\n选择错误"));
        return false;
    }
    return true;
}

// The union of the cells' regions; false when it is not one region.
bool UniteCells(const AcDbObjectIdArray& cells, std::unique_ptr<AcDbRegion>& result)
{
    for (int i = 0; i < cells.length(); ++i) {
        AcDbRegion* pRegion = nullptr;
        // The first region becomes the running union and the later ones are merged into it. The
        // merge takes over their geometry but not the objects, which are deleted here. On a
        // failure the caller's unique_ptr still owns the partial union.
        if (!MakeRegionOf(cells[i], pRegion)) return false;
        if (!result)
            result.reset(pRegion);
        else {
            result->booleanOper(AcDb::kBoolUnite, pRegion);
            delete pRegion;
        }
    }
    return result != nullptr;
}

}  // namespace

void CollectCellsByRow(const AcDbObjectIdArray& labels, int row, AcDbObjectIdArray& ids)
{
    CollectCellsBy(labels, L"行号", row, ids);
}

void CollectCellsByColumn(const AcDbObjectIdArray& labels, int column, AcDbObjectIdArray& ids)
{
    CollectCellsBy(labels, L"列号", column, ids);
}

// Joins the cells of two labels into one that stays with the first label; the second label is
// deleted. Returns 1 on success. The returns of 0 all come before the first deletion, so a refused
// merge leaves both cells as they were.
int MergeCells(AcDbObjectId kept, AcDbObjectId absorbed)
{
    CTfwgDict keptLinks, absorbedLinks;
    AcDbObjectIdArray cells;
    // Both calls share one array, and the second has to add to what the first put there, since the
    // union needs the cells of both labels.
    if (!keptLinks.GetFrom(kept, cells) || !absorbedLinks.GetFrom(absorbed, cells)) {
        acutPrintf(_T("\n选择错误"));
        return 0;
    }
    std::unique_ptr<AcDbRegion> united;
    // Two squares sharing a side unite into a single loop. Separate squares give two, and a union
    // around an opening also has more than one, so both are refused.
    if (!UniteCells(cells, united) || united->loops().size() != 1) {
        // Cells apart from each other would become one cell of two outlines.
        acutPrintf(_T("\n请选择相邻的网格"));
        return 0;
    }
    // The merged cell is made before the cells it replaces go, so that a union giving no polyline loses nothing.
    AcDbObjectIdArray merged;
    RegionToPolylines(united.get(), merged);
    if (merged.isEmpty()) {
        acutPrintf(_T("\n无法合并网格"));
        return 0;
    }
    AcDbObjectIdArray corners;
    // The corner lists are stored on the old cells, so they must be read before those are deleted.
    CornersOf(cells, corners);
    dist_ent_del(cells);
    // Only the list of cells is replaced; the number and angles read from the kept label are
    // written back unchanged and then passed on to the merged cell.
    keptLinks.ids = merged;
    keptLinks.SetTo(kept);
    DeleteEnt(absorbed);
    // Linking comes before the clean-up below, which judges a corner by the cells its record
    // lists.
    for (int i = 0; i < merged.length(); ++i)
        LinkCell(merged[i], corners, keptLinks.number, keptLinks.alpha, keptLinks.beta);
    // Corners that no longer stand on any cell lay inside the merged cell.
    for (int i = 0; i < corners.length(); ++i) {
        CDistParcelDimDict links;
        links.GetFrom(corners[i]);
        bool used = false;
        // The record may still name cells that were just deleted, so each id is checked; one
        // living cell is enough to keep the corner.
        for (int k = 0; k < links.ids.length() && !used; ++k) used = Exists(links.ids[k]);
        if (!used) DeleteEnt(corners[i]);
    }
    return 1;
}

void cmdMergeCells()
{
    CLayer layer(_T("土方"), _T("土方网格"), 1);
    AcDbObjectId first, second;
    int rows[2], columns[2];
    // Here the row and column numbers only prove that the labels are readable. Whether the cells
    // touch is decided by the shape of their union in MergeCells.
    if (!PickTwoCells(_T("\n选择相临网格:"), first, second, rows, columns)) return;
    acutPrintf(_T("\n"));
    MergeCells(first, second);
}

namespace {

// Merges two neighbouring rows or columns cell by cell, pairing cells by their number in the other
// direction. With rows 3 and 4 picked in that order, the cell in row 3, column 7 absorbs the one
// in row 4, column 7. The line picked first survives. A pair that cannot be united is reported by
// MergeCells and the remaining pairs still go on.
void MergeLines(bool byRow)
{
    CLayer layer(_T("土方"), _T("土方网格"), 1);
    AcDbObjectId first, second;
    int rows[2], columns[2];
    if (!PickTwoCells(_T("\n选择相临行的网格:"), first, second, rows, columns)) return;
    const int* numbers = byRow ? rows : columns;
    if (std::abs(numbers[0] - numbers[1]) != 1) {
        acutPrintf(byRow ? _T("\n必须选择相临的网络格") : _T("\n必须选择相临的网格"));
        return;
    }
    const AcDbObjectIdArray labels = LabelBlocks();
    AcDbObjectIdArray keep, absorb;
    CollectCellsBy(labels, byRow ? L"行号" : L"列号", numbers[0], keep);
    CollectCellsBy(labels, byRow ? L"行号" : L"列号", numbers[1], absorb);
    acutPrintf(_T("\n"));
    const wchar_t* across = byRow ? L"列号" : L"行号";
    for (int i = 0; i < keep.length(); ++i) {
        int a = 0;
        if (!CellNumber(keep[i], across, a)) continue;
        for (int k = 0; k < absorb.length(); ++k) {
            int b = 0;
            if (!absorb[k].isNull() && CellNumber(absorb[k], across, b) && a == b) {
                MergeCells(keep[i], absorb[k]);
                // A merged label no longer exists, so its entry is cleared and later rounds of the
                // loop skip it.
                absorb[k] = AcDbObjectId::kNull;
            }
        }
    }
}

}  // namespace

void cmdMergeRows() { MergeLines(true); }

void cmdMergeColumns() { MergeLines(false); }

// Cuts a closed outline out of the grid. A cell crossed by the outline is replaced by what remains
// of it, a cell inside is deleted with its corners, and the others are kept. The label's list of
// cells is then rewritten to match. The corner block and the hole's region are obtained first, so
// failing to get either ends the command with the grid untouched.
void cmdCutHole()
{
    const AcDbObjectId cornerBlock = ImportGridBlock(L"jdbg");
    if (cornerBlock.isNull()) return;
    const AcDbObjectId hole = PickClosedOutline();
    if (hole.isNull()) return;
    AcDbRegion* pHole = nullptr;
    if (!MakeRegionOf(hole, pHole)) return;
    std::unique_ptr<AcDbRegion> holeRegion(pHole);
    AcGePoint3dArray ring;
    AcGeDoubleArray ringBulges;
    GetEntVertPntsAndBlgs(hole, ring, ringBulges);
    CLayer layer(_T("土方"), _T("土方网格"), 1);
    const CString cornerLayer = EarthworkLayer(_T("角点标高"));
    const AcDbObjectIdArray labels = LabelBlocks();
    // At least 1, so that the meter has a valid range when there are no labels.
    acedSetStatusBarProgressMeter(_T("正在处理...."), 0, std::max(labels.length(), 1));
    for (int i = 0; i < labels.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i);
        CTfwgDict label;
        AcDbObjectIdArray cells;
        if (!label.GetFrom(labels[i], cells)) continue;
        AcDbObjectIdArray kept;
        for (int c = 0; c < cells.length(); ++c) {
            AcGePoint3dArray vertices;
            AcGeDoubleArray bulges;
            GetEntVertPntsAndBlgs(cells[c], vertices, bulges);
            bool crosses = false;
            for (int k = 0; k + 1 < vertices.length() && !crosses; ++k)
                crosses = SegmentCrossesRing(vertices[k], vertices[k + 1], ring, ringBulges) != 0;
            AcDbObjectIdArray corners;
            CTfwgDict cell;
            cell.GetFrom(cells[c], corners);
            if (crosses) {
                AcDbRegion* pCell = nullptr;
                if (!MakeRegionOf(cells[c], pCell)) {
                    // A cell from which no region can be made stays in the grid uncut.
                    kept.append(cells[c]);
                    continue;
                }
                std::unique_ptr<AcDbRegion> cellRegion(pCell);
                // The subtraction uses up its operand, and the hole is needed again for the next
                // cell, so each cell gets a copy.
                AcDbRegion* pCopy = CopyRegion(*holeRegion);
                cellRegion->booleanOper(AcDb::kBoolSubtract, pCopy);
                delete pCopy;
                // From here the cell lives on only through its pieces. If the subtraction leaves
                // none, nothing is added to the kept list for it.
                DeleteEnt(cells[c]);
                AcDbObjectIdArray pieces;
                RegionToPolylines(cellRegion.get(), pieces);
                CStringArray tags, values;
                tags.Add(_T("区域编号"));
                CString number;
                number.Format(_T("%d"), label.number);
                values.Add(number);
                for (int p = 0; p < pieces.length(); ++p) {
                    CTfwgDict piece;
                    piece.number = label.number;
                    piece.alpha = label.alpha;
                    piece.beta = label.beta;
                    piece.SetTo(pieces[p]);
                    AcGePoint3dArray pieceVertices;
                    AcGeDoubleArray pieceBulges;
                    GetEntVertPntsAndBlgs(pieces[p], pieceVertices, pieceBulges);
                    for (int k = 0; k < pieceVertices.length(); ++k) {
                        int at = 0;
                        // A vertex that already has a corner block reuses it. New blocks join the
                        // same list, so a vertex shared by two pieces gets one block and not two.
                        if (FindBlockAtPoint(corners, pieceVertices[k], at)) continue;
                        AcDbObjectId id;
                        InsertBlkRefByRcd(cornerBlock, id, pieceVertices[k], g_gridLabelScale, label.alpha, tags,
                                          values);
                        if (id.isNull()) continue;
                        ChangeEntLayer(id, cornerLayer);
                        corners.append(id);
                    }
                    // Runs after the vertex loop, so the list already contains the blocks just
                    // inserted for this piece.
                    LinkCell(pieces[p], corners, label.number, label.alpha, label.beta);
                    kept.append(pieces[p]);
                }
            } else if (!vertices.isEmpty() &&
                       PointInRing(vertices[0], vertices[0] + AcGeVector3d(1, 2.1, 0), ring, ringBulges)) {
                // No side crosses the outline here, so the position of one vertex decides for the
                // whole cell. The test direction (1, 2.1) is slanted and does not run along
                // horizontal or vertical sides.
                dist_ent_del(corners);
                DeleteEnt(cells[c]);
            } else {
                kept.append(cells[c]);
            }
        }
        // A label with no cells left would describe nothing, so it goes with them.
        if (kept.isEmpty()) {
            DeleteEnt(labels[i]);
            continue;
        }
        label.ids = kept;
        label.SetTo(labels[i]);
    }
    acedRestoreStatusBar();
}

namespace {

// Repeats until a pick fails or is cancelled. Each answer stays highlighted while the next pick is
// awaited, then gives way to the new one.
void Query(const ACHAR* prompt, bool cell)
{
    AcDbObjectIdArray highlighted;
    for (;;) {
        AcDbObjectId picked;
        if (SelectEnt(picked, prompt, _T("INSERT"), _T("")) != RTNORM) break;
        // The old highlight is removed while the list still holds its ids; emptying the list first
        // would leave those entities lit.
        dist_ent_unhighlight(highlighted);
        highlighted.setLogicalLength(0);
        if (cell) {
            AcDbObjectIdArray cells;
            // Goes in two steps: the picked label lists its cells, and each cell lists its
            // corners.
            CTfwgDict().GetFrom(picked, cells);
            for (int i = 0; i < cells.length(); ++i) {
                AcDbObjectIdArray corners;
                CTfwgDict().GetFrom(cells[i], corners);
                // Prints one less than the length of the stored list: five ids are reported as 4.
                acutPrintf(_T("\n共有%d个角点:"), corners.length() - 1);
                highlighted.append(cells[i]);
                highlighted.append(corners);
            }
        } else {
            // A corner block's record lists the entities linked to it; these are counted and
            // highlighted.
            CDistParcelDimDict links;
            links.GetFrom(picked);
            acutPrintf(_T("\n共有%d条边:"), links.ids.length());
            highlighted.append(links.ids);
        }
        dist_ent_highlight(highlighted);
    }
    // Clears the answer of the last successful pick, which the loop leaves highlighted when it
    // ends.
    dist_ent_unhighlight(highlighted);
}

}  // namespace

void cmdQueryCell() { Query(_T("\n选择网个:"), true); }

void cmdQueryCorner() { Query(_T("\n选择网格角点:"), false); }
