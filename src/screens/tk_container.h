#pragma once

#include "binding/class.h"
#include "binding/member.h"
#include "platform/tk/widget.h"

#include <string>

namespace live {

/// What the panel and the layout share: a Tk frame whose properties are its named members.
/// A property name is a member's, or "member/key" for an entry of a member that is a map.
class TkContainer : public tk::Frame {
public:
    using Frame::Frame;

    void set_property(const std::string& property_name, const Value& value);
    Value get_property(const std::string& property_name) const;

    /// `Self` adds `process_set_property` and `display`.
    template <class Self> static void declare_operations(Class<Self>& container) {
        container.method("set_property", &Self::set_property, {"property_name", "value"})
            .method("get_property", &Self::get_property, {"property_name"})
            .method("process_set_property", &Self::process_set_property,
                    {"property_name", "value", {"sub_property", none}})
            .method("display", &Self::display);
    }

protected:
    /// Applies "width", "height" and "back_color" to the frame's own options.
    void configure_for(const Value& key, const Value& value) const;
    /// Applies "pos_x" and "pos_y" to the frame's placement.
    void move_for(const Value& key, const Value& value) const;

    Member<Value, "width"> width{self};
    Member<Value, "height"> height{self};
    Member<Value, "rowCol"> cell{self}; // none for absolute placement

private:
    bool belongs_to_frame(const std::string& name) const;
    Value member(const std::string& name) const;
    void set_member(const std::string& name, const Value& value);

    /// Properties such as "size" or "master", which as members would break the frame.
    Member<Dict, "_kept_apart"> kept_apart{self};
};

} // namespace live
