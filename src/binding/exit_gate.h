// Keeps other threads out of the way while the process, or its Qt application, comes to an end.
//
// PyQt then deletes the Qt objects that Python owns, and a signal on its way crashes. A thread that
// is cut off inside a `print` makes Python abort. So every emission, posted call and printed line
// passes this gate. Each module has its own, which the exit closes before PyQt's hook runs.
#pragma once

namespace live::exit_gate {

enum class Ending { process, application };

/// Turns away every other thread, and gives those inside a moment to finish.
void close_for(Ending ending);
void reopen_after(Ending ending);
bool is_closed_for(Ending ending);

/// Lasts while a thread is inside: `if (const exit_gate::Pass pass; pass) { ... }`
class Pass {
public:
    Pass();
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
    ~Pass();

    /// False for a thread that is turned away.
    explicit operator bool() const { return admitted_; }

private:
    bool admitted_;
};

} // namespace live::exit_gate
