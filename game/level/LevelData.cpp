#include "game/level/LevelData.h"

#include "game/core/ContentPaths.h"
#include "game/data/ContentError.h"
#include "game/player/BodyModelFactory.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <set>

namespace game {

namespace {

using nlohmann::json;

// Reads the fields of one entry, naming the entry and the field in every error.
class Entry {
  public:
    Entry(const std::string& file, std::string where, const json& j)
        : file_(file), where_(std::move(where)), j_(j) {
        if (!j_.is_object()) {
            Fail("", "expected an object");
        }
    }

    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        std::string msg = file_ + ": " + where_;
        if (!field.empty()) {
            msg += ": field \"" + field + "\"";
        }
        throw ContentError(msg + ": " + what);
    }

    bool Has(const char* f) const { return j_.contains(f); }

    const json& Get(const char* f) const {
        if (!j_.contains(f)) {
            Fail(f, "missing");
        }
        return j_.at(f);
    }

    std::string String(const char* f) const {
        const json& v = Get(f);
        if (!v.is_string()) {
            Fail(f, "expected a string");
        }
        return v.get<std::string>();
    }

    float Number(const char* f) const {
        const json& v = Get(f);
        if (!v.is_number()) {
            Fail(f, "expected a number");
        }
        return v.get<float>();
    }

    int Int(const char* f, int lo, int hi) const {
        const json& v = Get(f);
        if (!v.is_number_integer()) {
            Fail(f, "expected an integer");
        }
        const int i = v.get<int>();
        if (i < lo || i > hi) {
            Fail(f, std::to_string(i) + " is out of range " + std::to_string(lo) + ".." +
                        std::to_string(hi));
        }
        return i;
    }

    template <int N>
    glm::vec<N, float> Vec(const char* f) const {
        const json& v = Get(f);
        if (!v.is_array() || v.size() != N ||
            !std::all_of(v.begin(), v.end(), [](const json& x) { return x.is_number(); })) {
            Fail(f, "expected " + std::to_string(N) + " numbers");
        }
        glm::vec<N, float> out(0.f);
        for (int i = 0; i < N; ++i) {
            out[i] = v[static_cast<std::size_t>(i)].get<float>();
        }
        return out;
    }

    void OnlyFields(std::initializer_list<const char*> known) const {
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            if (std::none_of(known.begin(), known.end(),
                             [&](const char* k) { return it.key() == k; })) {
                Fail(it.key(), "unknown field");
            }
        }
    }

  private:
    const std::string& file_;
    std::string where_;
    const json& j_;
};

const json& List(const Entry& root, const char* f) {
    const json& v = root.Get(f);
    if (!v.is_array()) {
        root.Fail(f, "expected a list");
    }
    return v;
}

constexpr std::array<const char*, 9> kAreaTypes = {
    "Free", "Train", "IO", "Boxing", "Slapking", "Sumo", "FreeForAll", "TeamMatch", "BossFight"};

LevelArea ReadArea(const Entry& e) {
    LevelArea a;
    a.name = e.String("name");
    a.type = e.String("type");
    if (std::none_of(kAreaTypes.begin(), kAreaTypes.end(),
                     [&](const char* t) { return a.type == t; })) {
        e.Fail("type", "unknown kind \"" + a.type + "\"");
    }
    a.position = e.Vec<3>("position");
    a.radius = e.Number("radius");
    if (a.radius <= 0.f) {
        e.Fail("radius", "must be above 0");
    }
    a.powerToUnlock = e.Int("powerToUnlock", 0, 1'000'000'000);
    a.rotation = e.Vec<3>("rotation");
    a.posIn = e.Vec<3>("posIn");
    a.posOut = e.Vec<3>("posOut");
    if (a.type == "Train") {
        e.OnlyFields({"name", "type", "position", "radius", "powerToUnlock", "rotation", "posIn",
                      "posOut", "idEx", "idWeight", "machine", "camera"});
        a.idEx = e.Int("idEx", 0, kExerciseCount - 1);
        a.idWeight = e.Int("idWeight", 0, kWeightCount - 1);
        a.machine = e.String("machine");
        a.camera = e.Vec<3>("camera");
    } else if (a.type == "IO") {
        e.OnlyFields({"name", "type", "position", "radius", "powerToUnlock", "rotation", "posIn",
                      "posOut", "idMap", "center", "range"});
        a.idMap = e.Int("idMap", 1, kMapCount);
        a.center = e.Vec<3>("center");
        a.range = e.Number("range");
    } else if (a.type == "FreeForAll") {
        e.OnlyFields({"name", "type", "position", "radius", "powerToUnlock", "rotation", "posIn",
                      "posOut", "center", "range"});
        a.center = e.Vec<3>("center");
        a.range = e.Number("range");
    } else {
        e.OnlyFields({"name", "type", "position", "radius", "powerToUnlock", "rotation", "posIn",
                      "posOut", "camera"});
        if (e.Has("camera")) {
            a.camera = e.Vec<3>("camera");
        }
    }
    return a;
}

}  // namespace

