/*
 * Reads the gym's level file into a LevelData, checking it section by section: floors, walls,
 * barriers, areas, spawn field, spots, tutorial and direction arrow. Each JSON object is wrapped
 * in a ContentEntry that carries the file path and a label such as "area 3", so an error can say
 * where it arose. The first problem ends the load and no partial level is returned. The code after
 * a Fail call relies on it not returning.
 */
#include "game/level/LevelData.h"

#include "game/data/ContentEntry.h"
#include "game/player/BodyModelFactory.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <set>

namespace game {

namespace {

using nlohmann::json;

// The accepted area kinds. A new one needs an entry here and, if it has fields of its own, a
// branch in ReadArea; without a branch it is read like "Free".
constexpr std::array<const char*, 9> kAreaTypes = {
    "Free", "Train", "IO", "Boxing", "Slapking", "Sumo", "FreeForAll", "TeamMatch", "BossFight"};

// A list of points under `field`, between 1 and `most` of them.
std::vector<glm::vec3> ReadPoints(const std::string& path, const ContentEntry& e,
                                  const std::string& where, const char* field, std::size_t most) {
    // Each point is put into a small object under "at" so that ContentEntry can check it like any
    // named field. For the third corner of "area 3" the label becomes "area 3 corners 2", as the
    // index counts from 0.
    const json& list = e.Get(field);
    // The array test is needed besides the size tests: a JSON number or string reports a size of 1
    // and would pass them.
    if (!list.is_array() || list.empty() || list.size() > most) {
        e.Fail(field, fmt::format("expected a list of 1 to {} points", most));
    }
    std::vector<glm::vec3> points;
    for (std::size_t i = 0; i < list.size(); ++i) {
        json holder = json::object();
        holder["at"] = list[i];
        const ContentEntry p(path, where + " " + field + " " + std::to_string(i), holder);
        points.push_back(p.Vec<3>("at"));
    }
    return points;
}

// Reads the fields common to all kinds, then branches on the type. Each branch lists every field
// its kind may have, common ones included, so a new common field must be added to all five lists.
// Fields that belong to other kinds keep the values LevelArea starts with.
LevelArea ReadArea(const std::string& path, const std::string& where, const ContentEntry& e) {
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
        // Exercise and weight ids count from 0, so the highest allowed is the count less one. Map
        // ids count from 1 and run up to the count itself.
        a.idEx = e.Int("idEx", 0, kExerciseCount - 1);
        a.idWeight = e.Int("idWeight", 0, kWeightCount - 1);
        a.machine = e.String("machine");
        a.camera = e.Vec<3>("camera");
    } else if (a.type == "IO") {
        e.OnlyFields({"name", "type", "position", "radius", "powerToUnlock", "rotation", "posIn",
                      "posOut", "idMap", "center", "range", "corners", "radarCamera"});
        a.idMap = e.Int("idMap", 1, kMapCount);
        a.center = e.Vec<3>("center");
        a.range = e.Number("range");
        if (a.range <= 0.f) {
            e.Fail("range", "must be above 0");
        }
        // At least one corner and at most `kMaxArenaCorners`; ReadPoints enforces both ends.
        a.corners = ReadPoints(path, e, where, "corners", kMaxArenaCorners);
        a.radarCamera = e.Vec<3>("radarCamera");
    } else if (a.type == "Boxing" || a.type == "Slapking" || a.type == "Sumo") {
        e.OnlyFields({"name", "type", "position", "radius", "powerToUnlock", "rotation", "posIn",
                      "posOut", "camera", "opponent"});
        a.camera = e.Vec<3>("camera");
        a.opponent = e.Vec<3>("opponent");
    } else if (a.type == "FreeForAll") {
        e.OnlyFields({"name", "type", "position", "radius", "powerToUnlock", "rotation", "posIn",
                      "posOut", "center", "range"});
        a.center = e.Vec<3>("center");
        a.range = e.Number("range");
    } else {
        // Reached by "Free", "TeamMatch" and "BossFight". Their camera is optional, and without it
        // `camera` keeps its starting value.
        e.OnlyFields({"name", "type", "position", "radius", "powerToUnlock", "rotation", "posIn",
                      "posOut", "camera"});
        if (e.Has("camera")) {
            a.camera = e.Vec<3>("camera");
        }
    }
    return a;
}

}  // namespace

