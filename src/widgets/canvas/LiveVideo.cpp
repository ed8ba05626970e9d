// A video player with "Play" and "Pause" buttons. The component is no widget itself: it holds the
// Tk frame that holds them.

#include "binding/class.h"
#include "binding/member.h"
#include "platform/host.h"
#include "platform/tk/video.h"
#include "widgets/canvas/stacking.h"

#include <optional>

namespace live {
namespace {

class Video : public View {
public:
    using View::View;

    void init(const Arguments& given) {
        keep(given,
             {"id", "frame", "width", "height", "type", "pos_x", "pos_y", "video_link", "zIndex"});
        player = std::nullopt;
        cell = given["rowCol"];
        is_destroyed = false;

        video_frame = tk::Frame::create(given["frame"], {{"width", width}, {"height", height}});
        video_frame->keep_size_when_packing();
        if (cell->is_none()) {
            video_frame->place_at(pos_x, pos_y, width, height);
        } else {
            video_frame->grid_at(cell);
        }
        play_button = tk::Button::create(video_frame, "Play", bound<"play">());
        pause_button = tk::Button::create(video_frame, "Pause", bound<"pause">());
        video_frame->bind("<Destroy>", bound<"destroy">());
    }

    void load() {
        const Player previous = is_destroyed ? std::nullopt : player.get();
        const auto next = tk::VideoPlayer::create(video_frame);
        player = next;
        is_destroyed = false;
        if (previous) {
            previous->destroy();
        }
        next.load(video_link);
    }

    void pack() const {
        const Player loaded = player;
        if (!loaded) {
            return;
        }
        loaded->pack({{"expand", true}, {"fill", "both"}});
        for (const tk::Button& button : {play_button.get(), pause_button.get()}) {
            button.forget_packing(); // or it would stay ahead of a player that was loaded later
            button.pack({{"side", "left"}});
        }
    }

    void play() const {
        if (const Player loaded = player) {
            loaded->play();
        }
    }

    void pause() const {
        if (const Player loaded = player) {
            loaded->pause();
        }
    }

    void destroy(const tk::Event& /*event*/) {
        if (is_destroyed) {
            return;
        }
        if (const Player loaded = player) {
            loaded->destroy();
        }
        play_button->destroy();
        pause_button->destroy();
        is_destroyed = true;
    }

    void set_zindex() const { restack(video_frame.get(), z_index); }

private:
    using Player = std::optional<tk::VideoPlayer>;

    Member<Value, "width"> width{self};
    Member<Value, "height"> height{self};
    Member<Value, "pos_x"> pos_x{self};
    Member<Value, "pos_y"> pos_y{self};
    Member<Value, "video_link"> video_link{self};
    Member<Value, "zIndex"> z_index{self};
    Member<Player, "player"> player{self};
    Member<Value, "rowCol"> cell{self}; // none for absolute placement
    Member<tk::Frame, "video_frame"> video_frame{self};
    Member<tk::Button, "play_button"> play_button{self};
    Member<tk::Button, "pause_button"> pause_button{self};
    Member<bool, "_is_destroyed"> is_destroyed{self};
};

} // namespace

LIVE_MODULE(LiveVideo, module) {
    tk::library.load();
    tk::VideoPlayer::python_class.load();
    host::load_utilities(module);

    Class<Video>(module, "LiveVideo")
        .constructor(&Video::init, {"frame",
                                    "id",
                                    "width",
                                    "height",
                                    "type",
                                    "pos_x",
                                    "pos_y",
                                    "video_link",
                                    "zIndex",
                                    {"rowCol", none}})
        .method("load", &Video::load)
        .method("pack", &Video::pack)
        .method("play", &Video::play)
        .method("pause", &Video::pause)
        .method("destroy", &Video::destroy, {{"event", none}})
        .method("set_zindex", &Video::set_zindex)
        .define();
}

} // namespace live
