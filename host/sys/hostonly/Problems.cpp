/*
 * Keeps one process-wide log of messages and passes new ones to a replaceable sink, with a single
 * mutex guarding both.
 */
#include "sys/hostonly/Problems.h"

#include <cstdio>
#include <mutex>

#include "sys/Utf8.h"

namespace hostsys {
namespace {

struct ProblemLog {
    std::mutex lock;
    std::vector<std::wstring> messages;
    ProblemSink sink;
};

ProblemLog& log()
{
    static ProblemLog instance;
    return instance;
}

}  // namespace

void reportProblem(const std::wstring& message)
{
    ProblemLog& l = log();
    // The lock is held while the sink runs and is not recursive, so a sink must not call back into
    // these functions.
    std::lock_guard<std::mutex> guard(l.lock);
    l.messages.push_back(message);
    if (l.sink)
        l.sink(message);
    else
        std::fprintf(stderr, "%s\n", toUtf8(message).c_str());
}

std::vector<std::wstring> takeProblems()
{
    ProblemLog& l = log();
    std::lock_guard<std::mutex> guard(l.lock);
    std::vector<std::wstring> taken;
    taken.swap(l.messages);
    return taken;
}

void setProblemSink(ProblemSink sink)
{
    ProblemLog& l = log();
    std::lock_guard<std::mutex> guard(l.lock);
    l.sink = std::move(sink);
}

}  // namespace hostsys
