#pragma once
// A road's cross-section (board type and the eleven band widths) read into and written from the record the
// road drawing dialog hands over.
#include "streetnet/core/RoadBoardParam.h"

class Zph_Road;

void ReadRoadBoardParam(const Zph_Road& road, CRoadBoardParam& param);
// The board type first, then the widths: carriageways, slow lanes, median, separators, sidewalks, red lines.
void WriteRoadBoardParam(Zph_Road& road, const CRoadBoardParam& param);
