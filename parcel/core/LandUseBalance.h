#pragma once
// The land-use balance: land areas summed by code and rolled up to the medium (two-character) and major
// (one-character) classes, each with its share of the total, as the balance table's attribute values.
#include <vector>

#include "sys/AfxColl.h"
#include "sys/CString.h"

struct LandUseArea {
    CString code;
    CString area;  // the label's text; a text that is no number counts 0
};

// Tags "G_M"/"G_R" + code for every one- and two-character code after the roll-up (three characters into
// two, two into one; longer codes take no part), "G_MZ" and "G_RZ". The total counts every code beginning
// with a major-class letter R C M W T S U G D E; shares are "0.00" when it is 0.
void BalanceTable(const std::vector<LandUseArea>& areas, CStringArray& tags, CStringArray& values);
