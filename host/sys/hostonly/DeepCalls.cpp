#include "sys/hostonly/DeepCalls.h"

#include <pthread.h>

#include <exception>

namespace hostsys {
namespace {

// Enough for kLevelsPerStack levels of the deepest walk under the sanitizers' larger frames.
constexpr size_t kStackBytes = size_t(64) << 20;

struct Call {
    const std::function<void()>* call;
    std::exception_ptr error;
};

void* run(void* arg)
{
    auto* c = static_cast<Call*>(arg);
    try {
        (*c->call)();
    } catch (...) {
        c->error = std::current_exception();
    }
    return nullptr;
}

}  // namespace

void callOnFreshStack(const std::function<void()>& call)
{
    Call c{&call, nullptr};
    pthread_attr_t attr;
    pthread_t thread;
    bool made = false;
    if (pthread_attr_init(&attr) == 0) {
        made = pthread_attr_setstacksize(&attr, kStackBytes) == 0 && pthread_create(&thread, &attr, &run, &c) == 0;
        pthread_attr_destroy(&attr);
    }
    if (!made) {
        call();  // no thread to be had: go on here
        return;
    }
    pthread_join(thread, nullptr);
    if (c.error) std::rethrow_exception(c.error);
}

}  // namespace hostsys
