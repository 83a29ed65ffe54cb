#pragma once
// Where the host reports damaged input (a broken INI line, XML that does not parse, a workbook it cannot
// read): every message names the file and what was wrong. Messages go to the sink (standard error until
// the editor installs the command line) and are kept so tests can see them.
#include <functional>
#include <string>
#include <vector>

namespace hostsys {

void reportProblem(const std::wstring& message);
// Messages reported since the last call, oldest first; the list is emptied.
std::vector<std::wstring> takeProblems();
using ProblemSink = std::function<void(const std::wstring&)>;
void setProblemSink(ProblemSink sink);

}  // namespace hostsys
