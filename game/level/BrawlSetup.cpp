/*
 * Sets up the free-for-all brawl: a manager that holds recipes for bots and weapons, the player's
 * fighter on the existing avatar, and a hidden screen with its buttons. Bots and weapons are not
 * created here; the manager gets templates whose functions build one each time they are run. Bots
 * and the player go through the same status display and fighter helpers, so a change there reaches
 * both. BuildBrawl runs the steps in order, since the screen needs the player's side to exist.
 * Sight and layer constants are shared between what a bot can see and the cone drawn for it.
 */
#include "game/level/BrawlSetup.h"

#include "engine/animation/Animator.h"
#include "engine/camera/FaceCamera.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/art/FlagArt.h"
#include "game/brawl/BotFreeForAll.h"
#include "game/brawl/EventAnimationFreeForAll.h"
#include "game/brawl/FieldOfView.h"
#include "game/brawl/FighterFreeForAll.h"
#include "game/brawl/MainPlayerFreeForAll.h"
#include "game/brawl/ManagerGameFreeForAll.h"
#include "game/brawl/UIControllerFreeForAll.h"
#include "game/brawl/WeaponFreeForAll.h"
#include "game/level/GymBuilder.h"
#include "game/level/MainScene.h"
#include "game/level/UiKit.h"
#include "game/player/ControlMuscle.h"
#include "game/player/ControlSkin.h"
#include "game/player/PlayerAvatar.h"
#include "game/player/PlayerController.h"
#include "game/screens/UIController.h"

#include <array>
#include <memory>

