/*
 * Draws schematic road cross-sections, either one for each distinct section symbol in the drawing
 * or one from the road dialog. LayoutOf turns a board type and nine band widths into abscissae,
 * and PlotRoadSection makes the profile, blocks, dimensions and title from them. The ids of
 * everything drawn are collected so that the user can drag the result into place as a whole.
 * PrepareSections must succeed first, because it supplies the blocks and the dimension style.
 * Widths travel as a plain array indexed by Band, so each place that fills one must keep that
 * order.
 */
#include "streetnet/commands/RoadSections.h"

#include <vector>

#include "base/block/BlockFiles.h"
#include "base/block/BlockRefs.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "base/string/StringUtils.h"
#include "base/util/HostWrappers.h"
#include "streetnet/commands/CommandInput.h"
#include "streetnet/commands/ModuleRoutines.h"
#include "streetnet/commands/RoadDimensions.h"
#include "db/AcDbAds.h"
#include "db/AcDbDimensions.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "streetnet/entities/RoadText.h"
#include "streetnet/entities/Zph_Road.h"
#include "sys/Crt.h"
#include "streetnet/ui/RoadDrawDlg.h"
#include "streetnet/module/StreetnetResources.h"

namespace {

// Left to right across the road. The values index the nine-element width arrays, including the one
// cmdDrawSectionFromTemplate lists by position, so a new order has to be applied there too.
enum Band { kLeftWalk, kLeftSlow, kLeftSep, kLeftLane, kMedian, kRightLane, kRightSep, kRightSlow, kRightWalk };
// Stands for a block until PlotRoadSection swaps it for the real block id.
enum Piece { kTree, kLamp, kKerbLamp };

// One section's schematic in abscissae: the profile's vertices (x, on the top line or the kerb drop below),
// the blocks standing on the top line and the band dimensions.
struct SectionLayout {
    struct Vertex {
        double x;
        bool low;
    };
    struct Block {
        Piece piece;
        double x;
        // Drawn with a negative scale factor.
        bool mirrored;
    };
    std::vector<Vertex> profile;
    std::vector<Block> blocks;
    // Start and end abscissa of each dimension, which may span more than one band.
    std::vector<std::pair<double, double>> bands;
    // Right-hand end of the section, used for the overall dimension and to centre the title.
    double last = 0.0;
};

// The layout of a board type (0 to 3); false for any other. k is the drawing length of one metre.
bool LayoutOf(int boardType, double x0, double k, const double (&w)[9], SectionLayout& s)
{
    std::vector<double> x = {x0};
    // Each call appends the right edge of one band. With x0 = 0, k = 4 and widths 3 and 7, x
    // becomes 0, 12, 40.
    auto next = [&](Band band) { x.push_back(x.back() + k * w[band]); };
    // One dimension for each band. Types 0 and 2 list theirs by hand, because their two lanes
    // share a single dimension.
    auto chain = [&s, &x]() {
        for (size_t i = 1; i < x.size(); ++i) s.bands.push_back({x[i - 1], x[i]});
    };
    // Short names for Vertex::low: T lies on the top line, L on the kerb drop below.
    const bool T = false, L = true;
    switch (boardType) {
        case 0:
            // Four bands give x[0] to x[4]. A repeated abscissa with T and L makes a vertical kerb
            // face, and x[2], where the lanes meet, is the raised crown.
            for (Band b : {kLeftWalk, kLeftLane, kRightLane, kRightWalk}) next(b);
            // x: x0, x1, crown, x2, x3
            s.profile = {{x[0], T}, {x[1], T}, {x[1], L}, {x[2], T}, {x[3], L}, {x[3], T}, {x[4], T}};
            s.blocks = {{kTree, x[0], false}, {kTree, x[4], false}, {kKerbLamp, x[1], false}, {kKerbLamp, x[3], true}};
            // The middle entry runs from x[1] to x[3], across both lanes.
            s.bands = {{x[0], x[1]}, {x[1], x[3]}, {x[3], x[4]}};
            break;
        case 1: {
            for (Band b : {kLeftWalk, kLeftLane, kMedian, kRightLane, kRightWalk}) next(b);
            // A median parts the lanes, so each has its own crown halfway across: x[1] = 12, k = 4
            // and a lane of 7 put the left one at 12 + 14 = 26.
            const double crownL = x[1] + k * w[kLeftLane] / 2, crownR = x[3] + k * w[kRightLane] / 2;
            s.profile = {{x[0], T}, {x[1], T}, {x[1], L},   {crownL, T}, {x[2], L}, {x[2], T},
                         {x[3], T}, {x[3], L}, {crownR, T}, {x[4], L},   {x[4], T}, {x[5], T}};
            s.blocks = {{kTree, x[0], false},
                        {kTree, (x[2] + x[3]) / 2, false},
                        {kTree, x[5], false},
                        {kKerbLamp, x[1], false},
                        {kKerbLamp, x[4], true}};
            chain();
            break;
        }
        case 2:
            // Eight bands without a median, so that width is ignored; x[4] is the crown between
            // the lanes.
            for (Band b : {kLeftWalk, kLeftSlow, kLeftSep, kLeftLane, kRightLane, kRightSep, kRightSlow, kRightWalk})
                next(b);
            s.profile = {{x[0], T}, {x[1], T}, {x[1], L}, {x[2], L}, {x[2], T}, {x[3], T}, {x[3], L}, {x[4], T},
                         {x[5], L}, {x[5], T}, {x[6], T}, {x[6], L}, {x[7], L}, {x[7], T}, {x[8], T}};
            s.blocks = {{kTree, x[0], false},
                        {kTree, x[1], false},
                        {kTree, x[7], false},
                        {kTree, x[8], false},
                        {kLamp, (x[2] + x[3]) / 2, true},
                        {kLamp, (x[5] + x[6]) / 2, true}};
            // Seven dimensions for eight bands, since x[3] to x[5] covers both lanes.
            s.bands = {{x[0], x[1]}, {x[1], x[2]}, {x[2], x[3]}, {x[3], x[5]},
                       {x[5], x[6]}, {x[6], x[7]}, {x[7], x[8]}};
            break;
        case 3: {
            for (Band b :
                 {kLeftWalk, kLeftSlow, kLeftSep, kLeftLane, kMedian, kRightLane, kRightSep, kRightSlow, kRightWalk})
                next(b);
            // The same halfway rule as type 1, with the lanes starting at x[3] and x[5] because
            // slow lanes and separators come first.
            const double crownL = x[3] + k * w[kLeftLane] / 2, crownR = x[5] + k * w[kRightLane] / 2;
            s.profile = {{x[0], T},   {x[1], T}, {x[1], L}, {x[2], L}, {x[2], T}, {x[3], T},   {x[3], L},
                         {crownL, T}, {x[4], L}, {x[4], T}, {x[5], T}, {x[5], L}, {crownR, T}, {x[6], L},
                         {x[6], T},   {x[7], T}, {x[7], L}, {x[8], L}, {x[8], T}, {x[9], T}};
            s.blocks = {{kTree, x[1], false},
                        {kTree, (x[4] + x[5]) / 2, false},
                        {kTree, x[8], false},
                        {kTree, x[9], false},
                        {kTree, x[0], false},
                        {kLamp, (x[2] + x[3]) / 2, true},
                        {kLamp, (x[6] + x[7]) / 2, true}};
            chain();
            break;
        }
        // Nothing has been added to the layout yet, and the caller draws nothing.
        default: return false;
    }
    s.last = x.back();
    return true;
}

AcGePoint3d WorldToUcs(const AcGePoint3d& p)
{
    resbuf wcs, ucs;
    // For acedTrans an RTSHORT code names the coordinate system: 0 is world, 1 the current user
    // system. The 0 in the call marks the input as a point, not a displacement.
    wcs.restype = ucs.restype = RTSHORT;
    wcs.resval.rint = 0;
    ucs.resval.rint = 1;
    ads_point in = {p.x, p.y, p.z}, out;
    acedTrans(in, &wcs, &ucs, 0, out);
    return AcGePoint3d(out[0], out[1], out[2]);
}

// The blocks and the dimension style of the sections: false (with its message) ends the command.
struct SectionResources {
    AcDbObjectId style, tree, lamp, kerbLamp;
};

bool PrepareSections(SectionResources& r)
{
    AcDbObjectId styleBlock;
    if (!ImportDimensionStyles(styleBlock)) return false;
    CString root;
    GetSoftPath(root);
    const CString blocks = root + L"Sys\\Customer\\道路\\横断面.dwg";
    // Pairs each block name with the field that receives its id, so one loop imports and checks
    // all three. The first one missing ends the command with its name.
    const struct {
        const wchar_t* name;
        AcDbObjectId* id;
    } wanted[] = {{L"道路树", &r.tree}, {L"路灯", &r.lamp}, {L"路灯1", &r.kerbLamp}};
    for (const auto& block : wanted) {
        InSertBlockFromDwgToCurDb(blocks, block.name, *block.id);
        if (block.id->isNull()) {
            acutPrintf(hostsys::crtFormat(L"\n没有找到\"%s\"内部块定义", block.name).c_str());
            return false;
        }
    }
    // Tested after the blocks, so a missing block is reported first.
    if (styleBlock.isNull()) return false;
    r.style = DimStyleId(L"_ZPH_ARCH");
    return true;
}

// The section symbol texts of the drawing, in selection order.
AcDbObjectIdArray SectionSymbolTexts()
{
    AcDbObjectIdArray ids;
    LayerParam param;
    GetLayerParam(L"道路", L"断面符号", param);
    // Matches TEXT entities on the layer configured for section symbols; group code 8 is the layer
    // name, and the closing 0 ends the list.
    resbuf* filter = acutBuildList(RTDXF0, L"TEXT", 8, static_cast<const ACHAR*>(param.layerName), 0);
    ads_name ss;
    // "X" searches the whole drawing without asking the user.
    const int rc = acedSSGet(L"X", nullptr, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) return ids;
    SSToIds(ss, ids);
    acedSSFree(ss);
    return ids;
}

// The road's board type and its nine band widths in cross order; false when it does not open as a road.
bool RoadBands(AcDbObjectId roadId, int& boardType, double (&w)[9])
{
    Zph_Road* pRoad = nullptr;
    // The class descriptor is null while the class is not registered, and opening by type would
    // then not work. On false the outputs are untouched.
    if (roadId.isNull() || Zph_Road::desc() == nullptr || acdbOpenObject(pRoad, roadId, AcDb::kForRead) != Acad::eOk)
        return false;
    Adesk::UInt16 board = 0;
    pRoad->nBoardType(board);
    boardType = board;
    pRoad->dLeftRxdWidth(w[kLeftWalk]);
    pRoad->dLeftFJdcWidth(w[kLeftSlow]);
    pRoad->dLeftGreenWidth(w[kLeftSep]);
    pRoad->dLeftJdcWidth(w[kLeftLane]);
    pRoad->dMidGreenWidth(w[kMedian]);
    pRoad->dRightJdcWidth(w[kRightLane]);
    pRoad->dRightGreenWidth(w[kRightSep]);
    pRoad->dRightFJdcWidth(w[kRightSlow]);
    pRoad->dRightRxdWidth(w[kRightWalk]);
    pRoad->close();
    return true;
}

// K37_DHDM's symbol name, from the module's load to its unload (apart from K37_DMFH's).
CString& RememberedSectionName()
{
    // Returned by reference, so the command stores a new name by assigning to the call.
    static CString name = L"A";
    return name;
}

// The entities of a run dragged into place together; a drag that does not end normally erases them.
void DragSections(AcDbObjectIdArray& ids)
{
    // Both commands start their layout at an origin of zero, so the drag takes that point as its
    // handle.
    AcGePoint3d base(0, 0, 0);
    if (Draggen(L"\n指定插入位置:", ids, base) != RTNORM) dist_ent_del(ids);
}

}  // namespace

