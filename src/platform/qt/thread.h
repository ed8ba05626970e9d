#pragma once

#include "platform/qt/object.h"

#include <chrono>

namespace live::qt {

/// A QThread. Qt aborts the process if one is destroyed while it runs.
class Thread : public Object {
public:
    using Object::Object;
    static Value python_class() { return core.get<"QThread">(); }

    void start() const;
    bool is_running() const;
    void wait() const;
    /// False where the thread still runs after `limit`.
    bool wait(std::chrono::milliseconds limit) const;

protected:
    void construct() const { Object::construct(python_class(), none); }
};

} // namespace live::qt
