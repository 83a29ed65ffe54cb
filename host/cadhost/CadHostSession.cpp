/*
 * Carries one cadhost run from start to exit status: the installation root, the plug-ins, the
 * drawing, the script, an optional terminal session and the output files, in that order. run
 * drives the stages and finish closes the run with its status. Script lines and terminal input
 * both go through the hostscript queue, whose output sink and workbooks handler are global; the
 * constructor installs them and the destructor takes them away, so only one Session should exist
 * at a time.
 */
#include "cadhost/CadHostSession.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "cadhost/CadHostDrawing.h"
#include "ed/hostonly/HostScript.h"
#include "ed/acrx.h"
#include "ed/hostonly/Modules.h"
#include "office/ComError.h"
#include "office/Excel.h"
#include "sys/Encoding.h"
#include "sys/Module.h"
#include "sys/Utf8.h"
#include "win/hostonly/DialogText.h"

namespace fs = std::filesystem;

namespace cadhost {

Session::Session(const Options& options, const char* argv0) : m_options(options), m_argv0(argv0 ? argv0 : "")
{
    // Converted to UTF-8 and flushed with every text, so that prompts appear at once even when
    // stdout is a pipe.
    hostscript::setOutputSink([](const std::wstring& text) {
        std::string bytes = hostsys::toUtf8(text);
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        std::fflush(stdout);
    });
    // "<workbooks save>": what a user does before another program reads the workbooks an export left open.
    hostscript::setWorkbooksHandler([](const std::wstring& action, std::wstring& reason) {
        if (action != L"save") {
            reason = L"unknown workbooks action \"" + action + L"\" (known: save)";
            return false;
        }
        // A COM error is turned into a reason and false here, so it reaches the script as a failed
        // action and not as an exception.
        try {
            hostoffice::saveOpenWorkbooks();
        } catch (const _com_error& e) {
            reason = std::wstring(L"a workbook could not be saved: ") + e.Description().GetString();
            return false;
        }
        return true;
    });
}

Session::~Session()
{
    // The plug-ins go first, while the output sink is still there for anything they print as they
    // unload.
    hosted::Modules::instance().unloadAll();
    hostscript::setWorkbooksHandler(nullptr);
    hostscript::setOutputSink(nullptr);
}

// Writes to stdout directly, past the output sink. The line break comes before the text, so the
// last line stays open until finish reports an empty text.
void Session::report(const std::wstring& text)
{
    std::string bytes = hostsys::toUtf8(L"\n" + text);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

// Has to run before the plug-ins load, since it sets the folder for modules. Without --root, the
// root is two levels above the program: /opt/cad/bin/cadhost gives /opt/cad. The path the program
// was started with is used only when /proc/self/exe cannot be resolved.
bool Session::setUpRoot()
{
    fs::path root = m_options.root;
    if (root.empty()) {
        std::error_code ec;
        fs::path self = fs::canonical("/proc/self/exe", ec);
        root = ec ? fs::path(m_argv0).parent_path().parent_path() : self.parent_path().parent_path();
    }
    std::error_code ec;
    if (!fs::is_directory(root / "bin", ec)) {
        report(L"安装目录 \"" + root.wstring() + L"\" 下没有 bin 文件夹。");
        return false;
    }
    // Made absolute so that a later change of the working directory does not move the root.
    root = fs::absolute(root, ec);
    hostsys::setInstallRoot(root.string());
    acrxDynamicLinker->setModuleFolder((root / "bin").wstring());
    return true;
}

// A failure does not stop the loop, so the remaining plug-ins are still tried in their order.
// "base" becomes "base.arx"; a name with an extension is passed as it is.
bool Session::loadPlugins()
{
    bool ok = true;
    for (const std::string& name : m_options.load) {
        fs::path file = name;
        if (file.extension().empty()) file += ".arx";
        if (!acrxDynamicLinker->loadModule(hostsys::fromUtf8(file.string()).c_str(), true)) ok = false;
    }
    return ok;
}

// Piped input takes precedence over a script file and is read to its end. The file is opened in
// binary so that the encoding is judged on its unchanged bytes.
bool Session::readScript(bool piped, std::string& bytes)
{
    if (piped) {
        bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    std::ifstream in(m_options.script, std::ios::binary);
    if (!in) {
        report(L"无法打开脚本文件 \"" + hostsys::fromUtf8(m_options.script) + L"\"。");
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool Session::runScript(bool piped)
{
    std::string bytes;
    if (!readScript(piped, bytes)) return false;
    // A script is UTF-8 (a mark is skipped); one that is not valid UTF-8 was saved in code page 936.
    std::wstring text = hostsys::detectEncoding(bytes) != hostsys::TextEncoding::Ansi936
                            ? hostsys::decodeText(bytes).text
                        : hostsys::isUtf8(bytes) ? hostsys::fromUtf8(bytes)
                                                 : hostsys::fromCodePage936(bytes);
    std::wstring line;
    std::vector<std::wstring> lines;
    // Runs one step past the last character to take a final line that has no line break. An empty
    // line means Enter, so it is kept, but the break that ends the text adds none: "LINE" with one
    // break gives one line, with two breaks a line and an Enter.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == L'\n') {
            if (!line.empty() && line.back() == L'\r') line.pop_back();
            if (i < text.size() || !line.empty()) lines.push_back(line);
            line.clear();
        } else {
            line += text[i];
        }
    }
    hostscript::feed(lines);
    bool ok = hostscript::runScript();
    if (!ok) {
        const std::wstring name = piped ? L"(标准输入)" : L"\"" + hostsys::fromUtf8(m_options.script) + L"\"";
        // 0 means that no line is known, and the message then leaves the number out.
        const size_t line = hostscript::scriptErrorLine();
        report(L"脚本 " + name + (line ? L" 第 " + std::to_wstring(line) + L" 行" : L"") + L" 未能执行到底: " +
               hostscript::scriptError());
    }
    return ok;
}

void Session::runInteractive()
{
    // At a terminal nobody answers a dialog blind: each one is shown as text as it opens.
    win::SetShowDialogs(true);
    // The reader returns false at the end of the input, which leaves std::cin in a failed state;
    // the loop below relies on that to stop.
    hostscript::setInputReader([](std::wstring& line) {
        std::string bytes;
        if (!std::getline(std::cin, bytes)) return false;
        line = hostsys::fromUtf8(bytes);
        return true;
    });
    // In a session a mistake is reported and the next command is read.
    while (true) {
        // Clears the mistake of the previous round so that the next commands can run.
        hostscript::resetScriptError();
        hostscript::runScript();
        // Both conditions are needed: inputs still queued when the terminal closes are run before
        // the session ends.
        if (hostscript::pendingInputs() == 0 && !std::cin) break;
    }
    hostscript::setInputReader(nullptr);
}

// Each stage runs only when everything before it succeeded, so a failed run writes nothing.
int Session::run(bool pipedScript)
{
    // Returns without finish, so the notice about unwritten files is not given; setUpRoot has
    // already reported the reason.
    if (!setUpRoot()) return kExitBadCommandLine;
    if (!loadPlugins()) return finish(kExitPlugInNotLoaded);
    if (!openDrawing(m_options.open)) return finish(kExitDrawingNotReadable);
    if ((pipedScript || !m_options.script.empty()) && !runScript(pipedScript)) return finish(kExitScriptFailed);
    // Has no result to test: mistakes made at the terminal do not change the exit status, and the
    // outputs are still written afterwards.
    if (m_options.interactive) runInteractive();
    if (!writeOutputs(m_options)) return finish(kExitOutputNotWritten);
    return finish(kExitOk);
}

int Session::finish(int status)
{
    // A failed output is left out because writeOutputs is the stage that deals with it; the notice
    // is for runs that stopped before that stage although files were asked for.
    if (status != kExitOk && status != kExitOutputNotWritten && wantsOutputs()) report(L"运行未成功, 未写出任何文件。");
    report(L"");
    return status;
}

bool Session::wantsOutputs() const
{
    const Options& o = m_options;
    return !o.save.empty() || !o.dxf.empty() || !o.svg.empty() || !o.png.empty();
}

}  // namespace cadhost