// p1 and p2 are drawing points, and metre is the drawing length of one metre, so the text shows
// the real width: a distance of 28 with metre = 4 and one decimal reads "7.0".
AcDbObjectIdArray& DrawSectionDimension(AcDbObjectIdArray& ids, AcGePoint3d p1, AcGePoint3d p2, double offset,
                                        int decimals, double size, AcDbObjectId style, double metre)
{
    const std::wstring format = L"%0." + std::to_wstring(decimals) + L"f";
    const std::wstring text = hostsys::crtFormat(format.c_str(), p1.distanceTo(p2) / metre);
    // The dimension line passes below the midpoint of the two points, by offset.
    AcGePoint3d line = p1 + (p2 - p1) / 2.0;
    line.y -= offset;
    auto* pDim = new AcDbAlignedDimension(p1, p2, line, nullptr, style);
    // A size of 3.5 gives a scale of 1.
    pDim->setDimscale(size * 2.0 / 7.0);
    pDim->setDimdec(decimals);
    pDim->setDimtdec(decimals);
    // The text is set explicitly because the measured length is in schematic units, not metres.
    pDim->setDimensionText(text.c_str());
    AcDbObjectId id;
    if (!AddEntToDb(pDim, id)) {
        delete pDim;
        return ids;
    }
    // Reopened to build the dimension's graphics now that it is in the database. If this open
    // fails, the dimension is still recorded in ids.
    if (AcDbDimension* pOpen = nullptr; acdbOpenObject(pOpen, id, AcDb::kForWrite) == Acad::eOk) {
        pOpen->recomputeDimensionBlock();
        pOpen->close();
    }
    ids.append(id);
    return ids;
}

