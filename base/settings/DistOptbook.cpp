/*
 * Defines the shared settings object, gives it its built-in defaults and answers look-ups on
 * parcel attributes. The constructor sets the general defaults and leaves the per-drawing ones to
 * InitXtcs, which can restore them later without touching the rest. The look-ups scan linearly and
 * compare names and tags exactly.
 */
#include "base/settings/DistOptbook.h"

CDistOptbook g_Optbook;

CDistOptbook::CDistOptbook()
    : reactorsEnabled(1), mixedUseColorMode(0), indicatorStyle(_T("指标样式1")), landUseCode(_T("R")),
      parcelTextHeight(3.0), solidFill(1), patternFill(0), hatchByLandUse(1), hatchMatchMode(2),
      hatchAttribute(_T("用地面积")), ownCommandActive(0), elevDecimals(2), elevTextHeight(3.0), elevUseZ(0),
      pointTolerance(0.01), movedRoads(0, 8), movedBays(0, 8), landUseField(_T("用地性质")),
      parcelCodeField(_T("地块编码")), landAreaField(_T("用地面积")), mixedUseField(_T("兼容用地性质")),
      floorAreaField(_T("建筑面积")), areaRatioField(_T("用地面积构成比")), reservedSwitch(1)
{
    InitXtcs();
}

CDistOptbook::~CDistOptbook() = default;

void CDistOptbook::InitOld() {}

// Also run by ReadXtcs before it loads a drawing, so a value missing here would carry over from
// the drawing read before.
void CDistOptbook::InitXtcs()
{
    textHeight = _T("3.0");
    drawScale = _T("1");
    dimDecimals = 2;
    unitConversion = 0;
    legendFromDrawing = 1;
    withLocationMap = 1;
    scaleText = 1;
    scaleLineWidth = 1;
    textLayers.Empty();
    lineWidthLayers.Empty();
}

// Compares with the current contents of the field members, so the answer follows any renaming of
// those fields.
int CDistOptbook::IsCommonParcelAtt(CString name)
{
    for (const CString* field : {&landUseField, &parcelCodeField, &landAreaField, &mixedUseField, &floorAreaField})
        if (name == *field) return 1;
    return 0;
}

int CDistOptbook::getAttributeAlliName(CString& name, CString& aliasName)
{
    for (int i = 0; i < parcelAttributes.GetSize(); ++i) {
        if (parcelAttributes[i].name == name) {
            aliasName = parcelAttributes[i].name;
            return 1;
        }
    }
    return 0;
}

// The first entry with the tag wins, so a later duplicate is never reached.
int CDistOptbook::getAttributeTag(CString& tag, CString& name, int& flag)
{
    for (int i = 0; i < parcelAttributes.GetSize(); ++i) {
        const CParcelAttribute& entry = parcelAttributes[i];
        if (entry.tag == tag) {
            name = entry.name;
            flag = entry.flag;
            return 1;
        }
    }
    return 0;
}
