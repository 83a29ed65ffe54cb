#pragma once
// A script run by cadhost over the installation tree with vertical and the plug-ins it needs loaded.
#include <string>

#include "testsupport/CadhostRunner.h"
#include "testsupport/DxfEntities.h"

namespace verticaltest {

inline const char* const kLoad = "base,symbolchooser,drawinglib,optbook,streetnet,vertical";

// cadhost's output, standard error included; options follow the script on the command line.
inline std::string RunScript(const std::string& script, int& status, const std::string& options = "")
{
    const suite::CadhostResult result = suite::Cadhost().Load(kLoad).Script(script).Options(options).Run();
    status = result.status;
    return result.out;
}

}  // namespace verticaltest
