#pragma once
// One timed run of a command script as cadhost runs it: the set-up before it and the taking of the transcript
// after it are left out of the time.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "ed/hostonly/HostScript.h"

inline void RunScriptTimed(benchmark::State& state, const std::vector<std::wstring>& script,
                           const std::function<void()>& setUp)
{
    state.PauseTiming();
    setUp();
    hostscript::clearInput();
    hostscript::resetScriptError();
    hostscript::feed(script);
    state.ResumeTiming();
    if (!hostscript::runScript()) state.SkipWithError("the script did not run to its end");
    state.PauseTiming();
    hostscript::takeTranscript();
    state.ResumeTiming();
}
