/*
 * Copies the cross-section field by field between an open road and a plain record through the
 * road's accessors. The two functions mirror each other, so a field added to one belongs in the
 * other too. The road has to be open for write before WriteRoadBoardParam is called.
 */
#include "streetnet/entities/RoadBoardSection.h"

#include "streetnet/entities/Zph_Road.h"

void ReadRoadBoardParam(const Zph_Road& road, CRoadBoardParam& param)
{
    // The getter takes a UInt16 reference, so the value passes through a local of exactly that
    // type.
    Adesk::UInt16 boardType = 0;
    road.nBoardType(boardType);
    param.nBoardType = boardType;
    road.dLeftJdcWidth(param.dLeftJdcWidth);
    road.dRightJdcWidth(param.dRightJdcWidth);
    road.dLeftFJdcWidth(param.dLeftFJdcWidth);
    road.dRightFJdcWidth(param.dRightFJdcWidth);
    road.dMidGreenWidth(param.dMidGreenWidth);
    road.dLeftGreenWidth(param.dLeftGreenWidth);
    road.dRightGreenWidth(param.dRightGreenWidth);
    road.dLeftRxdWidth(param.dLeftRxdWidth);
    road.dRightRxdWidth(param.dRightRxdWidth);
    road.dLeftHxWidth(param.dLeftHxWidth);
    road.dRightHxWidth(param.dRightHxWidth);
}

void WriteRoadBoardParam(Zph_Road& road, const CRoadBoardParam& param)
{
    road.setNBoardType(Adesk::UInt16(param.nBoardType));
    road.setDLeftJdcWidth(param.dLeftJdcWidth);
    road.setDRightJdcWidth(param.dRightJdcWidth);
    road.setDLeftFJdcWidth(param.dLeftFJdcWidth);
    road.setDRightFJdcWidth(param.dRightFJdcWidth);
    road.setDMidGreenWidth(param.dMidGreenWidth);
    road.setDLeftGreenWidth(param.dLeftGreenWidth);
    road.setDRightGreenWidth(param.dRightGreenWidth);
    road.setDLeftRxdWidth(param.dLeftRxdWidth);
    road.setDRightRxdWidth(param.dRightRxdWidth);
    road.setDLeftHxWidth(param.dLeftHxWidth);
    road.setDRightHxWidth(param.dRightHxWidth);
}