LevelData LoadLevel(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw ContentError(path + ": cannot read the level");
    }
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        throw ContentError(path + ": not valid JSON");
    }
    LevelData level;
    level.source = path;
    const Entry root(path, "level", doc);
    root.OnlyFields({"playerStart", "floors", "walls", "barriers", "areas", "spawnField", "spots"});
    level.playerStart = root.Vec<3>("playerStart");

    const json& floors = List(root, "floors");
    for (std::size_t i = 0; i < floors.size(); ++i) {
        const Entry e(path, "floor " + std::to_string(i), floors[i]);
        e.OnlyFields({"name", "center", "size", "map"});
        LevelFloor f{e.String("name"), e.Vec<3>("center"), e.Vec<2>("size"),
                     e.Int("map", 1, kMapCount)};
        if (f.size.x <= 0.f || f.size.y <= 0.f) {
            e.Fail("size", "must be above 0");
        }
        level.floors.push_back(f);
    }
    if (level.floors.empty()) {
        root.Fail("floors", "the gym needs a walkable floor");
    }
    const json& walls = List(root, "walls");
    for (std::size_t i = 0; i < walls.size(); ++i) {
        const Entry e(path, "wall " + std::to_string(i), walls[i]);
        e.OnlyFields({"name", "center", "size"});
        level.walls.push_back({e.String("name"), e.Vec<3>("center"), e.Vec<3>("size")});
    }
    const json& barriers = List(root, "barriers");
    std::set<int> barrierMaps;
    for (std::size_t i = 0; i < barriers.size(); ++i) {
        const Entry e(path, "barrier " + std::to_string(i), barriers[i]);
        e.OnlyFields({"idMap", "kind", "center", "width", "unlockCamera"});
        LevelBarrier b{e.Int("idMap", 1, 2), e.String("kind"), e.Vec<3>("center"),
                       e.Number("width"), e.Vec<3>("unlockCamera")};
        const char* expected = b.idMap == 1 ? "gate" : "doors";
        if (b.kind != expected) {
            e.Fail("kind", "map " + std::to_string(b.idMap) + " is closed by \"" + expected +
                               "\", not \"" + b.kind + "\"");
        }
        if (!barrierMaps.insert(b.idMap).second) {
            e.Fail("idMap", "a second barrier for map " + std::to_string(b.idMap));
        }
        level.barriers.push_back(b);
    }
    const json& areas = List(root, "areas");
    std::set<std::string> names;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const Entry e(path, "area " + std::to_string(i), areas[i]);
        LevelArea a = ReadArea(e);
        if (!names.insert(a.name).second) {
            e.Fail("name", "\"" + a.name + "\" is used twice");
        }
        level.areas.push_back(a);
    }
    {
        const Entry field(path, "spawnField", root.Get("spawnField"));
        field.OnlyFields({"corners"});
        const json& corners = field.Get("corners");
        if (!corners.is_array() || corners.size() != 4) {
            field.Fail("corners", "expected four corners");
        }
        for (std::size_t i = 0; i < 4; ++i) {
            json holder = json::object();
            holder["at"] = corners[i];
            const Entry c(path, "spawnField corner " + std::to_string(i), holder);
            level.spawnCorners.push_back(c.Vec<3>("at"));
        }
    }
    const json& spots = List(root, "spots");
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const Entry e(path, "spot " + std::to_string(i), spots[i]);
        e.OnlyFields({"name", "kind", "position"});
        level.spots.push_back({e.String("name"), e.String("kind"), e.Vec<3>("position")});
    }
    return level;
}

LevelData LoadLevelOrExit() {
    try {
        return LoadLevel(ContentPath("level/gym.json"));
    } catch (const ContentError& e) {
        FailContent(e);
    }
}

}  // namespace game
