#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

namespace game {

// The gym as authored in content/level: floors, walls, map barriers, activity spots and the
// pickup field. The scene builder turns it into objects.
struct LevelFloor {
    std::string name;
    glm::vec3 center{0.f};
    glm::vec2 size{0.f};  // x by z, walkable
    int map = 1;          // which map of the gym it belongs to (1-based)
};

struct LevelWall {
    std::string name;
    glm::vec3 center{0.f};
    glm::vec3 size{0.f};
};

struct LevelBarrier {
    int idMap = 1;     // 1: the gate before map 2; 2: the doors before map 3
    std::string kind;  // "gate" or "doors"
    glm::vec3 center{0.f};
    float width = 0.f;
    glm::vec3 unlockCamera{0.f};  // where the camera that shows the opening stands
};

struct LevelArea {
    std::string name;
    std::string type;  // a TypeArea name: Train, IO, Boxing, Slapking, Sumo, FreeForAll, ...
    glm::vec3 position{0.f};
    float radius = 2.5f;
    int powerToUnlock = 0;
    glm::vec3 rotation{0.f};  // how the player faces inside, Euler degrees
    glm::vec3 posIn{0.f};
    glm::vec3 posOut{0.f};
    // Training machines.
    int idEx = 0;
    int idWeight = 0;
    std::string machine;    // the machine's look: bench, rack, rower, ...
    glm::vec3 camera{0.f};  // where the area's camera stands
    // The duels: where the opponent stands, facing the player at posIn.
    glm::vec3 opponent{0.f};
    // Battle ground.
    int idMap = 1;
    glm::vec3 center{0.f};
    float range = 0.f;
    std::vector<glm::vec3> corners;  // the waypoints the bots wander to
    glm::vec3 radarCamera{0.f};      // the overview camera of the arena's map
};

struct LevelSpot {
    std::string name;
    std::string kind;  // what will stand there: an NPC role or an offer
    glm::vec3 position{0.f};
};

// Where the tutorial's arrows start and the two goals they lead to.
struct LevelTutorial {
    glm::vec3 start{0.f};
    glm::vec3 train{0.f};         // the first training machine
    glm::vec3 battleGround{0.f};  // the battle-ground entrance
};

struct LevelData {
    std::string source;
    glm::vec3 playerStart{0.f};
    std::vector<LevelFloor> floors;
    std::vector<LevelWall> walls;
    std::vector<LevelBarrier> barriers;
    std::vector<LevelArea> areas;
    std::vector<glm::vec3> spawnCorners;  // the four corners of the pickup field
    std::vector<LevelSpot> spots;
    LevelTutorial tutorial;
    // Where the guiding line on the floor leads the player; none: no line.
    std::optional<glm::vec3> directionArrow;
};

// Known values, checked at load.
inline constexpr int kExerciseCount = 6;  // exercise animations 0..5
inline constexpr int kMapCount = 3;
// A floor is laid as mats with a seam every few metres; the shipped ones are 80 m wide.
inline constexpr float kMaxFloorSide = 500.f;
inline constexpr std::size_t kMaxArenaCorners = 16;

// Reads and checks a level file; throws ContentError naming the file, the entry and the field.
LevelData LoadLevel(const std::string& path);

}  // namespace game
