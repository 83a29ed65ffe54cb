#pragma once
// The drawing view as the command functions see it: temporary vectors, redraw, the view's pixel
// grid (from VIEWCTR, VIEWSIZE and SCREENSIZE), the current UCS, the display colours, and the colour
// dialog (answered by a "<dialog color N>" or "<dialog cancel>" script input).
#include <vector>

#include "db/AcadErrorStatus.h"
#include "db/AdsCodes.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint.h"
#include "sys/Tchar.h"
#include "win/WinDef.h"

// Temporary vectors stay until the next redraw or regeneration. hl != 0 draws them highlighted.
int acedGrDraw(const ads_point from, const ads_point to, int color, int hl);
// mode 1 (or a null entity): redraw all, clearing temporary vectors; for an entity 1 draw, 2 blank,
// 3 highlight, 4 unhighlight.
int acedRedraw(const ads_name ent, int mode);
void acedUpdateDisplay();

struct HostTempVector {
    AcGePoint3d from, to;
    int color, highlight;
};
// The temporary vectors on screen now (for tests).
const std::vector<HostTempVector>& hostTemporaryVectors();

// Viewport 1 is the current drawing view; pixels run right and down from its top left corner.
int acedGetWinNum(int ptx, int pty);
bool acedCoordFromWorldToPixel(int windnum, const AcGePoint3d& pnt, POINT& pixel);
bool acedCoordFromPixelToWorld(int windnum, POINT pixel, AcGePoint3d& pnt);
bool acedCoordFromPixelToWorld(const POINT& pixel, AcGePoint3d& pnt);

// The current UCS (acedTrans of acedads.h converts with it).
Acad::ErrorStatus acedGetCurrentUCS(AcGeMatrix3d& mat);
Acad::ErrorStatus acedSetCurrentUCS(const AcGeMatrix3d& mat);
bool acdbUcs2Wcs(const ads_point p, ads_point q, bool vec);
bool acdbWcs2Ucs(const ads_point p, ads_point q, bool vec);

// Display colours; the backgrounds are 0x00BBGGRR as the platform gives them.
struct AcColorSettings {
    DWORD dwGfxModelBkColor = 0x00000000;
    DWORD dwGfxLayoutBkColor = 0x00FFFFFF;
    DWORD dwParallelBkColor = 0x00000000;
    DWORD dwModelCrossHairColor = 0x00FFFFFF;
    DWORD dwLayoutCrossHairColor = 0x00000000;
};
bool acedGetCurrentColors(AcColorSettings* pColorSettings);
// The screen's viewport into the working drawing's viewport table ("*Active": view direction and twist).
Acad::ErrorStatus acedVports2VportTableRecords();
bool acedSetCurrentColors(AcColorSettings* pColorSettings);

// The colour index table: RGB packed 0x00RRGGBB.
DWORD acedGetRGB(int color);
// Answers the chosen index; false when the dialog was cancelled (nColor unchanged).
bool acedSetColorDialog(int& nColor, bool bAllowMetaColor, int nCurLayerColor);
