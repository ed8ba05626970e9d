#pragma once

#include "widgets/protocol/property_widget.h"

namespace live {

/// What the check box and the radio button share: their arguments, their tree and their look.
class OptionButton : public PropertyWidget {
public:
    using PropertyWidget::PropertyWidget;

    static Parameters parameters();

    template <class Self> static void declare(Class<Self>& declared) {
        declared.with(declare_protocol<Self>)
            .method("update_style", &Self::update_style)
            .method("create_font", &Self::create_font)
            .method("update_text", &Self::update_text, {"text"});
    }

protected:
    /// The members, the tree, the font, the text and the geometry. The sheet comes after.
    void construct(const Value& base_class, const Arguments& given);
};

} // namespace live
