/*
 * Describes each road cross-section as a table of bands and converts between three forms of its
 * widths: edit texts, one-line templates and the fields of a CRoadBoardParam. Text i always
 * belongs to band i of the board type, so the table order drives every conversion. Templates are
 * built and split as text, while the record is reached through the member pointers held in the
 * table.
 */
#include "streetnet/ui/BoardSections.h"

#include "base/string/StringUtils.h"
#include "sys/Crt.h"

namespace {

using P = CRoadBoardParam;

const BoardBand kLeftWalk = {204, L"左人行道宽：", L"左人行道", L"2.0", &P::dLeftRxdWidth, nullptr, BandSide::Left};
const BoardBand kRightWalk = {205, L"右人行道宽：", L"右人行道", L"2.0", &P::dRightRxdWidth, nullptr, BandSide::Right};
const BoardBand kLeftRed = {201, L"左红线宽  ：", L"左绿化带", L"0.0", &P::dLeftHxWidth, nullptr, BandSide::Left};
const BoardBand kRightRed = {203, L"右红线宽  ：", L"右绿化带", L"0.0", &P::dRightHxWidth, nullptr, BandSide::Right};
const BoardBand kLeftSlow = {216, L"左慢车道宽：", L"左慢车道", L"6.0", &P::dLeftFJdcWidth, nullptr, BandSide::Left};
const BoardBand kLeftBelt = {211, L"左分隔带宽：", L"左隔离带", L"2.0", &P::dLeftGreenWidth, nullptr, BandSide::Left};
const BoardBand kRightBelt = {210,     L"右分隔带宽：", L"右隔离带", L"2.0", &P::dRightGreenWidth,
                              nullptr, BandSide::Right};
const BoardBand kRightSlow = {213, L"右慢车道宽：", L"右慢车道", L"6.0", &P::dRightFJdcWidth, nullptr, BandSide::Right};

// Bands run from left to right across the road, with the two red lines moved to the end. The
// template functions find the red lines by position alone, so a new band has to go before them.
// The lists hold 5, 7, 9 and 11 bands.
const std::vector<BoardBand> kBands[kBoardTypes] = {
    {kLeftWalk,
     {202, L"车行道宽  ：", L"中间车道", L"6.0", &P::dLeftJdcWidth, &P::dRightJdcWidth, BandSide::Middle},
     kRightWalk,
     kLeftRed,
     {203, L"右红线宽：", L"右绿化带", L"0.0", &P::dRightHxWidth, nullptr, BandSide::Right}},
    {kLeftWalk,
     {206, L"左车行道宽：", L"左车道", L"6.0", &P::dLeftJdcWidth, nullptr, BandSide::Left},
     {208, L"中分隔带宽：", L"中间隔离带", L"2.0", &P::dMidGreenWidth, nullptr, BandSide::Middle},
     {207, L"右车行道宽：", L"右车道", L"6.0", &P::dRightJdcWidth, nullptr, BandSide::Right},
     kRightWalk,
     kLeftRed,
     kRightRed},
    {kLeftWalk,
     kLeftSlow,
     kLeftBelt,
     {202, L"快车道宽  ：", L"中间车道", L"9.0", &P::dLeftJdcWidth, &P::dRightJdcWidth, BandSide::Middle},
     kRightBelt,
     kRightSlow,
     kRightWalk,
     kLeftRed,
     kRightRed},
    {kLeftWalk,
     kLeftSlow,
     kLeftBelt,
     {212, L"左快车道宽：", L"左快车道", L"6.0", &P::dLeftJdcWidth, nullptr, BandSide::Left},
     {208, L"中分隔带宽：", L"中隔离带", L"2.0", &P::dMidGreenWidth, nullptr, BandSide::Middle},
     {214, L"右快车道宽：", L"右快车道", L"6.0", &P::dRightJdcWidth, nullptr, BandSide::Right},
     kRightBelt,
     kRightSlow,
     kRightWalk,
     kLeftRed,
     kRightRed},
};

CString Fixed1(double value)
{
    CString text;
    text.Format(L"%0.1f", value);
    return text;
}

}  // namespace

