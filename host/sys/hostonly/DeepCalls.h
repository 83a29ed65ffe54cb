#pragma once
// Walks that follow a drawing's nesting (block references inside block references) call themselves once per
// level. So that a file's nesting cannot exhaust the thread's stack, such a walk counts its levels and goes on
// on a fresh stack every kLevelsPerStack levels: the call runs on a helper thread while the caller waits, so
// the work stays strictly sequential.
#include <functional>

namespace hostsys {

constexpr int kLevelsPerStack = 200;

// Runs the call on a fresh stack (here when no thread can be had); exceptions pass through.
void callOnFreshStack(const std::function<void()>& call);

// Runs the call, on a fresh stack when the level is a multiple of kLevelsPerStack.
template <class Call>
void callAtLevel(int level, Call&& call)
{
    if (level <= 0 || level % kLevelsPerStack != 0)
        call();
    else
        callOnFreshStack(std::function<void()>(call));
}

// A level counter for one kind of walk: constructing it enters a level, destroying it leaves it.
class NestingLevel {
public:
    explicit NestingLevel(int& counter) : m_counter(counter) { ++m_counter; }
    ~NestingLevel() { --m_counter; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
    int level() const { return m_counter; }

private:
    int& m_counter;
};

}  // namespace hostsys
