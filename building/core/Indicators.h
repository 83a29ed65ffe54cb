#pragma once
// The economic and technical indicators of a site as plain figures: the sixteen rows (label, quantity,
// unit) from the site, road and green areas and the building figures, and the recomputation of the derived
// rows from edited quantities. A ratio whose divisor is 0 shows "-".
#include <vector>

#include "sys/CString.h"

// Square metres (after the millimetre conversion); the average floors; the spare value nothing reads.
struct BuildingFigures {
    double totalFloorArea = 0, residentialFloorArea = 0, otherFloorArea = 0;
    double totalFootprint = 0, residentialFootprint = 0, otherFootprint = 0;
    double averageFloors = 0, spare = 0;
};

struct JJZBITEM {
    CString item;
    CString quantity;
    CString unit;
};

std::vector<JJZBITEM> IndicatorRows(double siteArea, double roadArea, double greenArea, const BuildingFigures& b);
// Rows 2, 5, 13 and 14 from the quantities of rows 0, 1, 4, 6 and 9 (texts read as numbers); the
// quantities are changed in place.
void UpdateIndicators(std::vector<CString>& quantities);
