#pragma once
// One run of cadhost: root, plug-ins, drawing, script, outputs, in that order.
#include <string>

#include "cadhost/CadHostOptions.h"

namespace cadhost {

class Session {
public:
    Session(const Options& options, const char* argv0);
    ~Session();
    int run();

private:
    bool setUpRoot();
    bool loadPlugins();
    bool runScriptFile();
    void runInteractive();
    void report(const std::wstring& text);

    Options m_options;
    std::string m_argv0;
    bool m_ok = true;
};

}  // namespace cadhost