AcGePoint3d PlotRoadSection(AcGePoint3d origin, int decimals, int boardType, AcDbObjectId style, CString name,
                            AcDbObjectId tree, AcDbObjectId lamp, AcDbObjectId kerbLamp, const double (&widths)[9],
                            AcDbObjectIdArray& ids)
{
    // All sizes derive from t. With t = 3, one metre is drawn 4 long, the kerb drop is 1.5 and the
    // next section starts 60 lower.
    const double t = _tstof(g_Optbook.drawScale) * _tstof(g_Optbook.textHeight), k = 4.0 / 3.0 * t, h = t / 2.0;
    const double top = origin.y, low = origin.y - h, z = origin.z;
    const AcGePoint3d next(origin.x, origin.y - 20.0 * t, origin.z);
    SectionLayout s;
    // An unknown board type draws nothing but still returns the lowered origin.
    if (!LayoutOf(boardType, origin.x, k, widths, s)) return next;

    auto* pProfile = new AcDbPolyline();
    for (size_t i = 0; i < s.profile.size(); ++i)
        pProfile->addVertexAt(unsigned(i), AcGePoint2d(s.profile[i].x, s.profile[i].low ? low : top));
    pProfile->setConstantWidth(0.4 * t);
    pProfile->setElevation(z);
    AcDbObjectId id;
    // Only entities that reached the database are listed, since the ids are later dragged or
    // erased together.
    if (AddEntToDb(pProfile, id))
        ids.append(id);
    else
        delete pProfile;

    const CStringArray none;
    for (const SectionLayout::Block& b : s.blocks) {
        const AcDbObjectId block = b.piece == kTree ? tree : b.piece == kLamp ? lamp : kerbLamp;
        AcDbObjectId ref;
        InsertBlkRefByRcd(block, ref, AcGePoint3d(b.x, top, z), t, 0.0, none, none);
        if (ref.isNull()) continue;
        // The block goes in at scale t and is then rescaled to -t, which flips it.
        if (b.mirrored) SetUniformBlockScale(ref, -t);
        ids.append(ref);
    }

    // Passing k as the metre turns schematic lengths back into widths. Band dimensions lie 4t
    // below the top line, the overall one 6t and the title 6.8t, so with t = 3 they are at 12, 18
    // and 20.4.
    for (const auto& [from, to] : s.bands)
        DrawSectionDimension(ids, AcGePoint3d(from, top, z), AcGePoint3d(to, top, z), 4.0 * t, decimals, t, style, k);
    DrawSectionDimension(ids, AcGePoint3d(origin.x, top, z), AcGePoint3d(s.last, top, z), 6.0 * t, decimals, t, style,
                         k);

    AcDbObjectId title;
    // A section named A is titled "A-A 道路横断面", centred between both ends.
    CreateRoadText(AcGePoint3d((origin.x + s.last) / 2.0, top - 6.8 * t, z), name + L"-" + name + L" 道路横断面", 1, 3,
                   t, title, 0.0, 1.0);
    if (!title.isNull()) ids.append(title);
    return next;
}

