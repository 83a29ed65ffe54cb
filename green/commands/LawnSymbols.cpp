// K37_DZCP: lawn symbols of the greening elements placed one after another, all of the first one's shape
// and angle, with ORTHOMODE off while they are placed.
#include "base/layer/LayerParam.h"
#include "base/util/HostWrappers.h"
#include "db/AdsCodes.h"
#include "ed/AcTransactionManager.h"
#include "ed/acedads.h"
#include "green/commands/BlockPlacement.h"
#include "green/commands/Commands.h"
#include "green/plan/LibraryBlocks.h"
#include "green/core/GreenLayers.h"

namespace {

// Sets ORTHOMODE for its scope and puts the old value back at the end.
class OrthoModeScope {
public:
    explicit OrthoModeScope(int value)
    {
        m_had = acedGetVar(_T("ORTHOMODE"), &m_old) == RTNORM;
        resbuf set{};
        set.restype = RTSHORT;
        set.resval.rint = static_cast<short>(value);
        acedSetVar(_T("ORTHOMODE"), &set);
    }
    ~OrthoModeScope()
    {
        if (m_had) acedSetVar(_T("ORTHOMODE"), &m_old);
    }
    OrthoModeScope(const OrthoModeScope&) = delete;
    OrthoModeScope& operator=(const OrthoModeScope&) = delete;

private:
    resbuf m_old{};
    bool m_had = false;
};

}  // namespace

void cmdLawnSymbols()
{
    CLayer layer(greenlayers::kGroup, greenlayers::kLawn, 1);
    CString root;
    GetSoftPath(root);
    AcDbObjectId block;
    if (!ImportLibraryBlock(root + _T("Sys\\Customer\\图库中心\\绿化元素.dwg"), _T("草坪"), block)) return;
    ads_point at;
    if (acedGetPoint(nullptr, _T("\n指定草皮位置:"), at) != RTNORM) return;
    const AcGePoint3d start(at[X], at[Y], at[Z]);
    OrthoModeScope ortho(0);
    BlockPlacementJig first(block, start);
    first.run();
    actrTransactionManager->flushGraphics();
    while (true) {
        BlockPlacementJig next(block, start);
        next.rotation = first.rotation;
        next.xScale = first.xScale;
        next.yScale = first.yScale;
        next.shapeDone = next.angleDone = 1;
        next.run();
        if (next.result.isNull()) break;
        actrTransactionManager->flushGraphics();
    }
}
