#include "cadhost/CadHostOptions.h"

#include <cstring>

namespace cadhost {

namespace {

std::vector<std::string> splitList(const std::string& list) {
    std::vector<std::string> items;
    std::string item;
    for (char ch : list + ",") {
        if (ch == ',') {
            if (!item.empty()) items.push_back(item);
            item.clear();
        } else {
            item += ch;
        }
    }
    return items;
}

}  // namespace

const char* usage() {
    return "usage: cadhost [--root DIR] [--load base,optbook,...] [--open FILE] [--script FILE]\n"
           "               [--save FILE] [--dxf FILE] [--svg FILE] [--png FILE] [--interactive]\n";
}

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
    struct Valued {
        const char* flag;
        std::string* target;
    };
    std::string load;
    const Valued valued[] = {{"--root", &o.root}, {"--load", &load},   {"--open", &o.open},
                             {"--script", &o.script}, {"--save", &o.save}, {"--dxf", &o.dxf},
                             {"--svg", &o.svg},   {"--png", &o.png}};
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) {
            o.help = true;
            continue;
        }
        if (!std::strcmp(arg, "--interactive") || !std::strcmp(arg, "-i")) {
            o.interactive = true;
            continue;
        }
        bool known = false;
        for (const Valued& v : valued) {
            if (std::strcmp(arg, v.flag) != 0) continue;
            if (i + 1 >= argc) {
                error = std::string(v.flag) + " needs a value";
                return false;
            }
            *v.target = argv[++i];
            known = true;
        }
        if (!known) {
            error = std::string("unknown argument \"") + arg + "\"";
            return false;
        }
    }
    o.load = splitList(load);
    return true;
}

}  // namespace cadhost