namespace game {

using namespace uikit;

namespace {

constexpr int kTotalBot = 8;
// The status display is a world-space canvas this many units across, kStatusScale metres each.
constexpr glm::vec2 kStatusSize{260.f, 110.f};
// At this scale the 260 by 110 canvas comes out 1.3 metres wide and 0.55 metres high.
constexpr float kStatusScale = 0.005f;
constexpr float kBrawlBotContactRadius = 0.9f;
constexpr float kBotSpeed = 6.f;
constexpr float kBrawlBotAcceleration = 20.f;
constexpr float kBrawlBotStoppingDistance = 1.2f;
// Used both for the bot's sight and for the drawn cone, so the cone on the floor keeps showing the
// range and angle the bot is given.
constexpr float kViewRadius = 5.f;
constexpr float kViewAngle = 90.f;
// The touch volume sits above a lying weapon, clear of the floor it rests on.
constexpr float kWeaponTouchRadius = 0.45f;
// With a radius of 0.45 the sphere's lowest point is 0.1 above the weapon's origin while the
// weapon is upright. Lowering the offset or widening the radius by more than that takes it below
// the origin.
constexpr glm::vec3 kWeaponTouchOffset{0.f, 0.55f, 0.f};
constexpr glm::vec4 kConeColour{1.f, 0.8f, 0.25f, 0.4f};

// Both layers are needed because bots are on the character layer: with the player layer alone they
// could not pick each other as targets.
const ff::LayerMask kFighters = ff::LayerBit(layers::kPlayer) | ff::LayerBit(layers::kCharacter);
const ff::LayerMask kObstacles = ff::LayerBit(layers::kGround);

// Raw pointers to the parts that callers wire up while building. They are turned into handles
// before being stored in a component, so this struct should not be kept.
struct StatusDisplay {
    ff::GameObject* root = nullptr;
    ff::ui::Image* hp = nullptr;
    ff::ui::Text* name = nullptr;
    ff::ui::Image* flag = nullptr;
};

// The display turns to face the camera; its canvas, turned half round inside it, reads the
// right way from there.
StatusDisplay BuildStatus(ff::World& w, ff::GameObject* parent) {
    ff::GameObject* holder = w.CreateObject("StatusFreeForAll", parent);
    holder->AddComponent<ff::FaceCamera>()->mode = ff::FaceCamera::Mode::AtCamera;
    ff::ui::Canvas* canvas = ff::ui::CreateCanvas(w, "StatusCanvas", holder);
    canvas->renderMode = ff::ui::RenderMode::WorldSpace;
    canvas->referenceResolution = kStatusSize;
    ff::GameObject* c = &canvas->gameObject();
    c->transform().SetLocalScale(glm::vec3(kStatusScale));
    c->transform().SetLocalEulerAngles({0.f, 180.f, 0.f});
    Panel(w, c, "Back", Fill(), {0.08f, 0.09f, 0.16f, 0.55f}, "", 20.f);
    StatusDisplay s;
    s.root = holder;
    // The canvas is 260 wide with its centre at 0, so the flag covers -121 to -55 and the name -49
    // to 121. That leaves 6 units between them; widening either one means moving the other.
    s.flag = Panel(w, c, "Flag", Center({-88.f, 18.f}, {66.f, 44.f}), kWhite, "", 0.f);
    AddFlagShapes(w, *s.flag);
    s.name = Label(w, c, "Name", Center({36.f, 18.f}, {170.f, 44.f}), "", 32.f, kWhite, true,
                   ff::ui::TextAlignment::MiddleLeft);
    const Bar bar = MakeBar(w, c, "Hp", Center({0.f, -28.f}, {230.f, 30.f}), kGreen, 22.f);
    s.hp = bar.fill;
    // Hidden until needed. The fighter gets a handle to this holder, so the whole display is
    // switched on or off with one object.
    holder->SetActive(false);
    return s;
}

// Shared by the bots and the player; only `isBot` tells the two apart here. The animator, the
// muscle control and every status part used are dereferenced at once, so none may be null.
FighterFreeForAll* AddFighter(ff::GameObject* root, const BodyParts& body,
                              const StatusDisplay& status, bool isBot) {
    auto* fighter = root->AddComponent<FighterFreeForAll>();
    fighter->isBot = isBot;
    fighter->targetOpponent = kFighters;
    fighter->animator = body.animator->handle<ff::Animator>();
    fighter->muscle = body.muscle->handle<ControlMuscle>();
    fighter->objStatus = status.root->handle();
    fighter->imgHp = status.hp->handle<ff::ui::Image>();
    fighter->nameText = status.name->handle<ff::ui::Text>();
    // The event component goes on the body node, a different object from the fighter's, and
    // therefore needs a handle back to it.
    body.node->AddComponent<EventAnimationFreeForAll>()->fighter =
        fighter->handle<FighterFreeForAll>();
    return fighter;
}

// Purely for show: the bot's own sight is set separately in BuildBot, so a bot without this cone
// still has it.
void AddViewCone(ff::World& w, ff::GameObject* root) {
    ff::GameObject* o = w.CreateObject("ViewCone", root);
    // A custom mesh has no built-in shape, so the FieldOfView component below is given this
    // renderer through viewMeshFilter.
    auto* shape = o->AddComponent<ff::MeshRenderer>(ff::MeshKind::Custom, kConeColour);
    // The cone's colour has an alpha of 0.4, which needs transparent drawing to show the floor
    // through it.
    shape->transparent = true;
    shape->castShadows = false;
    shape->receiveShadows = false;
    shape->gloss = 0.f;
    auto* cone = o->AddComponent<FieldOfView>();
    cone->viewRadius = kViewRadius;
    cone->viewAngle = kViewAngle;
    cone->targetMask = kFighters;
    cone->obstacleMask = kObstacles;
    cone->viewMeshFilter = shape->handle<ff::MeshRenderer>();
}

// Builds one complete bot, and runs once for every bot the template makes. The order follows the
// needs of each part: the fighter takes the body and the status display, and the bot component
// comes last because it links to all of them.
ff::GameObject* BuildBot(ff::World& w, const BodyModelFactory& factory,
                         const std::shared_ptr<const ff::AnimatorController>& controller,
                         bool drawn) {
    ff::GameObject* root = w.CreateObject("BotFreeForAll");
    root->SetTag("Fighter");
    root->SetLayer(layers::kCharacter);
    ff::NavAgentParams params;
    params.speed = kBotSpeed;
    params.acceleration = kBrawlBotAcceleration;
    params.stoppingDistance = kBrawlBotStoppingDistance;
    auto* agent = root->AddComponent<ff::NavMeshAgent>(params);
    // Kinematic, so that collisions and gravity do not move the body while the navigation agent
    // steers it.
    root->AddComponent<ff::Rigidbody>()->SetKinematic(true);
    root->AddComponent<ff::SphereCollider>(kBrawlBotContactRadius, glm::vec3(0.f, 1.f, 0.f), true);
    const BodyParts body = BuildBody(w, root, factory, controller);
    body.node->SetLayer(layers::kCharacter);
    // The skin control takes a layer value of its own, apart from the object layers set just
    // above.
    body.skin->layer = kLayerOtherSkin;
    const StatusDisplay status = BuildStatus(w, root);
    FighterFreeForAll* fighter = AddFighter(root, body, status, true);
    auto* bot = root->AddComponent<BotFreeForAll>();
    bot->agent = agent->handle<ff::NavMeshAgent>();
    bot->fighter = fighter->handle<FighterFreeForAll>();
    bot->controlSkin = body.skin->handle<ControlSkin>();
    bot->imgFlag = status.flag->handle<ff::ui::Image>();
    // Set whether or not the bot is drawn, since the sight belongs to the game and the cone to the
    // picture.
    bot->sight = SightCone{kViewRadius, kViewAngle, kFighters, kObstacles};
    if (drawn) {
        AddViewCone(w, root);
    }
    return root;
}

// A weapon kind: its handle and heads as shapes, its solid box and its mass.
struct WeaponKind {
    const char* name;
    glm::vec3 box;
    float mass;
    glm::vec4 colour;
};

// The position in this list matters: WeaponArt picks the shapes by index, with 0 for the dumbbell,
// 1 for the kettlebell and anything else drawn as a plate. Reordering the entries, or adding a
// fourth, means changing that switch too.
constexpr std::array<WeaponKind, 3> kWeaponKinds{{
    {"Dumbbell", {0.9f, 0.3f, 0.3f}, 2.f, {0.25f, 0.27f, 0.32f, 1.f}},
    {"Kettlebell", {0.5f, 0.55f, 0.5f}, 3.f, {0.85f, 0.32f, 0.22f, 1.f}},
    {"Plate", {0.7f, 0.12f, 0.7f}, 2.5f, {0.22f, 0.45f, 0.9f, 1.f}},
}};

// The shapes carry no collider. A weapon's solid form is the single box from its kind, so changes
// to the art leave its physics alone.
void Shape(ff::World& w, ff::GameObject* parent, ff::MeshKind kind, glm::vec3 at, glm::vec3 size,
           glm::vec4 colour) {
    ff::GameObject* o = w.CreateObject("Shape", parent);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale(size);
    o->AddComponent<ff::MeshRenderer>(kind, colour)->gloss = 0.6f;
}

void WeaponArt(ff::World& w, ff::GameObject* root, const WeaponKind& k, std::size_t index) {
    const glm::vec4 grip{0.75f, 0.76f, 0.8f, 1.f};
    switch (index) {
        case 0:
            Shape(w, root, ff::MeshKind::Cylinder, {}, {0.08f, 0.35f, 0.08f}, grip);
            Shape(w, root, ff::MeshKind::Sphere, {-0.35f, 0.f, 0.f}, glm::vec3(0.3f), k.colour);
            Shape(w, root, ff::MeshKind::Sphere, {0.35f, 0.f, 0.f}, glm::vec3(0.3f), k.colour);
            break;
        case 1:
            Shape(w, root, ff::MeshKind::Sphere, {0.f, -0.05f, 0.f}, glm::vec3(0.48f), k.colour);
            Shape(w, root, ff::MeshKind::RoundedBox, {0.f, 0.25f, 0.f}, {0.3f, 0.08f, 0.08f}, grip);
            break;
        default:
            Shape(w, root, ff::MeshKind::Cylinder, {}, {0.7f, 0.06f, 0.7f}, k.colour);
            // The hub is scaled to 0.07 against the disc's 0.06, so it stands out a little on both
            // faces instead of lying flush with them.
            Shape(w, root, ff::MeshKind::Cylinder, {}, {0.15f, 0.07f, 0.15f}, grip);
            break;
    }
}

// `index` must be below the size of kWeaponKinds, as the lookup does not check it. The body, the
// box and the touch sphere are made with or without art, so an undrawn weapon behaves the same.
ff::GameObject* BuildWeapon(ff::World& w, std::size_t index, bool drawn) {
    const WeaponKind& k = kWeaponKinds[index];
    ff::GameObject* root = w.CreateObject(k.name);
    root->SetLayer(WeaponFreeForAll::kLayerLying);
    // Left non-kinematic, unlike a bot's body, so the mass of the kind counts when the weapon is
    // thrown or falls.
    root->AddComponent<ff::Rigidbody>()->SetMass(k.mass);
    root->AddComponent<ff::BoxCollider>(k.box);
    root->AddComponent<ff::SphereCollider>(kWeaponTouchRadius, kWeaponTouchOffset, true);
    root->AddComponent<WeaponFreeForAll>();
    if (drawn) {
        WeaponArt(w, root, k, index);
    }
    return root;
}

void BuildMatch(ff::World& w, const SceneContent& content) {
    auto* match = w.CreateObject("ManagerGameFreeForAll")->AddComponent<ManagerGameFreeForAll>();
    match->TotalBot = kTotalBot;
    match->flags = CountryFlags();
    // Copied out of `content` because the template functions run after this call has returned.
    // They capture these copies by value and do not depend on `content` still being there.
    const BodyModelFactory factory = content.bodies;
    const auto controller = content.animations->at("freeforall");
    const bool drawn = content.drawn;
    match->botTemplate = std::make_shared<const ff::Template>(
        ff::Template{"BotFreeForAll", [factory, controller, drawn](ff::World& world) {
                         return BuildBot(world, factory, controller, drawn);
                     }});
    for (std::size_t i = 0; i < kWeaponKinds.size(); ++i) {
        // Each function captures its own `i`, so the template at position 1 builds a kettlebell
        // whenever it is run. The order of weaponTemplates is that of kWeaponKinds.
        match->weaponTemplates.push_back(std::make_shared<const ff::Template>(
            ff::Template{kWeaponKinds[i].name,
                         [i, drawn](ff::World& world) { return BuildWeapon(world, i, drawn); }}));
    }
}

// Adds to the avatar's own root instead of making a new object, so the body and controller it
// already has are reused. The fighter gets the same status display as a bot, with the flag part
// switched off.
MainPlayerFreeForAll* BuildPlayerSide(ff::World& w, const SceneContent& content,
                                      const PlayerAvatar& avatar) {
    const StatusDisplay status = BuildStatus(w, avatar.root);
    status.flag->gameObject().SetActive(false);  // the player fights under no flag
    FighterFreeForAll* fighter = AddFighter(avatar.root, avatar.body, status, false);
    // Switched on for the brawl only.
    fighter->SetEnabled(false);
    auto* side = avatar.root->AddComponent<MainPlayerFreeForAll>();
    // The same controller the bots are built with, but only stored here: the avatar's animator is
    // not touched at this point.
    side->runtimeAnimatorFreeForAll = content.animations->at("freeforall");
    side->fighter = fighter->handle<FighterFreeForAll>();
    side->player = avatar.controller->handle<PlayerController>();
    return side;
}

// Takes the player by reference because the screen cannot work without one. Both buttons call the
// screen component through a raw pointer, which holds because the component sits on the canvas
// that carries them.
ff::GameObject* BuildHud(ff::World& w, MainPlayerFreeForAll& player) {
    ff::ui::Canvas* canvas = ff::ui::CreateCanvas(w, "CanvasFreeForAll");
    canvas->sortOrder = 10;
    ff::GameObject* c = &canvas->gameObject();
    auto* screen = c->AddComponent<UIControllerFreeForAll>();
    screen->player = player.handle<MainPlayerFreeForAll>();
    // Below the wallet's counters and bars; the attack button above the jump button.
    ff::ui::Image* top =
        Panel(w, c, "PanelStanding", TopCenter({0.f, -310.f}, {620.f, 90.f}), kPanel, "", 40.f);
    // Starts empty; the screen keeps the handle to write the standing into it.
    screen->txtStanding =
        Label(w, &top->gameObject(), "TxtStanding", Fill(), "", 46.f)->handle<ff::ui::Text>();
    ButtonWith(w, c, "BtnAttackFreeForAll", BottomRight({-70.f, 580.f}, {250.f, 250.f}), kPower,
               "power", "Hit", 56.f)
        ->AddListener([screen] { screen->ButtonAttack(); });
    ButtonWith(w, c, "BtnEndFreeForAll", TopLeft({40.f, -420.f}, {220.f, 110.f}), kPanel, "", "End",
               48.f)
        ->AddListener([screen] { screen->EndFreeForAllGame(); });
    // Switched off after all children are in place. The caller stores the returned canvas so the
    // UI can bring it up.
    c->SetActive(false);
    return c;
}

}  // namespace

// The player's side must come before the screen, which stores a handle to it. `ui` receives the
// only link to the hidden canvas made here.
void BuildBrawl(ff::World& world, const SceneContent& content, UIController& ui,
                const PlayerAvatar& avatar) {
    BuildMatch(world, content);
    MainPlayerFreeForAll* player = BuildPlayerSide(world, content, avatar);
    ui.CanvasFreeForAll = BuildHud(world, *player)->handle();
}

}  // namespace game
