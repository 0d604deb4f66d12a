/*
 * Builds two columns of channel buttons at the left and right edges, and can request their
 * pictures beforehand. Two tables drive both jobs, pairing a ButtonMgr kind with a picture and a
 * text key. build creates every entry and attaches a ButtonMgr to it, while prefetchPictures asks
 * ButtonMgr::isShown first and loads only what this channel will display. A picture changed in
 * build must be changed in prefetchPictures as well.
 */
#include "game/scenes/ChannelButtons.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/ChannelBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/channel/ButtonMgr.h"
#include "game/channel/ChannelColumn.h"
#include "game/channel/ChannelText.h"
#include "game/scenes/UiLayout.h"

namespace game {

namespace {

using BTN = ButtonMgr::BTN;

// The columns' places and sizes (reference pixels), and the buttons' look.
constexpr float kLeftWidth = 122, kRightWidth = 110, kColumnHeight = 230, kEdgeGap = 15;
constexpr float kButtonHeight = 44, kBadgeHeight = 50, kAgePictureWidth = 48, kAgePictureHeight = 60;
constexpr int kLeftFont = 17, kRightFont = 16;
constexpr hf::Color kBadgeInk{0.15f, 0.2f, 0.3f, 1};
constexpr const char* kBadgePicture = "UI/kit/button_gray";

// One text button: its object name, the kind given to ButtonMgr, and its background picture.
struct Entry {
    const char* name;
    BTN kind;
    const char* picture;
    const char* key;  // the table's text on the button
};
constexpr Entry kLeft[] = {
    {"ExitBt", BTN::EXIT, "UI/kit/button_red", "exit"},
    {"PrivacyBt", BTN::YINSI, "UI/kit/button_blue", "privacy"},
    {"ServiceBt", BTN::KEFU, "UI/kit/button_blue", "service"},
    {"MoreGamesBt", BTN::MOREGAME, "UI/kit/button_blue", "more_games"},
    {"LangBt", BTN::LANG, "UI/kit/button_gray", "lang"},
};
constexpr Entry kRightButtons[] = {
    {"RewardBt", BTN::REWARD, "UI/kit/button_green", "reward"},
    {"BuyBt", BTN::ORDER, "UI/kit/button_orange", "buy"},
};

// x runs from the anchored side of the parent to the column's centre, so it is negative on the
// right. top is the distance down from the parent's upper edge; half the column height is added to
// reach the centre, so top = 100 gives y = -215.
hf::GameObject& column(UiLayout& ui, hf::GameObject& parent, const char* name, float x, float anchorX, float width,
                       float top) {
    hf::GameObject& c = ui.node(parent, name, {anchorX, 1}, {x, -top - kColumnHeight / 2}, {width, kColumnHeight});
    c.addComponent<ChannelColumn>();
    return c;
}

// A button picture with its table text on top.
void textButton(UiLayout& ui, hf::GameObject& column, const Entry& e, float width, int font) {
    hf::GameObject& o = ui.node(column, e.name, {0.5f, 1}, {0, 0}, {width, kButtonHeight});
    ui.button(o, e.picture, {});  // ButtonMgr binds the click
    hf::GameObject& label = ui.fill(o, "Label");
    // Left empty here because the ChannelText added next is given the key of the words to show.
    ui.text(label, "", font);
    label.addComponent<ChannelText>(e.key);
    o.addComponent<ButtonMgr>(e.kind);
}

}  // namespace

// Reads the channel's name, age rating and offers, then requests pictures by the same kinds that
// build hands to ButtonMgr. Nothing is created in the scene.
void ChannelButtons::prefetchPictures(hf::Scene& scene) {
    hf::ChannelBridge& channel = scene.engine().channel();
    const std::string name = channel.channelName();
    const int age = channel.ageRating();
    // Wraps the channel's values so that each test below needs only a kind. The two offers are
    // asked for again at each call, while name and age are read once.
    auto shows = [&](BTN kind) {
        return ButtonMgr::isShown(kind, name, age, channel.rewardedVideoOffered(), channel.purchaseOffered());
    };
    hf::Resources& resources = scene.engine().resources();
    for (const Entry& e : kLeft)
        if (shows(e.kind)) resources.prefetchPicture(e.picture);
    for (const Entry& e : kRightButtons)
        if (shows(e.kind)) resources.prefetchPicture(e.picture);
    // The badge needs just one of its two pictures: the gray plate for a rating above
    // kOldestChildAge, the rating's own picture otherwise. build sizes the badge by the same
    // comparison.
    if (shows(BTN::AGE))
        resources.prefetchPicture(age > ButtonMgr::kOldestChildAge ? kBadgePicture : ButtonMgr::agePicture(age));
    // The age button uses the rating's picture whatever the age, unlike the badge.
    if (shows(BTN::AgeBt)) resources.prefetchPicture(ButtonMgr::agePicture(age));
}

void ChannelButtons::build(UiLayout& ui, hf::GameObject& parent, float top) {
    // The centre lies at 15 + 122 / 2 = 76 from the left edge, which leaves the 15 pixel gap
    // outside the column.
    hf::GameObject& left = column(ui, parent, "ChannelLeft", kEdgeGap + kLeftWidth / 2, 0, kLeftWidth, top);
    for (const Entry& e : kLeft) textButton(ui, left, e, kLeftWidth, kLeftFont);

    // Mirrored on the right edge: -15 - 110 / 2 = -70.
    hf::GameObject& right = column(ui, parent, "ChannelRight", -kEdgeGap - kRightWidth / 2, 1, kRightWidth, top);
    // The age-rating badge: its rating as text (adults) or as the rating's picture (ButtonMgr).
    const int age = ui.scene().engine().channel().ageRating();
    const bool adult = age > ButtonMgr::kOldestChildAge;
    // Both the text and the picture form are built as children, and only the height depends on the
    // rating: 50 for the text, 60 for the picture.
    hf::GameObject& badge =
        ui.node(right, "AgeBadge", {0.5f, 1}, {0, 0}, {kRightWidth, adult ? kBadgeHeight : kAgePictureHeight});
    hf::GameObject& text = ui.fill(badge, "Text");
    ui.image(text, kBadgePicture).raycastTarget = false;
    hf::GameObject& textLabel = ui.fill(text, "Label");
    ui.text(textLabel, "", kRightFont, kBadgeInk);
    // The suffix puts the rating on a second line; a rating of 18 adds a line break and "18+".
    textLabel.addComponent<ChannelText>("age", "\n" + std::to_string(age) + "+");
    hf::GameObject& img = ui.node(badge, "img", {0.5f, 0.5f}, {0, 0}, {kAgePictureWidth, kAgePictureHeight});
    // No picture is named here, since the choice depends on the rating; the same holds for the age
    // button below.
    ui.image(img, "").raycastTarget = false;
    badge.addComponent<ButtonMgr>(BTN::AGE);

    hf::GameObject& ageButton = ui.node(right, "AgeRatingBt", {0.5f, 1}, {0, 0}, {kAgePictureWidth, kAgePictureHeight});
    ui.button(ageButton, "", {});
    ageButton.addComponent<ButtonMgr>(BTN::AgeBt);
    // Added last, so the reward and buy buttons follow the badge and the age button in the right
    // column's child order.
    for (const Entry& e : kRightButtons) textButton(ui, right, e, kRightWidth, kRightFont);
}

}  // namespace game
