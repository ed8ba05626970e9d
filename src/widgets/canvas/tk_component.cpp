#include "widgets/canvas/tk_component.h"

#include "binding/error.h"
#include "binding/text.h"

#include <vector>

namespace live {

void TkComponent::set_property(const std::string& property_name, const Value& value) {
    if (property_name == "id") {
        return;
    }
    const std::vector<std::string> path = split(property_name, '/');
    if (const Property* property = find_with_member(property_name)) {
        store(*property, value);
        show(*property);
    } else {
        group_of(path).set_item(path.back(), value);
    }
    if (path.size() == 1) {
        dispatch<"process_set_property">(property_name, value);
    } else {
        dispatch<"process_set_property">(path.front(), value, path.back());
    }
}

Value TkComponent::get_property(const std::string& property_name) const {
    if (const Property* property = find_with_member(property_name)) {
        return self.get(property->member);
    }
    const std::vector<std::string> path = split(property_name, '/');
    return group_of(path)[path.back()];
}

void TkComponent::process_set_property(const Value& property_name, const Value& value,
                                       const Value& sub_property) {
    if (sub_property.truth()) {
        process_sub_property(property_name, value, sub_property);
        return;
    }
    const Property* property = find(property_name);
    if (property == nullptr) {
        throw Error(Exception, concat("Property ", property_name, " is not supported"));
    }
    if (property->member != nullptr) {
        store(*property, value);
    }
}

void TkComponent::seed_properties(const Arguments& given) {
    const Dict recorded;
    for (const auto& [key, argument, member] : supported_) {
        if (member != nullptr) {
            self.set(member, given[argument]);
        } else {
            recorded.set(key, given[argument]);
        }
    }
    tree = recorded;
}

void TkComponent::store(const Property& property, const Value& value) {
    self.set(property.member, value);
}

const TkComponent::Property* TkComponent::find(const Value& key) const {
    for (const Property& property : supported_) {
        if (key == property.key) {
            return &property;
        }
    }
    return nullptr;
}

const TkComponent::Property* TkComponent::find_with_member(const Value& key) const {
    const Property* property = find(key);
    return property != nullptr && property->member != nullptr ? property : nullptr;
}

/// The map that holds the path's last key. A missing group is never created.
Value TkComponent::group_of(std::span<const std::string> path) const {
    Value group = tree;
    for (const std::string& key : path.first(path.size() - 1)) {
        group = group[key];
    }
    return group;
}

void TkComponent::process_sub_property(const Value& key, const Value& value,
                                       const Value& sub_property) {
    const Property* property = find(key);
    const bool has_member = property != nullptr && property->member != nullptr;
    Value group;
    if (property != nullptr) {
        group = has_member ? self.get(property->member) : Dict(tree.get()).get(key);
    }
    if (!Dict::accepts(group)) {
        throw Error(Exception,
                    concat("Sub-property ", sub_property, " is not supported for property ", key));
    }
    // The tree has the value already, and perhaps deeper down than these two keys tell.
    if (has_member) {
        group.set_item(sub_property, value);
    }
}

} // namespace live
