/*
 * Compares the board's front picture with its own on each frame and switches the text's opacity to
 * match; the number itself is written once, in start.
 */
#include "game/play/ScoreboardCenterText.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

// A shown text hides once its opacity is at least this.
constexpr float kShownOpacity = 0.9f;

}  // namespace

void ScoreboardCenterText::start() {
    if (!scoreBoard) scoreBoard = scene().findObjectOfType<ScoreBoard>(true);
    if (auto* text = getComponent<hf::Text>()) text->setText(std::to_string(shownNumber()));
}

void ScoreboardCenterText::update() {
    auto* text = getComponent<hf::Text>();
    ScoreBoard* board = scoreBoard.get();
    if (!text || !board || !board->CenterInfo) return;
    // During a cross-fade the front sprite is still the old one, so the number switches when the
    // fade ends.
    const bool own = board->CenterInfo->sprite() == board->picture(ownPicture_);
    if (own && text->color.a < 1.0f)
        text->color = hf::Color::white();
    else if (!own && text->color.a >= kShownOpacity)
        text->color = {1, 1, 1, 0};
}

}  // namespace game
