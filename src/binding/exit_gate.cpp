/*
 * Counts the threads inside the gate and closes it for either ending. The closing thread stays
 * admitted.
 */
#include "binding/exit_gate.h"

#include "binding/wait.h"

#include <thread>

namespace live::exit_gate {

namespace {

constexpr auto longest_wait = 500ms; // a callback of the host's may never return

// The GIL guards these.
bool process_is_ending = false;
bool application_is_ending = false;
std::thread::id closing_thread;
int passes = 0;

bool& flag_of(Ending ending) {
    return ending == Ending::process ? process_is_ending : application_is_ending;
}

bool is_closed() {
    return process_is_ending || application_is_ending;
}

} // namespace

void close_for(Ending ending) {
    const bool was_closed = is_closed();
    flag_of(ending) = true;
    closing_thread = std::this_thread::get_id();
    const auto deadline = Clock::now() + longest_wait;
    // Sleeping without the GIL lets the threads inside finish; the count is read again with the
    // GIL held. A gate that was closed already is not waited for twice.
    while (!was_closed && passes > 0 && Clock::now() < deadline) {
        const WithoutGil others_finish;
        std::this_thread::sleep_for(1ms);
    }
}

void reopen_after(Ending ending) {
    flag_of(ending) = false;
}

bool is_closed_for(Ending ending) {
    return flag_of(ending);
}

Pass::Pass() : admitted_(!is_closed() || std::this_thread::get_id() == closing_thread) {
    passes += admitted_ ? 1 : 0;
}

Pass::~Pass() {
    // Uses the answer given on entry, so the count balances even if the gate has closed since.
    passes -= admitted_ ? 1 : 0;
}

} // namespace live::exit_gate
