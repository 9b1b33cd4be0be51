#pragma once

#include "engine/animation/AnimatorController.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ff {

// A controller file that cannot be used. The message names the file, the entry and the fault,
// e.g. `content/animation/player.json: transition 3: unknown state "Runn"`; the program prints
// it and stops.
class AnimationContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The file is a JSON object:
//   "parameters": [{"name", "type": float|int|bool|trigger, "default"?}]  (triggers start unset)
//   "defaultState": name
//   "states": [{"name", "clip": {"name", "length" (s, >= 0.01), "loop"}, "speed"? (1, at
//               most 100), "speedParameter"? (a float whose default is at most 100),
//               "events"?: [{"name", "time" (s) or "normalizedTime", "intParameter"? (0)}]}]
//   "transitions": [{"from": state or "any", "to", "conditions"?: [{"parameter", "mode":
//               greater|less|equals|notEquals|true|false|trigger, "value"?}], "exitTime"?
//               (normalised), "duration" (s), "toSelf"? (any-state only, false)}]
//   "comment"?: free text
// Unknown fields are refused, so a misspelt one cannot silently fall back to a default; numbers
// must fit a float.
using AnimatorControllerLibrary =
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>;

// Builds a controller from the JSON text of a controller file; `source` names the file in
// error messages. Entries are counted from 0 in the order the file lists them.
std::shared_ptr<const AnimatorController> ParseAnimatorController(std::string_view text,
                                                                  const std::string& source,
                                                                  std::string name);

// Reads one controller file; the controller is named after the file ("player.json" ->
// "player").
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& path);

// Reads every .json file of a folder, keyed by controller name.
AnimatorControllerLibrary LoadAnimatorControllers(const std::string& directory);

}  // namespace ff
