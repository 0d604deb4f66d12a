#pragma once
// ChannelButtons: a screen's distribution-channel buttons, each carrying a ButtonMgr that shows
// it only where its channel needs it and forwards its click to the channel bridge. Two columns
// under the screen's top corners, each stacking its shown buttons (ChannelColumn): exit, privacy
// notice, customer service, more games and the Chinese/English switch on the left; the
// age-rating badge, the age-rating picture button, the rewarded video and the purchase on the
// right. Their texts come from the channel's two-language table (ChannelText).

namespace hf {
class GameObject;
class Scene;
}  // namespace hf

namespace game {

class UiLayout;

class ChannelButtons {
public:
    // Builds both columns into `parent` (a full-screen element of a 720 x 1280 canvas), their
    // tops `top` reference pixels below its upper edge.
    static void build(UiLayout& ui, hf::GameObject& parent, float top);
    // Queues the pictures of the buttons this channel shows, for a screen's first frame.
    static void prefetchPictures(hf::Scene& scene);
};

}  // namespace game