// Each symbol text carries a record that leads to its road, and the road supplies the board type
// and widths.
void cmdDrawSectionsAtSymbols()
{
    const AcDbObjectIdArray texts = SectionSymbolTexts();
    if (texts.isEmpty()) return;
    CLayer layer(L"道路", L"道路横断面", 1);
    SectionResources r;
    if (!PrepareSections(r)) return;
    CStringArray done;
    AcDbObjectIdArray all;
    AcGePoint3d origin(0, 0, 0);
    for (const AcDbObjectId& textId : texts) {
        CRoadDmfhDict record;
        // Texts on the layer without such a record are passed over.
        if (!record.GetFrom(textId)) continue;
        CString name;
        {
            AcDbText* pText = nullptr;
            if (acdbOpenObject(pText, textId, AcDb::kForRead) != Acad::eOk) continue;
            ACHAR* text = pText->textString();
            name = text;
            // textString returns an allocated copy that the caller must free.
            std::free(text);
            pText->close();
        }
        int at = -1;
        // Symbols with the same name give one section. The name is noted before the road is read,
        // so the first text with a record decides for that name.
        if (FindStringInArr(done, name, at)) continue;
        done.Add(name);
        int boardType = 0;
        double widths[9] = {};
        if (!RoadBands(record.id1, boardType, widths)) continue;
        // The origin is kept in user coordinates between passes, while plotting works in world
        // coordinates, hence the conversion both ways.
        const ads_point ucs = {origin.x, origin.y, origin.z};
        AcDbObjectIdArray ids;
        origin = WorldToUcs(
            PlotRoadSection(UcsToWorld(ucs), 1, boardType, r.style, name, r.tree, r.lamp, r.kerbLamp, widths, ids));
        all.append(ids);
    }
    // A single drag places all sections, stacked one below the other.
    if (!all.isEmpty()) DragSections(all);
}

