/*
 * Splits a chainage into a whole stake and a signed remainder, then builds the text outward from
 * the remainder: padding, stake or sign in front, trailing zeros off last.
 */
#include "vertical/core/ChainageText.h"

#include <cmath>

#include "vertical/core/ElevationText.h"

void FormatChainage(CString& text, double chainage, double interval, int kilometre, int decimals, int padZeros,
                    int tailOnly, int stripZeros)
{
    const double unit = kilometre ? 1000.0 : 100.0;
    // Truncation gives both parts the chainage's sign: −250 with hundred-metre stakes is −2 and
    // −50, and the remainder's own minus joins them as -2-50.00.
    const int stake = static_cast<int>(std::trunc(chainage / unit));
    const double remainder = chainage - stake * unit;
    text = FormatElevation(remainder, decimals);
    CString stakeText;
    if (chainage >= 0)
        stakeText.Format(_T("%d+"), stake);
    else if (std::fabs(remainder) < 1e-6)
        stakeText.Format(_T("%d-"), stake);
    else
        stakeText.Format(_T("%d"), stake);
    if (padZeros && std::fabs(remainder) < 1e-5) {
        CString intervalText;
        intervalText.Format(_T("%0.2f"), interval);
        for (int i = 1; i < intervalText.Find(_T('.')); ++i) text = _T("0") + text;
    }
    if (!tailOnly || std::fabs(remainder) < 1e-6)
        text = stakeText + text;
    else if (chainage >= 0)
        text = _T("+") + text;
    // Without a point the zeros are significant: 1+00 would shrink to 1+.
    if (stripZeros && text.Find(_T('.')) >= 0) {
        text.TrimRight(_T('0'));
        if (text.Right(1) == _T(".")) text = text.Left(text.GetLength() - 1);
    }
}
