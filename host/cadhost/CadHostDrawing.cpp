#include "cadhost/CadHostDrawing.h"

#include "ed/HostScript.h"
#include "ed/acedads.h"
#include "sys/Utf8.h"

namespace cadhost {

namespace {

bool unavailable(const std::string& what, const std::string& file) {
    if (file.empty()) return true;
    acutPrintf(L"\n%ls \"%ls\": 此版本尚不能处理图形文件。", hostsys::fromUtf8(what).c_str(),
               hostsys::fromUtf8(file).c_str());
    return false;
}

}  // namespace

bool openDrawing(const std::string& file) { return unavailable("--open", file); }

bool writeOutputs(const Options& o) {
    bool ok = unavailable("--save", o.save);
    ok = unavailable("--dxf", o.dxf) && ok;
    ok = unavailable("--svg", o.svg) && ok;
    return unavailable("--png", o.png) && ok;
}

}  // namespace cadhost
