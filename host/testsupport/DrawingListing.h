#pragma once
// A drawing as the filed state of every object it holds, for tests that compare two states of one drawing
// (an edit and its undo): each live object by handle, with its class and the items its dwgOutFields writes.
#include <string>
#include <vector>

class AcDbDatabase;

namespace suite {

// One line per object that opens (erased and unappended ones are left out), in handle order.
std::vector<std::string> FiledListing(AcDbDatabase* db);
// The first line where two listings differ ("" when they are equal), for failure messages.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b);

}  // namespace suite
