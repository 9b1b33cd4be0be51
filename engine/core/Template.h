#pragma once

#include <functional>
#include <string>

namespace ff {

class GameObject;
class World;

// A prefab: a builder function that makes a fresh object tree. Templates are compared by
// identity (their address), which is what the object pool keys on; keep them in static or
// long-lived storage.
struct Template {
    std::string name;
    std::function<GameObject*(World&)> build;
};

}  // namespace ff
