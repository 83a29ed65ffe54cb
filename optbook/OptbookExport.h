#pragma once
// What optbook exports to the plug-ins that link against it; the module is built with hidden visibility,
// so everything not marked stays inside.
#define OPTBOOK_EXPORT __attribute__((visibility("default")))

// The drawing's label decimals: 3, or the value stored in the working drawing. Bound by its plain name.
extern "C" OPTBOOK_EXPORT void GetBzWs(int& decimals);
