#include "binding/wait.h"

#include "binding/interpreter.h"
#include "binding/kinds.h"

namespace live {

constinit Import time_module{"time"};

namespace {

// Never inlined: inside a destructor the compiler would be free to skip the exit guard.
[[gnu::noinline]] void retake_gil(PyThreadState* thread) {
    interpreter::enter(PyEval_RestoreThread, thread);
}

} // namespace

double wall_time() {
    return time_module.call<"time">().as<double>();
}

std::chrono::nanoseconds monotonic_nanoseconds() {
    return std::chrono::nanoseconds(time_module.call<"monotonic_ns">().as<std::int64_t>());
}

void sleep(const Value& seconds) {
    time_module.call<"sleep">(seconds);
}

void sleep(Seconds duration) {
    sleep(Value(duration.count()));
}

void notice_interrupt() {
    interpreter::result_of(PyErr_CheckSignals);
}

WithoutGil::WithoutGil() : thread_(PyEval_SaveThread()) {}

WithoutGil::~WithoutGil() {
    retake_gil(thread_);
}

} // namespace live
