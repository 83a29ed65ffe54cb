#pragma once
// One run of cadhost: root, plug-ins, drawing, script, outputs, in that order.
#include <string>

#include "cadhost/CadHostOptions.h"

namespace cadhost {

class Session {
public:
    Session(const Options& options, const char* argv0);
    ~Session();
    // The exit status (ExitStatus); pipedScript: standard input is the script.
    int run(bool pipedScript = false);

private:
    bool setUpRoot();
    bool loadPlugins();
    bool readScript(bool piped, std::string& bytes);
    bool runScript(bool piped);
    int finish(int status);
    bool wantsOutputs() const;
    void runInteractive();
    void report(const std::wstring& text);

    Options m_options;
    std::string m_argv0;
};

}  // namespace cadhost
