#pragma once
// Reals as the text exchange format writes them.

namespace hostdb::dxf {

// The shortest text that reads back as the same double, exactly as std::to_chars gives it; values with few
// decimals (most coordinates, sizes and angles) are made without its general search. `out` has room for 32
// characters; answers the end of the text.
char* shortestReal(char* out, double v);

}  // namespace hostdb::dxf
