#pragma once

#include "binding/kinds.h"

#include <concepts>
#include <string>
#include <utility>

namespace live {

namespace detail {

// Compiled once: inlined at each use of a member, they would be a good part of a module's size.
Value read_member(pybind11::handle owner, pybind11::handle name);
void write_member(pybind11::handle owner, pybind11::handle name, const Value& value);

} // namespace detail

/// An attribute of the viewed object, read and written like a C++ data member:
///
///     Member<int, "pin"> pin{self};
///
/// Each read looks the attribute up anew, since the host may overwrite it, and converts it by the
/// rules of kinds.h. Reading an absent member throws Python's AttributeError.
template <class T, Name name> class Member {
public:
    explicit Member(const Value& owner) : owner_(owner.ptr()) {}
    Member(const Member&) = default;
    Member& operator=(const Member&) = delete;
    ~Member() = default;

    Member& operator=(const T& value) {
        detail::write_member(owner_, detail::interned<name>(), value);
        return *this;
    }

    T get() const {
        if constexpr (std::same_as<T, Value>) {
            return object();
        } else {
            return object().template as<T>();
        }
    }
    operator T() const requires(!std::same_as<T, Value>) { return get(); }

    auto operator->() const {
        struct Held {
            T value;
            T* operator->() { return &value; }
        };
        return Held{get()};
    }

    /// The attribute as it stands, unconverted.
    Value object() const { return detail::read_member(owner_, detail::interned<name>()); }

    /// False on an object whose constructor did not get as far as this member.
    bool exists() const { return owner().template has<name>(); }

    /// `del self.name`
    void erase() const { owner().template call<"__delattr__">(name.text); }

private:
    Value owner() const { return Value::borrow(owner_); }

    pybind11::handle owner_; // kept alive by the view that declares this member
};

/// The name of a member that the siblings of a family call differently. Like a `Member`'s name, it
/// is interned once.
class MemberName {
public:
    explicit MemberName(std::string text)
        : text_(std::move(text)), interned_(detail::intern(text_.c_str())) {}

    const std::string& text() const { return text_; }
    Value read(const Value& owner) const { return detail::read_member(owner.ptr(), interned_); }
    void write(const Value& owner, const Value& value) const {
        detail::write_member(owner.ptr(), interned_, value);
    }

private:
    std::string text_;
    pybind11::handle interned_;
};

} // namespace live
