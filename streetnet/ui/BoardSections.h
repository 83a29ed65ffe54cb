#pragma once
// The bands of the four cross-section pages of the road drawing dialog (one to four boards) and the
// cross-section templates built from them: "total=band+band+...(left red line+right red line)". The page
// keeps every band as the text the user typed; numbers are read only when the record is filled.
#include <vector>

#include "streetnet/core/RoadBoardParam.h"
#include "sys/AfxColl.h"
#include "sys/CString.h"

// Which side of the road a band lies on (its label is drawn blue on the left, magenta on the right).
enum class BandSide { Left, Middle, Right };

struct BoardBand {
    int editId;
    const wchar_t* label;
    const wchar_t* storeKey;
    const wchar_t* defaultText;
    double CRoadBoardParam::*field;
    // The second half of a band entered as one total width (null for a plain band).
    double CRoadBoardParam::*otherHalf;
    BandSide side;
};

constexpr int kBoardTypes = 4;

// The bands of a board type (0-3) in their template order; the two red lines are the last two.
const std::vector<BoardBand>& BoardBands(int boardType);

// The texts of the board type's bands as first shown.
void DefaultBandTexts(int boardType, CStringArray& texts);

// The total of a template: the sum of every band but the red lines, read as numbers.
double BoardTemplateTotal(const CStringArray& texts);
// "%0.1f" of the total, "=", the bands joined by "+" with the red lines in parentheses, texts as typed.
CString BoardTemplateText(const CStringArray& texts);
// The place of a new template among the items: before the first whose total (its text before "=") is greater
// than the total, else at the end.
int BoardTemplateInsertIndex(const CStringArray& items, double total);
// The band texts of a template; false (pieces left alone) when it does not have the board type's band count.
bool SplitBoardTemplate(CString text, int boardType, CStringArray& texts);

// The record's values of the board type's bands as "%0.1f" texts (a band entered as one total shows the sum
// of its two halves), and the texts read back into the record (a total is split into two equal halves). The
// fields of other bands are left alone.
void BandTextsFromParam(const CRoadBoardParam& param, int boardType, CStringArray& texts);
void ParamFromBandTexts(const CStringArray& texts, int boardType, CRoadBoardParam& param);
