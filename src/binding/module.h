#pragma once

#include "binding/function.h"
#include "binding/view.h"

#include <string>
#include <utility>

namespace live {

/// The extension module that this code is linked into.
class Module : public View {
public:
    using View::View;

    /// The dotted name under which the host loaded it.
    std::string name() const;

    /// One of the module's own names, such as a class that it defines.
    template <Name name> Value get() const { return self.get<name>(); }

    void add(const char* name, const Value& value) const { self.set(name, value); }

    template <class Callable>
    void function(const char* name, Callable callable, Parameters parameters = {},
                  const char* help = nullptr) const {
        add(name, detail::make_function(name, detail::adapt<void>(std::move(callable)),
                                        std::move(parameters), help));
    }
};

Module this_module();

namespace detail {
PyObject* start_module(const char* name, void (*define)(const Module&));
}

} // namespace live

/// Opens the body that runs when the host imports the module. An error that leaves the body
/// reaches the host as it is.
#define LIVE_MODULE(name, module)                                                                  \
    static void define_##name(const ::live::Module&);                                              \
    extern "C" [[gnu::visibility("default")]] PyObject* PyInit_##name() {                          \
        return ::live::detail::start_module(#name, define_##name);                                 \
    }                                                                                              \
    static void define_##name([[maybe_unused]] const ::live::Module&(module))
