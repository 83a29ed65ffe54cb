#pragma once
// The layer-standard pairs every planting object is drawn on: a group and a key of Sys\LayerConfig.ini.
#include "sys/WinTypes.h"

namespace greenlayers {

const ACHAR* const kGroup = _T("绿化");
const ACHAR* const kLibraryGroup = _T("图库中心");

const ACHAR* const kLawn = _T("草坪");
const ACHAR* const kHedge = _T("绿篱");
const ACHAR* const kForest = _T("树林");
const ACHAR* const kShrub = _T("灌木");
const ACHAR* const kBamboo = _T("竹");
const ACHAR* const kFlower = _T("花");
const ACHAR* const kPond = _T("随手池塘");
const ACHAR* const kRevetment = _T("水面泊岸");
const ACHAR* const kLeisurePath = _T("游憩小路");
const ACHAR* const kGravelPath = _T("碎石路");
const ACHAR* const kSteppingPath = _T("汀步路");
const ACHAR* const kSteppedPath = _T("台阶路");
const ACHAR* const kSpeciesTable = _T("树种统计表");
const ACHAR* const kAreaTable = _T("面积统计表");
const ACHAR* const kTreeLabel = _T("树木标注");
const ACHAR* const kTreeShadow = _T("树木阴影");
// In kLibraryGroup: the plan trees (tree block references).
const ACHAR* const kPlanTree = _T("平面树");

}  // namespace greenlayers
