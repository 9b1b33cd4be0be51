#pragma once

#include "game/data/GameTables.h"

#include <cstddef>

namespace ff {
class Random;
}

namespace game {

// Holds the authored tables and turns a power level into the quantities of that level. The
// scene's data component owns one; `instance` points at the live one (null when there is none).
class Datamanager {
  public:
    // The tables must hold at least one power-level row and one face, as the loader ensures.
    explicit Datamanager(GameTables tables);
    ~Datamanager();
    Datamanager(const Datamanager&) = delete;
    Datamanager& operator=(const Datamanager&) = delete;

    static Datamanager* instance;

    const GameTables& Tables() const { return tables_; }

    // Columns of the power-level row at the level, clamped to the table.
    float GetEnergy(int levelPower) const;
    float GetPower(int levelPower) const;
    float GetSize(int levelPower) const;
    float GetCameraDistance(int levelPower) const;
    const DataUpgrade& Row(int levelPower) const;

    // Body model of the first row whose power equals `power` exactly; 0 when none does.
    int GetIdModelMuscle(float power) const;

    // A random index in [0, length - 1): the last element is never drawn (0 when length < 2).
    static int RandomIdSkin(std::size_t length, ff::Random& random);
    // A random face id drawn the same way over the face materials.
    int RandomIdEmoji(ff::Random& random) const;
    // The face material at the id, clamped to the table.
    const FaceMaterial& GetEmoji(int id) const;

  private:
    GameTables tables_;
};

}  // namespace game
