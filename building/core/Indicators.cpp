/*
 * Produces the rows of a site's indicator table and recalculates four of them after their inputs
 * are edited. The two routines share the row positions, so moving a row in one means changing the
 * indexes in the other. The first works from square metres, the second reads back the hectares
 * shown.
 */
#include "building/core/Indicators.h"

#include "sys/Crt.h"

namespace {

CString Format(const wchar_t* format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}

CString Ratio(double value, double divisor)
{
    return divisor == 0 ? CString(_T("-")) : Format(_T("%0.2f"), value / divisor);
}

CString Whole(double value)
{
    CString text;
    // The cast truncates: 1000 square metres of housing give 8.33 households, shown as 8, and
    // 29.17 residents, shown as 29.
    text.Format(_T("%d"), static_cast<int>(value));
    return text;
}

}  // namespace

std::vector<JJZBITEM> IndicatorRows(double a, double r, double g, const BuildingFigures& b)
{
    // 120 square metres of residential floor area make a household of 3.5 residents.
    const double households = b.residentialFloorArea / 120, residents = households * 3.5;
    const double hectares = a / 10000;
    return {
        {_T("总用地面积"), Format(_T("%0.2f"), hectares), _T("ha")},
        {_T(" 1.规划净用地面积"), Format(_T("%0.2f"), hectares), _T("ha")},
        {_T(" 2.道路用地面积"), Format(_T("%0.2f"), r / 10000), _T("ha")},
        {_T("居住户数"), Whole(households), _T("户(套)")},
        {_T("居住人数"), Whole(residents), _T("人")},
        {_T("人口毛密度"), Ratio(residents, hectares), _T("人/ha")},
        {_T("总建筑面积"), Format(_T("%0.1f"), b.totalFloorArea), _T("平米")},
        {_T(" 1.住宅"), Format(_T("%0.1f"), b.residentialFloorArea), _T("平米")},
        {_T(" 2.公建"), Format(_T("%0.1f"), b.otherFloorArea), _T("平米")},
        {_T("总基底面积"), Format(_T("%0.1f"), b.totalFootprint), _T("平米")},
        {_T(" 1.住宅"), Format(_T("%0.1f"), b.residentialFootprint), _T("平米")},
        {_T(" 2.公建"), Format(_T("%0.1f"), b.otherFootprint), _T("平米")},
        {_T("住宅平均层"), Format(_T("%0.1f"), b.averageFloors), _T("层")},
        {_T("容积率"), Ratio(b.totalFloorArea, a), _T("")},
        {_T("建筑密度"), Ratio(b.totalFootprint * 100, a), _T("%")},
        {_T("绿地率"), Ratio(g * 100, a), _T("%")},
    };
}

void UpdateIndicators(std::vector<CString>& q)
{
    // A shorter list is left untouched, which keeps the fixed indexes below in range.
    if (q.size() < 16) return;
    auto n = [&](int row) { return _ttof(q[row]); };
    q[2] = Format(_T("%0.2f"), n(0) - n(1));
    q[5] = Ratio(n(4), n(1));
    q[13] = Ratio(n(6), n(1) * 10000);
    // Row 1 is in hectares, so 10000 for square metres over 100 for percent leaves 100: 2500 on 1
    // ha gives 25.
    q[14] = Ratio(n(9), n(1) * 100);
}