void cmdDrawSectionFromTemplate()
{
    CRoadDrawDlg dialog;
    dialog.bRemember = 0;
    dialog.bAllowExtract = 1;
    {
        // The braces end the resource scope before any command-line prompt.
        StreetnetResourceScope resources;
        if (dialog.DoModal() != IDOK) return;
    }
    CLayer layer(L"道路", L"道路横断面", 1);
    SectionResources r;
    if (!PrepareSections(r)) return;
    ACHAR answer[256] = {0};
    // Enter returns RTNORM with an empty answer, which keeps the remembered name; Esc ends the
    // command before anything is plotted.
    const int rc = acedGetString(
        0, hostsys::crtFormat(L"\n输入断面符号<%s>:", static_cast<const ACHAR*>(RememberedSectionName())).c_str(),
        answer, 256);
    if (rc != RTNORM) return;
    if (answer[0] != 0) RememberedSectionName() = answer;
    // Listed by position in the order of Band.
    const double widths[9] = {dialog.dLeftRxdWidth,    dialog.dLeftFJdcWidth,  dialog.dLeftGreenWidth,
                              dialog.dLeftJdcWidth,    dialog.dMidGreenWidth,  dialog.dRightJdcWidth,
                              dialog.dRightGreenWidth, dialog.dRightFJdcWidth, dialog.dRightRxdWidth};
    const ads_point userOrigin = {0, 0, 0};
    AcDbObjectIdArray ids;
    // The returned next origin is ignored, as only one section is drawn.
    PlotRoadSection(UcsToWorld(userOrigin), 1, dialog.nBoardType, r.style, RememberedSectionName(), r.tree, r.lamp,
                    r.kerbLamp, widths, ids);
    DragSections(ids);
}
