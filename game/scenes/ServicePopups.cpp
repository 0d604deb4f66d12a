/*
 * Assembles two full-canvas popups, each a dimmed panel with its popup component, and wires their
 * buttons to that component. The component is added before the buttons because the click handlers
 * and the page pointers need it. Both panels are built in full, switched off at the end and
 * returned, so the caller decides when one shows.
 */
#include "game/scenes/ServicePopups.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/UiLayout.h"
#include "game/services/CrossPopup.h"
#include "game/services/GdprPopup.h"

namespace game {

namespace {

constexpr hf::Vec2 kCenter{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kTopRight{1, 1};
constexpr hf::Color kDim{0, 0, 0, 0.6f};
constexpr hf::Color kInk{0.12f, 0.16f, 0.28f, 1};

const char* kPrivacyTitle = "Your privacy";
const char* kPrivacyText =
    "We and our partners use your device's identifiers and how you play to keep the game "
    "running, to count visits, to show you offers for our other games and to show ads.\n\n"
    "Some of this processing needs your consent under the General Data Protection "
    "Regulation. You can read the details, and you can change your choice at any time from "
    "the option menu.";
const char* kConsentTitle = "Your consent";
const char* kConsentText =
    "Tap AGREE to allow this processing of your data and start playing.\n\n"
    "If you tap DISAGREE the game closes: it cannot run without this processing. You will be "
    "asked again the next time you start it.";

}  // namespace

hf::GameObject& ServicePopups::gdprPopup(UiLayout& ui, hf::GameObject& canvas, std::function<void()> onAgree,
                                         std::function<void()> onDisagree, bool closeButton) {
    hf::GameObject& panel = ui.fill(canvas, "GdprPopup");
    ui.image(panel, "", kDim);
    auto& popup = panel.addComponent<GdprPopup>();
    // An empty function tests as false, so each handler falls back on its own: a caller may pass
    // only one of the two. The fallback can be made only here, once the popup exists to bind to.
    if (!onAgree) onAgree = UiLayout::onClick(&popup, &GdprPopup::setAgree);
    if (!onDisagree) onDisagree = UiLayout::onClick(&popup, &GdprPopup::setDisagree);
    hf::GameObject& box = ui.node(panel, "Box", kCenter, {0, 0}, {640, 960});
    ui.image(box, "UI/7_services/gdpr_panel");
    if (closeButton)
        ui.buttonNode(box, "CloseBt", kTopRight, {-40, -40}, {80, 80}, "UI/etc/bt_close",
                      UiLayout::onClick(&popup, &GdprPopup::closePopup));

    struct Page {
        const char* name;
        const char* title;
        const char* body;
    };
    const Page pages[2] = {{"FirstPage", kPrivacyTitle, kPrivacyText}, {"SecondPage", kConsentTitle, kConsentText}};
    // Both pages fill the same box, one over the other, and only one is meant to be active at a
    // time.
    for (int i = 0; i < 2; ++i) {
        hf::GameObject& page = ui.fill(box, pages[i].name);
        hf::GameObject& title = ui.node(page, "Title", kTop, {0, -70}, {520, 70});
        ui.text(title, pages[i].title, 44).bold = true;
        // The position is the centre, so 540 high at -440 covers 170 to 710 below the box's top.
        // On the second page the upper button row ends 235 above the bottom, which is 725 below
        // the top of the 960 box, leaving 15 between text and buttons.
        hf::GameObject& body = ui.node(page, "Text", kTop, {0, -440}, {520, 540});
        auto& t = ui.text(body, pages[i].body, 28, kInk);
        t.alignment = hf::Text::Alignment::UpperLeft;
        if (i == 0) {
            ui.buttonNode(page, "DetailBt", kBottom, {-140, 110}, {240, 90}, "UI/7_services/bt_detail",
                          UiLayout::onClick(&popup, &GdprPopup::viewDetail));
            ui.buttonNode(page, "NextBt", kBottom, {140, 110}, {240, 90}, "UI/7_services/bt_next",
                          UiLayout::onClick(&popup, &GdprPopup::viewSeconePage));
            popup._firstPage = &page;
        } else {
            // The row is raised to 190 to make room for the detail button under it: this row
            // covers 145 to 235 above the bottom, the detail button 35 to 125.
            ui.buttonNode(page, "DisagreeBt", kBottom, {-140, 190}, {240, 90}, "UI/7_services/bt_disagree", onDisagree);
            ui.buttonNode(page, "AgreeBt", kBottom, {140, 190}, {240, 90}, "UI/7_services/bt_agree", onAgree);
            ui.buttonNode(page, "DetailBt", kBottom, {0, 80}, {240, 90}, "UI/7_services/bt_detail",
                          UiLayout::onClick(&popup, &GdprPopup::viewDetail));
            popup._secondPage = &page;
            // The second page starts hidden, so the popup opens on the first one.
            page.setActive(false);
        }
    }
    panel.setActive(false);
    return panel;
}

hf::GameObject& ServicePopups::crossPopup(UiLayout& ui, hf::GameObject& canvas) {
    hf::GameObject& panel = ui.fill(canvas, "CrossPopup");
    ui.image(panel, "", kDim);
    auto& popup = panel.addComponent<CrossPopup>();
    hf::GameObject& picture = ui.node(panel, "ImgButton", kCenter, {0, 0}, {600, 900});
    // The button starts without a sprite. The popup keeps the button's own image, so a picture set
    // there later is the one that takes the click.
    popup._imgButton = ui.button(picture, "", UiLayout::onClick(&popup, &CrossPopup::OnClick)).targetImage();
    ui.buttonNode(panel, "CloseBt", kTopRight, {-60, -60}, {80, 80}, "UI/etc/bt_close",
                  UiLayout::onClick(&popup, &CrossPopup::ClosePopup));
    panel.setActive(false);
    return panel;
}

}  // namespace game
