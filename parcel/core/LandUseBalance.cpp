/*
 * Adds up areas by code, rolls them up towards the one-letter classes and writes the results as
 * parallel lists. Tags and values are appended in pairs, so an index means the same item in both.
 */
#include "parcel/core/LandUseBalance.h"

#include <map>

#include "sys/Crt.h"

namespace {

bool CountsInTotal(const CString& code) { return !code.IsEmpty() && CString(L"RCMWTSUGDE").Find(code[0]) >= 0; }

CString Fixed2(double value)
{
    CString text;
    text.Format(_T("%0.2f"), value);
    return text;
}

}  // namespace

void BalanceTable(const std::vector<LandUseArea>& areas, CStringArray& tags, CStringArray& values)
{
    std::map<CString, double> sums;
    double total = 0.0;
    for (const LandUseArea& a : areas) {
        CString code = a.code;
        code.Trim();
        if (code.IsEmpty()) continue;
        const double area = _tstof(a.area);
        // Taken from the raw areas, before the roll-up, so that no area counts again at each
        // level.
        if (CountsInTotal(code)) total += area;
        sums[code] += area;
    }
    // Small classes into their medium class, then medium classes into their major class; longer codes
    // take part in neither.
    for (int length : {3, 2}) {
        // Collected apart so that the loop does not change the map it walks. Length 3 goes first:
        // R21 = 10, R22 = 5 and R2 = 1 make R2 = 16, and that 16 then goes into R.
        std::map<CString, double> shorter;
        for (const auto& [code, sum] : sums)
            if (code.GetLength() == length) shorter[code.Left(length - 1)] += sum;
        for (const auto& [code, sum] : shorter) sums[code] += sum;
    }
    for (const auto& [code, sum] : sums) {
        if (code.GetLength() > 2) continue;
        tags.Add(_T("G_M") + code);
        values.Add(Fixed2(sum));
        tags.Add(_T("G_R") + code);
        values.Add(total > 0 ? Fixed2(sum / total * 100.0) : CString(_T("0.00")));
    }
    tags.Add(_T("G_MZ"));
    values.Add(Fixed2(total));
    tags.Add(_T("G_RZ"));
    values.Add(_T("100.00"));
}
