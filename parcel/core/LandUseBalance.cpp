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
    std::vector<CString> order;  // classes in the order first met
    double total = 0.0;
    for (const LandUseArea& a : areas) {
        CString code = a.code;
        code.Trim();
        if (code.IsEmpty()) continue;
        const double area = _tstof(a.area);
        for (int length : {2, 1}) {
            if (code.GetLength() < length) continue;
            const CString cls = code.Left(length);
            if (!sums.count(cls)) order.push_back(cls);
            sums[cls] += area;
        }
        if (CountsInTotal(code)) total += area;
    }
    for (const CString& cls : order) {
        tags.Add(_T("G_M") + cls);
        values.Add(Fixed2(sums[cls]));
        tags.Add(_T("G_R") + cls);
        values.Add(total > 0 ? Fixed2(sums[cls] / total * 100.0) : CString(_T("0.00")));
    }
    tags.Add(_T("G_MZ"));
    values.Add(Fixed2(total));
    tags.Add(_T("G_RZ"));
    values.Add(_T("100.00"));
}
