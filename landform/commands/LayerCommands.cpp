// The commands that draw on a fixed layer of the natural ground, and those that do nothing.
#include "base/layer/LayerParam.h"
#include "landform/commands/Commands.h"

void cmdNothing() {}

void cmdDrawTriangleNet()
{
    CLayer layer(_T("地形"), _T("等高线三角网"), 1);
    DrawTriangleNet();
}

void cmdDrawTerrainSurface()
{
    CLayer layer(_T("地形"), _T("地表三维模型"), 1);
    DrawTerrainSurface();
}

void cmdDrawTerrainProfile()
{
    CLayer layer(_T("地形"), _T("地表剖面"), 1);
    DrawTerrainProfile();
}
