/*
 * runProcess forks, sends the child's output to /dev/null, executes the program and waits for it;
 * the Run it returns keeps ok false on any failure.
 */
#pragma once
// A whole process run from a benchmark, its output dropped: wall time and the peak resident memory.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

struct Run {
    double seconds = 0;
    double peakBytes = 0;
    bool ok = false;
};

inline Run runProcess(std::vector<std::string> args)
{
    // These pointers reach into the strings of args, so args must stay unchanged until execv.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(argv[0], argv.data());
        // Reached only if execv fails; the parent then sees 127 and leaves ok false.
        _exit(127);
    }
    Run run;
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Linux gives ru_maxrss in kilobytes: 2048 becomes 2097152 bytes.
    run.peakBytes = double(usage.ru_maxrss) * 1024;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}
