#pragma once
// What building exports to the modules that link against it (the walkway entity class).
#define BUILDING_EXPORT __attribute__((visibility("default")))
