#pragma once
// cadhost runs of green for the tests: the plug-ins they load through the shared runner, and the shared
// DXF readers.
#include "testsupport/CadhostRunner.h"
#include "testsupport/DxfEntities.h"
#include "testsupport/SuiteTest.h"

namespace greentest {

constexpr const char* kLoad = "base,symbolchooser,drawinglib,green";

}  // namespace greentest
