#pragma once

#include "binding/kinds.h"

#include <concepts>
#include <string>
#include <utility>

namespace live {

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
        owner().template set<name>(value);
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
    Value object() const { return owner().template get<name>(); }

    /// False on an object whose constructor did not get as far as this member.
    bool exists() const { return owner().template has<name>(); }

    /// `del self.name`
    void erase() const { owner().template call<"__delattr__">(name.text); }

private:
    Value owner() const { return Value::borrow(owner_); }

    pybind11::handle owner_; // kept alive by the view that declares this member
};

/// The name of a member that the siblings of a family call differently, for `Value::get` and
/// `Value::set`. Like a `Member`'s name, it is interned once.
class MemberName {
public:
    explicit MemberName(std::string text)
        : text_(std::move(text)), interned_(detail::intern(text_.c_str())) {}

    const std::string& text() const { return text_; }
    Value object() const { return Value::borrow(interned_); }

private:
    std::string text_;
    pybind11::handle interned_;
};

} // namespace live
