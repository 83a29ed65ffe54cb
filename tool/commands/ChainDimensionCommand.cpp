/*
 * Measures a row of points with one jig and turns the result into separate host dimensions. The
 * command fetches the dimension style, adds object snaps, asks for two points and starts the jig
 * from them in world coordinates. The VODimension the jig leaves is only a carrier: it is exploded
 * and erased, and its parts enter the drawing one by one.
 */
#include "tool/commands/ChainDimensionCommand.h"

#include "base/block/BlockFiles.h"
#include "base/entity/EntityOps.h"
#include "base/guard/Guards.h"
#include "base/layer/LayerParam.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimensions.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "ed/acedDisplay.h"
#include "ed/acedads.h"
#include "sys/Crt.h"
#include "sys/FileApi.h"
#include "tool/commands/DimensionOps.h"
#include "tool/core/TableLookup.h"
#include "tool/entities/DimChainJig.h"
#include "tool/entities/VODimension.h"

namespace {

int& RememberedPrecision()
{
    // Returned by reference, so an answer to S and the jig's final precision both carry over to
    // the next run.
    static int precision = 2;
    return precision;
}

void AskPrecision(int& precision)
{
    int answer = precision;
    if (acedGetInt(hostsys::crtFormat(L"\n输入精度<%d>", precision).c_str(), &answer) == RTNORM) precision = answer;
}

AcGePoint3d ToWorld(AcGePoint3d p)
{
    // The point is flattened in the user coordinate system before the conversion. The last
    // argument, false, marks it as a point and not a displacement, so the origin of that system
    // counts too.
    p.z = 0.0;
    const ads_point in = {p.x, p.y, 0.0};
    ads_point out;
    acdbUcs2Wcs(in, out, false);
    return AcGePoint3d(out[0], out[1], out[2]);
}

}  // namespace

void cmdChainDimension()
{
    CLayer layer(L"标注", L"尺寸标注", 1);
    const double textSize = _ttof(g_Optbook.drawScale) * _ttof(g_Optbook.textHeight);
    CString root;
    GetSoftPath(root);
    const CString path = root + L"Sys\\customer\\标注\\标注样式.dwg";
    if (!PathFileExists(path)) {
        acutPrintf(L"\n没有找到标注样式");
        return;
    }
    AcDbObjectId block;
    // The style is looked up only after this insertion, because the style drawing brings its
    // dimension styles along.
    dist_blk_insertFromdwg(path, L"标注样式", block);
    if (block.isNull()) return;
    const AcDbObjectId style = FindRecordId<AcDbDimStyleTable>(L"_ZPH_ARCH");
    int& precision = RememberedPrecision();
    if (g_Optbook.unitConversion == 2) precision = 0;

    int osmode = 0;
    CAD_GetVarInt(L"OSMODE", osmode);
    // Bit 16384 of OSMODE switches running snaps off. Removing it and adding endpoint (1) and
    // intersection (32) turns 16388 into 4, then 5, then 37.
    if (osmode > 16383) osmode -= 16384;
    if (!(osmode & 1)) osmode += 1;
    if (!(osmode & 32)) osmode += 32;
    CDistOsMode snap(osmode);

    ads_point first;
    ads_point reference;
    bool haveReference = false;
    while (true) {
        // Keywords hold for the next input call only, so they are set again in each pass. S and R
        // lead back to this prompt, a point leaves the loop, and Enter or cancel ends the command.
        acedInitGet(0, L"R S");
        const int rc = acedGetPoint(haveReference ? reference : nullptr, L"\n指定第一点[参考点(R)/精度(S)]:", first);
        if (rc == RTNORM) break;
        if (rc != RTKWORD) return;
        ACHAR keyword[32] = {0};
        acedGetInput(keyword);
        if (CString(keyword) == L"S") {
            AskPrecision(precision);
            continue;
        }
        if (acedGetPoint(nullptr, L"\n指定参考点:", reference) != RTNORM) return;
        reference[2] = 0.0;
        haveReference = true;
    }
    // The factor is 2/7: a drawing scale of 100 with text height 3.5 gives a textSize of 350 and a
    // scale of 100.
    const double scale = 1.0 * textSize * 0.2857142857142857;
    ads_point second;
    if (acedGetPoint(first, L"\n指定第二点", second) != RTNORM) return;
    AcGePoint3d p1(first[0], first[1], 0.0), p2(second[0], second[1], 0.0);
    // Taken while both points are still in user coordinates, since ToWorld converts it later in
    // the jig call.
    const AcGePoint3d middle = p1 + (p2 - p1) / 2.0;
    p1 = ToWorld(p1);
    p2 = ToWorld(p2);
    const AcGeVector3d direction = (p2 - p1).normal();

    AcDbObjectId chain;
    {
        AsdkDimChainJig jig(p1, p2, ToWorld(middle), precision, scale, direction, 1, g_Optbook.unitConversion, style);
        jig.doIt();
        precision = jig.m_precision;
        // Precision and result id are copied out before the jig goes at the end of this block; a
        // null id means there is no chain to break up.
        chain = jig.m_resultId;
    }
    if (chain.isNull()) return;
    VODimension* pChain = nullptr;
    if (acdbOpenObject(pChain, chain, AcDb::kForWrite) != Acad::eOk) return;
    AcDbVoidPtrArray parts;
    // Explode hands new objects to the caller, so they survive the erasing of the chain and can be
    // added to the drawing below.
    pChain->explode(parts);
    pChain->erase();
    pChain->close();
    for (void* part : parts) {
        AcDbObjectId id;
        if (AddEntToDb(static_cast<AcDbEntity*>(part), id) != 1) continue;
        // In the drawing now, the dimension gets the block that other readers draw.
        AcDbDimension* pDim = nullptr;
        if (acdbOpenObject(pDim, id, AcDb::kForWrite) == Acad::eOk) CloseEdited(pDim);
    }
}