// An index outside 0 to 3 falls back to the first list, so callers always get a valid reference to
// static data.
const std::vector<BoardBand>& BoardBands(int boardType)
{
    return kBands[boardType < 0 || boardType >= kBoardTypes ? 0 : boardType];
}

void DefaultBandTexts(int boardType, CStringArray& texts)
{
    texts.RemoveAll();
    for (const BoardBand& band : BoardBands(boardType)) texts.Add(band.defaultText);
}

double BoardTemplateTotal(const CStringArray& texts)
{
    double total = 0.0;
    // The bound i + 2 leaves out the two red lines: the first type's defaults 2.0, 6.0, 2.0, 0.0,
    // 0.0 give 10.0. With fewer than three texts the total stays 0.
    for (int i = 0; i + 2 < texts.GetSize(); ++i) total += _ttof(texts[i]);
    return total;
}

// The first type's defaults become "10.0=2.0+6.0+2.0(0.0+0.0)". SplitBoardTemplate takes this form
// apart again, so the two must change together.
CString BoardTemplateText(const CStringArray& texts)
{
    CString text = Fixed1(BoardTemplateTotal(texts)) + L"=";
    const int n = int(texts.GetSize());
    for (int i = 0; i + 2 < n; ++i) text += (i ? L"+" : L"") + texts[i];
    if (n >= 2) text += L"(" + texts[n - 2] + L"+" + texts[n - 1] + L")";
    return text;
}

int BoardTemplateInsertIndex(const CStringArray& items, double total)
{
    for (int i = 0; i < items.GetSize(); ++i) {
        const int equals = items[i].Find(L'=');
        // The strict comparison puts a new template after those of equal total: 20 among 10, 20,
        // 30 goes to index 2. The result keeps the items sorted only if they already were.
        if (_ttof(equals < 0 ? items[i] : items[i].Left(equals)) > total) return i;
    }
    return int(items.GetSize());
}

bool SplitBoardTemplate(CString text, int boardType, CStringArray& texts)
{
    const int equals = text.Find(L'=');
    if (equals >= 0) text = text.Mid(equals + 1);
    // The opening parenthesis stands where a plus would join the bands, so it turns into one and
    // the closing one vanishes: "2.0(0.0+0.0)" becomes "2.0+0.0+0.0".
    text.Replace(L"(", L"+");
    text.Replace(L")", L"");
    CStringArray pieces;
    JxString(text, L"+", pieces);
    if (pieces.GetSize() != INT_PTR(BoardBands(boardType).size())) return false;
    texts.Copy(pieces);
    return true;
}

void BandTextsFromParam(const CRoadBoardParam& param, int boardType, CStringArray& texts)
{
    texts.RemoveAll();
    for (const BoardBand& band : BoardBands(boardType))
        texts.Add(Fixed1(param.*band.field + (band.otherHalf ? param.*band.otherHalf : 0.0)));
}

void ParamFromBandTexts(const CStringArray& texts, int boardType, CRoadBoardParam& param)
{
    const std::vector<BoardBand>& bands = BoardBands(boardType);
    // Stops at the shorter of the two lists, so bands without a text keep their value in the
    // record.
    for (size_t i = 0; i < bands.size() && INT_PTR(i) < texts.GetSize(); ++i) {
        const double value = _ttof(texts[INT_PTR(i)]);
        if (bands[i].otherHalf) {
            // A total of "9.0" stores 4.5 in both halves, and BandTextsFromParam adds them up to
            // "9.0" again.
            param.*bands[i].field = param.*bands[i].otherHalf = value * 0.5;
        } else {
            param.*bands[i].field = value;
        }
    }
}
