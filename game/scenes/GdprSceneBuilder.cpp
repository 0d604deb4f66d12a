/*
 * Assembles the consent scene around its controller, which is created first because the buttons'
 * callbacks are bound to it. The elements made afterwards are handed back through the controller's
 * public references, and GdprScene works on those alone.
 */
#include "game/scenes/GdprSceneBuilder.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/scenes/GdprScene.h"
#include "game/scenes/ServicePopups.h"
#include "game/scenes/UiLayout.h"

namespace game {

void GdprSceneBuilder::build(hf::Scene& scene) {
    UiLayout ui(scene);
    hf::GameObject& controller = scene.createObject("GdprScene");
    auto& gdpr = controller.addComponent<GdprScene>();
    auto call = [&gdpr](void (GdprScene::*handler)()) { return UiLayout::onClick(&gdpr, handler); };

    hf::GameObject& canvas = ui.canvas("UI/0_main/bg_main");
    hf::GameObject& loading = ui.node(canvas, "Loading", {0.5f, 0.5f}, {0, 0}, {140, 140});
    ui.image(loading, "UI/7_services/loading");
    loading.setActive(false);
    gdpr._loadingImg = &loading;
    gdpr._gdprPopup =
        &ServicePopups::gdprPopup(ui, canvas, call(&GdprScene::setAgree), call(&GdprScene::setDisagree), false);
    // Closing the consent scene closes the program, as refusing does.
    gdpr._closeBt = &ui.buttonNode(canvas, "CloseBt", {1, 1}, {-60, -60}, {80, 80}, "UI/etc/bt_close",
                                   call(&GdprScene::setDisagree));
    // Hidden only until GdprScene::start, which switches it on whatever the consent state is.
    gdpr._closeBt->setActive(false);
}

}  // namespace game
