#pragma once

#include "binding/class.h"
#include "binding/member.h"

#include <span>
#include <string>

namespace live {

/// The property protocol of the loader, the track bar and the colour picker.
///
/// A property's name is a single key, or a path such as "group/key" into the tree `properties`.
/// Any name is stored, but one that the component does not support is then refused.
class TkComponent : public View {
public:
    /// A property that a component supports.
    struct Property {
        const char* key;
        /// The constructor's argument that gives its first value.
        const char* argument;
        /// The member that holds it. Without one it lives in the tree, and is only recorded.
        const char* member = nullptr;
    };

    TkComponent(Value object, std::span<const Property> supported)
        : View(std::move(object)), supported_(supported) {}
    virtual ~TkComponent() = default;

    void set_property(const std::string& property_name, const Value& value);
    virtual Value get_property(const std::string& property_name) const;
    void process_set_property(const Value& property_name, const Value& value,
                              const Value& sub_property);

    /// `Self` adds `set_zindex`.
    template <class Self> static void declare_protocol(Class<Self>& component) {
        component.method("set_zindex", &Self::set_zindex)
            .method("process_set_property", &Self::process_set_property,
                    {"property_name", "value", {"sub_property", none}})
            .method("set_property", &Self::set_property, {"property_name", "value"})
            .method("get_property", &Self::get_property, {"property_name"});
    }

protected:
    /// Makes the tree, and gives each supported property its first value.
    void seed_properties(const Arguments& given);

    // For the properties that have a member.
    virtual void store(const Property& property, const Value& value);
    virtual void show(const Property& /*property*/) {}

private:
    const Property* find(const Value& key) const;
    const Property* find_with_member(const Value& key) const;
    Value group_of(std::span<const std::string> path) const;
    void process_sub_property(const Value& key, const Value& value, const Value& sub_property);

    std::span<const Property> supported_;
    Member<Value, "properties"> tree{self};
};

} // namespace live
