// The player widget of the package `tkVideoPlayer`.
#pragma once

#include "platform/tk/widget.h"

namespace live::tk {

class VideoPlayer : public Widget {
public:
    using Widget::Widget;

    static inline constinit Import python_class{"tkVideoPlayer", "TkinterVideo"};

    /// A player that scales the picture to its own size.
    static VideoPlayer create(const Value& master) {
        return VideoPlayer(python_class.object()(named<"master">(master), named<"scaled">(true)));
    }

    void load(const Value& path) const { self.call<"load">(path); }
    void play() const { self.call<"play">(); }
    void pause() const { self.call<"pause">(); }
};

} // namespace live::tk
