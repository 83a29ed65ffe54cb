#pragma once
// The invariants of the parcel graph over the whole drawing: every label's "地块标注" record starts with a
// closed boundary polyline on the boundary layer; each id of it names the label in its "地块边界" record
// (an island that is a parcel of its own names its own label); the boundary's "地块填充" record lists live
// hatches on the fill layer; the area attribute is the parcel's area in hectares. Empty when all hold.
#include <string>
#include <vector>

struct OracleOptions {
    bool checkAreas = true;  // merged and split labels keep their old area until it is recomputed
};

std::vector<std::string> CheckParcelGraph(const OracleOptions& options = {});
