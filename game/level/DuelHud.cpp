/*
 * Lays out the shared parts of a duel's interface under a canvas or panel: the search, wait, win
 * and lose popups, the fighters' bars, the hint and the countdown. The builders store handles to
 * the widgets the duel later changes in the given DuelScreen, and the buttons call that screen's
 * methods back. The popups and the countdown are built whole and then set inactive, while the bars
 * and the hint are left as they are made. Button listeners keep the screen's address, so it must
 * stay alive and in place for as long as a button can be pressed.
 */
#include "game/level/DuelHud.h"

#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/duel/DuelScreen.h"
#include "game/level/UiKit.h"

namespace game {

using namespace uikit;

namespace {

constexpr glm::vec4 kCard{0.16f, 0.18f, 0.32f, 1.f};
constexpr glm::vec4 kDim{0.02f, 0.02f, 0.06f, 0.6f};
constexpr glm::vec4 kCaptionGrey{0.45f, 0.48f, 0.56f, 1.f};

// A full-screen dimmed popup with a card in the middle; returns the card.
ff::GameObject* Popup(ff::World& w, ff::GameObject* parent, const std::string& name,
                      ff::Handle<ff::GameObject>& popup, glm::vec2 cardSize) {
    // The dim layer fills the parent and takes raycasts, so a tap beside the card stops here and
    // does not reach the screen behind. The card is its child, which is why showing or hiding
    // `popup` moves both together.
    ff::ui::Image* dim = Panel(w, parent, name, Fill(), kDim, "", 0.f);
    dim->raycastTarget = true;
    popup = H(&dim->gameObject());
    ff::ui::Image* card =
        Panel(w, &dim->gameObject(), name + "Card", Center({0.f, 40.f}, cardSize), kCard, "", 48.f);
    card->raycastTarget = true;
    PopIn(&card->gameObject());
    // Hidden from the start. Callers go on adding children to the returned card while it is
    // inactive, and nothing shows until the object behind `popup` is activated.
    dim->gameObject().SetActive(false);
    return &card->gameObject();
}

// An amount with its icon, centred on a row of the card.
ff::ui::Text* AmountRow(ff::World& w, ff::GameObject* card, const std::string& name, float y,
                        const char* icon, glm::vec4 colour) {
    // The row is 560 wide. The icon's centre lies 70 from the left edge and it is 100 wide, so it
    // covers 20 to 120. The text stretches with the row less 140, giving 420, and is shifted 60
    // right, so it covers 130 to 550. Changing the icon's size means changing both text offsets.
    ff::GameObject* row = Node(w, card, name, Center({0.f, y}, {560.f, 110.f}));
    Panel(w, row, name + "Icon",
          {{0.f, 0.5f}, {0.f, 0.5f}, {0.5f, 0.5f}, {70.f, 0.f}, {100.f, 100.f}}, colour, icon, 0.f);
    return Label(w, row, name + "Text",
                 {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {60.f, 0.f}, {-140.f, 0.f}}, "0", 72.f,
                 colour);
}

// A fighter's card on the search popup: name, damage and health.
struct Card {
    // `root` and `name` are set for every card. `damage` and `health` stay null when the card is
    // built without stats, so test them before use.
    ff::GameObject* root = nullptr;
    ff::ui::Text* name = nullptr;
    ff::ui::Text* damage = nullptr;
    ff::ui::Text* health = nullptr;
};

// Builds the frame, band, fist and name first and returns there when `stats` is false, leaving the
// two stat pointers null. BuildSearchPopup hands those nulls to H as they are.
Card FighterCard(ff::World& w, ff::GameObject* parent, const std::string& name, float x,
                 glm::vec4 colour, bool stats) {
    Card card;
    // With a width of 440 and centres at -250 and 250, the two cards span -470 to -30 and 30 to
    // 470, leaving a gap of 60 between them.
    ff::ui::Image* panel =
        Panel(w, parent, name, Center({x, 120.f}, {440.f, 520.f}), kCard, "", 40.f);
    card.root = &panel->gameObject();
    Panel(w, card.root, name + "Band", TopCenter({0.f, 0.f}, {440.f, 24.f}), colour, "", 12.f);
    Panel(w, card.root, name + "Fist", TopCenter({0.f, -70.f}, {150.f, 150.f}), colour, "power",
          0.f);
    card.name =
        Label(w, card.root, name + "Name", TopCenter({0.f, -250.f}, {420.f, 80.f}), "", 58.f);
    if (!stats) {
        return card;
    }
    Label(w, card.root, name + "DamageCaption", TopCenter({-90.f, -340.f}, {200.f, 60.f}), "Damage",
          34.f, kCaptionGrey);
    card.damage = Label(w, card.root, name + "Damage", TopCenter({90.f, -340.f}, {220.f, 60.f}),
                        "0", 42.f, kPower);
    Label(w, card.root, name + "HealthCaption", TopCenter({-90.f, -420.f}, {200.f, 60.f}), "Health",
          34.f, kCaptionGrey);
    card.health = Label(w, card.root, name + "Health", TopCenter({90.f, -420.f}, {220.f, 60.f}),
                        "0", 42.f, kGreen);
    return card;
}

// Does not go through Popup: this one has no card in the middle, and its own nearly opaque
// background fills the canvas and takes the raycasts.
void BuildSearchPopup(ff::World& w, ff::GameObject* c, DuelScreen& s, bool stats) {
    ff::ui::Image* popup =
        Panel(w, c, "PopupSearchEnemy", Fill(), {0.05f, 0.06f, 0.12f, 0.92f}, "", 0.f);
    popup->raycastTarget = true;
    ff::GameObject* p = &popup->gameObject();
    s.popupSearchEnemy = H(p);
    s.objTitle = H(&Label(w, p, "TxtSearching", TopCenter({0.f, -300.f}, {1000.f, 100.f}),
                          "Finding an opponent...", 64.f)
                        ->gameObject());

    // The names start empty and the stats at "0"; the real values have to be written through the
    // handles stored here.
    const Card player = FighterCard(w, p, "PlayerFrame", -250.f, kGreen, stats);
    s.PlayerFrame = H(player.root);
    s.txtNamePlayerInfo = H(player.name);
    s.txtDamagePlayerInfo = H(player.damage);
    s.txtHpPlayerInfo = H(player.health);
    const Card enemy = FighterCard(w, p, "EnemyFrame", 250.f, kEnemyRed, stats);
    s.EnemyFrame = H(enemy.root);
    s.txtNameEnemyInfo = H(enemy.name);
    s.txtDamageEnemyInfo = H(enemy.damage);
    s.txtHpEnemyInfo = H(enemy.health);

    // Until an opponent is "found", a question mark and a turning spinner hold its place.
    ff::ui::Image* unknown = Panel(w, p, "ImgSearch", Center({250.f, 120.f}, {440.f, 520.f}),
                                   {0.1f, 0.11f, 0.2f, 0.96f}, "", 40.f);
    Label(w, &unknown->gameObject(), "ImgSearchMark", Center({0.f, 40.f}, {300.f, 260.f}), "?",
          220.f, kCaptionGrey);
    s.imgSearch = H(&unknown->gameObject());
    // A child of the popup and not of the question mark's panel, so hiding `imgSearch` leaves the
    // spinner showing. It has its own handle and must be hidden separately.
    ff::ui::Image* spinner = Panel(w, p, "IconLoading", Center({250.f, -80.f}, {110.f, 110.f}),
                                   {1.f, 1.f, 1.f, 0.8f}, "gear", 0.f);
    // Half a turn every 0.6 s, then a jump back to the start, without end. Linear easing keeps the
    // speed even across the jump, and the jump itself goes unseen only with an icon that looks the
    // same after half a turn.
    ff::DoLocalRotate(spinner->transform(), {0.f, 0.f, -180.f}, 0.6f)
        .SetEase(ff::Ease::Linear)
        .SetLoops(-1, ff::LoopType::Restart);
    s.iconLoading = H(&spinner->gameObject());
    s.objVs = H(&Label(w, p, "TxtVs", Center({0.f, 120.f}, {160.f, 120.f}), "VS", 88.f, kEnergy)
                     ->gameObject());

    // This button and the fight button share one rectangle, so one has to be hidden while the
    // other is shown. It has no listener and is not interactable: it serves as a status line in a
    // button's shape.
    ff::ui::Button* searching =
        ButtonWith(w, p, "BtnSearch", BottomCenter({0.f, 280.f}, {560.f, 150.f}), kCaptionGrey, "",
                   "Searching...", 54.f);
    searching->interactable = false;
    s.btnSearch = H(&searching->gameObject());
    ff::ui::Button* fight = ButtonWith(w, p, "BtnFight", BottomCenter({0.f, 280.f}, {560.f, 150.f}),
                                       kGreen, "power", "Fight!", 60.f);
    fight->AddListener([screen = &s] { screen->ButtonFight(); });
    s.btnFight = H(&fight->gameObject());
    ff::ui::Button* close = ButtonWith(
        w, p, "BtnCloseSearch", TopRight({-40.f, -60.f}, {130.f, 130.f}), kPower, "close", "");
    close->AddListener([screen = &s] { screen->CloseSearch(); });
    p->SetActive(false);
}

// One fighter's name, damage and health bar across the top of the fight overlay.
void FighterBar(ff::World& w, ff::GameObject* parent, bool isPlayer, DuelScreen& s) {
    // Each side is 500 wide and centred 265 from the middle, so the player's spans -515 to -15 and
    // the enemy's 15 to 515, a gap of 30.
    const float x = isPlayer ? -265.f : 265.f;
    const std::string side = isPlayer ? "Player" : "Enemy";
    ff::GameObject* root = Node(w, parent, side + "Info", TopCenter({x, -70.f}, {500.f, 200.f}));
    // The player's texts are aligned left and the enemy's right, so both sides read from the outer
    // edges of the screen.
    ff::ui::Text* name = Label(
        w, root, "TxtName" + side, TopCenter({0.f, 0.f}, {500.f, 70.f}), "", 50.f, kWhite, true,
        isPlayer ? ff::ui::TextAlignment::MiddleLeft : ff::ui::TextAlignment::MiddleRight);
    ff::ui::Text* damage = Label(
        w, root, "TxtDamage" + side, TopCenter({0.f, -70.f}, {500.f, 50.f}), "", 36.f, kPower, true,
        isPlayer ? ff::ui::TextAlignment::MiddleLeft : ff::ui::TextAlignment::MiddleRight);
    Bar hp = MakeBar(w, root, "HpBar" + side, TopCenter({0.f, -135.f}, {500.f, 56.f}),
                     isPlayer ? kGreen : kEnemyRed, 32.f);
    // The fill is anchored at the outer edge, so as health falls each bar shrinks away from the
    // middle and the two mirror each other.
    hp.fill->fillOrigin = isPlayer ? ff::ui::FillOrigin::Left : ff::ui::FillOrigin::Right;
    hp.fill->SetFillAmount(1.f);
    (isPlayer ? s.txtNamePlayer : s.txtNameEnemy) = H(name);
    (isPlayer ? s.txtDamagePlayer : s.txtDamageEnemy) = H(damage);
    (isPlayer ? s.txtHPPlayer : s.txtHPEnemy) = H(hp.label);
    (isPlayer ? s.imgHpPlayer : s.imgHpEnemy) = H(hp.fill);
}

// The countdown text starts empty and is filled through `txtTimeWait`. The two buttons stack from
// the bottom: "Later" takes 50 to 150 and "Fight now" 200 to 330.
void BuildWaitPopup(ff::World& w, ff::GameObject* c, DuelScreen& s) {
    ff::GameObject* card = Popup(w, c, "PopupWaitFight", s.popupWaitFight, {840.f, 760.f});
    Label(w, card, "TxtWaitTitle", TopCenter({0.f, -60.f}, {760.f, 90.f}), "Next match in", 60.f);
    s.txtTimeWait =
        H(Label(w, card, "TxtTimeWait", Center({0.f, 90.f}, {760.f, 160.f}), "", 120.f, kEnergy));
    ff::ui::Button* skip =
        ButtonWith(w, card, "BtnSkipWait", BottomCenter({0.f, 200.f}, {520.f, 130.f}), kGreen,
                   "play", "Fight now", 50.f);
    skip->AddListener([screen = &s] { screen->SkipWait(); });
    ff::ui::Button* close =
        ButtonWith(w, card, "BtnCloseWait", BottomCenter({0.f, 50.f}, {360.f, 100.f}), kClear, "",
                   "Later", 42.f);
    close->AddListener([screen = &s] { screen->CloseWait(); });
}

// Win and lose are separate popups with their own handles, so each can be shown without the other.
// The amounts start at "0" and must be written before the popup is shown.
void BuildResultPopups(ff::World& w, ff::GameObject* c, DuelScreen& s) {
    ff::GameObject* win = Popup(w, c, "PopupWin", s.popupWin, {860.f, 900.f});
    Label(w, win, "TxtWinTitle", TopCenter({0.f, -60.f}, {760.f, 110.f}), "You win!", 88.f,
          kEnergy);
    // The rows are 110 high and their centres 130 apart, which leaves 20 between them. The lose
    // popup has a single row.
    s.txtEnergyWin = H(AmountRow(w, win, "EnergyWin", 170.f, "energy", kEnergy));
    s.txtGemWin = H(AmountRow(w, win, "GemWin", 40.f, "gem", kGem));
    // The "x5" is fixed text, so a change to the multiplier has to be made in this caption too.
    ff::ui::Button* claim =
        ButtonWith(w, win, "BtnClaimWin", BottomCenter({0.f, 200.f}, {560.f, 140.f}), kGreen,
                   "play", "Claim x5", 56.f);
    claim->AddListener([screen = &s] { screen->BtnClaimWin(); });
    ff::ui::Button* skipWin =
        ButtonWith(w, win, "BtnNoThanksWin", BottomCenter({0.f, 50.f}, {360.f, 100.f}), kClear, "",
                   "No thanks", 42.f);
    skipWin->AddListener([screen = &s] { screen->BtnNotks(); });

    ff::GameObject* lose = Popup(w, c, "PopupLose", s.popupLose, {860.f, 820.f});
    Label(w, lose, "TxtLoseTitle", TopCenter({0.f, -60.f}, {760.f, 110.f}), "You lose", 88.f,
          kEnemyRed);
    s.txtEnergyLose = H(AmountRow(w, lose, "EnergyLose", 110.f, "energy", kEnergy));
    ff::ui::Button* rematch =
        ButtonWith(w, lose, "BtnRematch", BottomCenter({0.f, 200.f}, {560.f, 140.f}), kBlue, "play",
                   "Rematch", 56.f);
    rematch->AddListener([screen = &s] { screen->Rematch(); });
    // Both popups' "No thanks" buttons call the same method with no argument, so BtnNotks cannot
    // tell from the call which popup was declined.
    ff::ui::Button* skipLose =
        ButtonWith(w, lose, "BtnNoThanksLose", BottomCenter({0.f, 50.f}, {360.f, 100.f}), kClear,
                   "", "No thanks", 42.f);
    skipLose->AddListener([screen = &s] { screen->BtnNotks(); });
}

}  // namespace

// Call once per screen: a second call would add a second set of popups and overwrite the handles
// to the first.
void BuildDuelPopups(ff::World& w, ff::GameObject* canvas, DuelScreen& s, bool fighterStats) {
    BuildSearchPopup(w, canvas, s, fighterStats);
    BuildWaitPopup(w, canvas, s);
    BuildResultPopups(w, canvas, s);
}

void BuildFighterBars(ff::World& w, ff::GameObject* parent, DuelScreen& s) {
    FighterBar(w, parent, true, s);
    FighterBar(w, parent, false, s);
}

void BuildDuelHint(ff::World& w, ff::GameObject* panel, DuelScreen& s, const std::string& text) {
    // The hint sits on a band of its own: the canvas behind it may be nearly white.
    ff::ui::Image* hint =
        Panel(w, panel, "TextTut", Center({0.f, -380.f}, {960.f, 190.f}), kPanel, "", 36.f);
    Label(w, &hint->gameObject(), "TextTutText", Fill(), text, 50.f);
    // The handle is to the band and the text is its child, so hiding the hint removes both.
    s.TextTut = H(&hint->gameObject());
}

void BuildDuelCountdown(ff::World& w, ff::GameObject* panel, DuelScreen& s) {
    ff::GameObject* count = Node(w, panel, "ObjCountDown", Center({0.f, 250.f}, {420.f, 420.f}));
    // The group covers the circle and the number together, and with `blocksRaycasts` off, touches
    // pass through the countdown to what lies under it.
    auto* group = count->AddComponent<ff::ui::CanvasGroup>();
    group->blocksRaycasts = false;
    s.objCountDown = H(group);
    ff::ui::Image* circle =
        Panel(w, count, "ImgCircle", Fill(), {1.f, 0.8f, 0.2f, 0.55f}, "circle", 0.f);
    // The circle is filled by angle starting at the top: a fill amount of 0.25 shows a quarter of
    // it.
    circle->fillMethod = ff::ui::FillMethod::Radial360;
    circle->fillOrigin = ff::ui::FillOrigin::Top;
    s.imgCircle = H(circle);
    s.txtCountDown = H(Label(w, count, "TxtCountDown", Fill(), "3", 200.f));
    count->SetActive(false);
}

}  // namespace game