// Indexes in the error labels count from 0, so "floor 1" is the second floor in the file.
LevelData LoadLevel(const std::string& path) {
    const json doc = ReadContentJson(path, "level");
    LevelData level;
    // BuildGymNavMesh passes this on with the geometry, which lets a failed mesh build name the
    // level.
    level.source = path;
    const ContentEntry root(path, "level", doc);
    root.OnlyFields({"playerStart", "floors", "walls", "barriers", "areas", "spawnField", "spots",
                     "tutorial", "directionArrow"});
    level.playerStart = root.Vec<3>("playerStart");

    const json& floors = root.List("floors");
    for (std::size_t i = 0; i < floors.size(); ++i) {
        const ContentEntry e(path, "floor " + std::to_string(i), floors[i]);
        e.OnlyFields({"name", "center", "size", "map"});
        // Filled by position, so these values must stay in the order of LevelFloor's members. The
        // size's second number is the depth along z, since the gym builder supplies a floor's
        // thickness itself.
        LevelFloor f{e.String("name"), e.Vec<3>("center"), e.Vec<2>("size"),
                     e.Int("map", 1, kMapCount)};
        if (f.size.x <= 0.f || f.size.y <= 0.f) {
            e.Fail("size", "must be above 0");
        }
        // The navigation mesh is built with cells of 0.4, so a floor of 100 by 100 already means
        // 250 by 250 cells, and doubling the side makes four times as many.
        if (f.size.x > kMaxFloorSide || f.size.y > kMaxFloorSide) {
            e.Fail("size", fmt::format("must be at most {} on each side", kMaxFloorSide));
        }
        // The file's order is kept and matters: the decor players are set around the first floor.
        level.floors.push_back(f);
    }
    if (level.floors.empty()) {
        root.Fail("floors", "the gym needs a walkable floor");
    }
    const json& walls = root.List("walls");
    for (std::size_t i = 0; i < walls.size(); ++i) {
        const ContentEntry e(path, "wall " + std::to_string(i), walls[i]);
        e.OnlyFields({"name", "center", "size"});
        // Sizes are full extents; the navigation build halves them itself.
        level.walls.push_back({e.String("name"), e.Vec<3>("center"), e.Vec<3>("size")});
    }
    const json& barriers = root.List("barriers");
    std::set<int> barrierMaps;
    for (std::size_t i = 0; i < barriers.size(); ++i) {
        const ContentEntry e(path, "barrier " + std::to_string(i), barriers[i]);
        e.OnlyFields({"idMap", "kind", "center", "width", "unlockCamera"});
        // Only maps 1 and 2 can have a barrier, and each has a fixed kind: "gate" for map 1,
        // "doors" for map 2.
        LevelBarrier b{e.Int("idMap", 1, 2), e.String("kind"), e.Vec<3>("center"),
                       e.Number("width"), e.Vec<3>("unlockCamera")};
        const char* expected = b.idMap == 1 ? "gate" : "doors";
        if (b.kind != expected) {
            e.Fail("kind", "map " + std::to_string(b.idMap) + " is closed by \"" + expected +
                               "\", not \"" + b.kind + "\"");
        }
        // `insert` reports false in `second` when the id is already in the set. With two ids
        // allowed, a level has at most two barriers, and it may have none.
        if (!barrierMaps.insert(b.idMap).second) {
            e.Fail("idMap", "a second barrier for map " + std::to_string(b.idMap));
        }
        level.barriers.push_back(b);
    }
    const json& areas = root.List("areas");
    std::set<std::string> names;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const std::string where = "area " + std::to_string(i);
        const ContentEntry e(path, where, areas[i]);
        LevelArea a = ReadArea(path, where, e);
        // Area names must be unique across all kinds, and the comparison is exact, so names
        // differing only in case count as different.
        if (!names.insert(a.name).second) {
            e.Fail("name", "\"" + a.name + "\" is used twice");
        }
        level.areas.push_back(a);
    }
    {
        const ContentEntry field(path, "spawnField", root.Get("spawnField"));
        field.OnlyFields({"corners"});
        const json& corners = field.Get("corners");
        // Has to come before the loop, which reads indexes 0 to 3: indexing a const JSON array
        // past its end is undefined and raises no error.
        if (!corners.is_array() || corners.size() != 4) {
            field.Fail("corners", "expected four corners");
        }
        for (std::size_t i = 0; i < 4; ++i) {
            // The same wrapping as in ReadPoints, so a bad corner is reported as, for example,
            // "spawnField corner 2".
            json holder = json::object();
            holder["at"] = corners[i];
            const ContentEntry c(path, "spawnField corner " + std::to_string(i), holder);
            level.spawnCorners.push_back(c.Vec<3>("at"));
        }
    }
    const json& spots = root.List("spots");
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const ContentEntry e(path, "spot " + std::to_string(i), spots[i]);
        e.OnlyFields({"name", "kind", "position"});
        const std::string kind = e.String("kind");
        // Built once, on first use. The message below spells out the same kinds by hand, so a new
        // kind must be added in both places.
        static const std::set<std::string> kKinds = {"shop",     "dailyTask", "hey",
                                                     "gemStand", "chest",     "magnet",
                                                     "skate",    "unlockMap", "punchBag"};
        if (!kKinds.contains(kind)) {
            e.Fail("kind", "\"" + kind +
                               "\" is not one of shop, dailyTask, hey, gemStand, chest, magnet, "
                               "skate, unlockMap, punchBag");
        }
        // Unlike areas, spots may share a name or a kind.
        level.spots.push_back({e.String("name"), kind, e.Vec<3>("position")});
    }
    {
        const ContentEntry tutorial(path, "tutorial", root.Get("tutorial"));
        tutorial.OnlyFields({"start", "train", "battleGround"});
        // Filled by position: start, train, then battleGround.
        level.tutorial = {tutorial.Vec<3>("start"), tutorial.Vec<3>("train"),
                          tutorial.Vec<3>("battleGround")};
    }
    // An optional section: without it `directionArrow` keeps the value LevelData starts with.
    if (root.Has("directionArrow")) {
        const ContentEntry arrow(path, "directionArrow", root.Get("directionArrow"));
        arrow.OnlyFields({"position"});
        level.directionArrow = arrow.Vec<3>("position");
    }
    return level;
}

}  // namespace game
