#pragma once
// The cross-section a road drawing run gives its new roads: the board type and every band width.
struct CRoadBoardParam {
    int nBoardType = 0;
    double dRightHxWidth = 1.0;
    double dLeftHxWidth = 1.0;
    double dMidGreenWidth = 2.0;
    double dRightGreenWidth = 2.0;
    double dLeftGreenWidth = 2.0;
    double dRightRxdWidth = 2.0;
    double dLeftRxdWidth = 2.0;
    double dRightFJdcWidth = 6.0;
    double dLeftFJdcWidth = 6.0;
    double dRightJdcWidth = 6.0;
    double dLeftJdcWidth = 6.0;
};
