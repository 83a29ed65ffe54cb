#pragma once
// Marks the terrain model's exported names. The terrain library is compiled with hidden visibility
// and linked into both base and tinforge, which therefore export the same names from the same code.
#define DTM_EXPORT __attribute__((visibility("default")))
