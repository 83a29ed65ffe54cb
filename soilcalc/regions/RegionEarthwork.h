#pragma once
// The cut and fill of a whole region, cell by cell, with the results written onto the cell label blocks;
// and the lookups over corner and section elevation blocks.
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"

class CProgressCtrl;

// Fill (≥ 0) and cut (≤ 0) totals of the region with every design elevation raised by the offset; each
// cell label block gets CTfwgDict2 and its "填方"/"挖方" attributes. The region's earlier zero lines go
// first. Without a progress control the status-bar meter shows the progress.
void CalcRegionEarthwork(AcDbObjectId region, double offset, CProgressCtrl* progress, double& fill, double& cut);
// Corner elevation blocks on (土方, 角点标高) whose "区域编号" is the number (a block without it counts −1).
void CollectRegionCornerBlocks(int number, AcDbObjectIdArray& ids);
// Minimum and maximum of "自然高程" and "设计高程" over the blocks, and their values in block order; 0 for
// no blocks.
int GetbgdMinAndMaxHeight(const AcDbObjectIdArray& blocks, double& naturalMin, double& naturalMax, double& designMin,
                          double& designMax, AcGeDoubleArray& naturals, AcGeDoubleArray& designs);
