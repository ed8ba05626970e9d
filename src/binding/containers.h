#pragma once

#include "binding/kinds.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace live {

/// What Python's containers have in common. A copy is a second view of the same container.
class Container : public View {
public:
    using View::View;

    Value operator[](const Value& key) const { return self[key]; }
    bool contains(const Value& item) const { return self.contains(item); }
    std::int64_t size() const { return self.size(); }
    bool empty() const { return size() == 0; }
    Iterator begin() const { return self.begin(); }
    static None end() { return none; }
};

class Tuple : public Container {
public:
    using Container::Container;
    static Tuple of(std::initializer_list<Value> items);
    static Tuple copy_of(const Value& iterable);

    static constexpr const char* kind_name = "tuple";
    static bool accepts(const Value& value);
};

class List : public Container {
public:
    using Container::Container;
    List();
    static List of(std::initializer_list<Value> items);
    static List copy_of(const Value& iterable);
    /// `[number_at(i) for i in range(count)]`, for long lists: equal neighbours share one object,
    /// and a count that cannot fit is a MemoryError at once. `number_at` must not touch Python.
    static List of_numbers(std::int64_t count,
                           const std::function<std::int64_t(std::int64_t)>& number_at);

    void append(const Value& item) const { self.call<"append">(item); }
    void set(std::int64_t index, const Value& item) const { self.set_item(index, item); }
    void erase(std::int64_t index) const { self.erase_item(index); }
    void remove(const Value& item) const { self.call<"remove">(item); }
    void clear() const { self.call<"clear">(); }
    void sort() const { self.call<"sort">(); }

    static constexpr const char* kind_name = "list";
    static bool accepts(const Value& value);
};

class Dict : public Container {
public:
    using Container::Container;
    Dict();
    static Dict of(std::initializer_list<Entry> entries);

    void set(const Value& key, const Value& value) const { self.set_item(key, value); }
    void erase(const Value& key) const { self.erase_item(key); }
    Value get(const Value& key, const Value& otherwise = none) const {
        return self.call<"get">(key, otherwise);
    }
    void update(const Value& entries) const { self.call<"update">(entries); }
    /// The entries as they are now, in order.
    std::vector<Entry> entries() const;

    static constexpr const char* kind_name = "dict";
    static bool accepts(const Value& value);
};

class Set : public Container {
public:
    using Container::Container;
    Set();

    void add(const Value& item) const { self.call<"add">(item); }
    void discard(const Value& item) const { self.call<"discard">(item); }
};

/// A Python `bytes`.
Value bytes(std::string_view content);

/// `a, b = iterable`: the items, or Python's ValueError if there are not exactly `count`.
Tuple unpack(const Value& iterable, std::int64_t count);

} // namespace live
