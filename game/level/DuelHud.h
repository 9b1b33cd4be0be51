#pragma once

#include "engine/core/MathUtil.h"

#include <string>

namespace ff {
class GameObject;
class World;
}  // namespace ff

namespace game {

class DuelScreen;

// The red of an opponent's bars and titles.
inline constexpr glm::vec4 kEnemyRed{0.93f, 0.3f, 0.3f, 1.f};

// Every duel screen's popups on its canvas: the search with both fighters' cards (with their
// damage and health when `fighterStats`), the wait with its skip offer, and the win and lose
// popups with their offers.
void BuildDuelPopups(ff::World& w, ff::GameObject* canvas, DuelScreen& s, bool fighterStats = true);
// Both fighters' names, damage and health bars across the top of `parent`.
void BuildFighterBars(ff::World& w, ff::GameObject* parent, DuelScreen& s);
// The duel's hint on a band of its own low on `panel`.
void BuildDuelHint(ff::World& w, ff::GameObject* panel, DuelScreen& s, const std::string& text);
// The 3-2-1 countdown with its draining circle, hidden until it runs.
void BuildDuelCountdown(ff::World& w, ff::GameObject* panel, DuelScreen& s);

}  // namespace game
