/*
 * Turns game happenings into named analytics events and fills the advert switches from a remote
 * configuration. The named methods go through LogEvent to Send, which passes the event to the
 * sinks in the order they were added. Start sends the start event and the user id, then fetches
 * the configuration; the answer travels through FetchComplete and Apply to ParseConfigAds. Sinks
 * and switches are static, so logging needs no component, but a sink added after Start misses the
 * first two messages.
 */
#include "game/services/AnalyticManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/RemoteConfig.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <climits>

namespace game {

std::vector<std::shared_ptr<AnalyticsSink>> AnalyticManager::sinks_;
// Holds the defaults of Config_Ads, 1 for each switch, until a configuration has been parsed in
// full.
Config_Ads AnalyticManager::configAds;
AnalyticManager* AnalyticManager::instance = nullptr;

bool ParseConfigAds(const std::string& text, Config_Ads& out, std::string& error,
                    std::string& ignored) {
    // With exceptions turned off, broken text comes back as a discarded value, so it takes the
    // same error path as valid JSON that is not an object.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "is not a JSON object";
        return false;
    }
    // Starts from zeros, not from the struct's defaults of 1: {"Inter": 1} gives Open 0, Inter 1,
    // Reward 0 and Banner 0.
    Config_Ads read{0, 0, 0, 0};
    const std::pair<const char*, int*> members[] = {{"Open", &read.Open},
                                                    {"Inter", &read.Inter},
                                                    {"Reward", &read.Reward},
                                                    {"Banner", &read.Banner}};
    for (const auto& [name, field] : members) {
        const auto it = j.find(name);
        if (it == j.end()) {
            continue;
        }
        // The type is tested before the range, so true, "1", null and 1.0 are refused. The range
        // test keeps get<int> from narrowing: 3000000000 is above INT_MAX (2147483647) and fails.
        if (!it->is_number_integer() || *it < INT_MIN || *it > INT_MAX) {
            error = std::string("member \"") + name + "\" is not a whole number";
            return false;
        }
        *field = it->get<int>();
    }
    ignored.clear();
    for (const auto& [key, value] : j.items()) {
        if (key != "Open" && key != "Inter" && key != "Reward" && key != "Banner") {
            // Names are cut to 40 bytes to keep the log line short. Two unknown members A and B
            // give "A", "B" with the quotes included.
            ignored += (ignored.empty() ? "\"" : ", \"") + key.substr(0, 40) + "\"";
        }
    }
    // The caller's switches change only here, after every known member has passed, so a bad Banner
    // cannot leave a new Open behind.
    out = read;
    return true;
}

void AnalyticManager::Start() {
    instance = this;
    // The sinks need no set-up, so the services are ready at once.
    LogEventStartGame();
    if (auto* device = world().GetService<ff::Device>()) {
        SendUserId(device->UniqueId());
    }
    auto* remote = world().GetService<ff::RemoteConfig>();
    if (remote == nullptr) {
        // A missing service is reported as a failed answer, so it is logged like a failed fetch
        // and configAds stays as it was.
        FetchComplete(ff::RemoteConfigAnswer{false, {}, "no remote configuration service", ""});
        return;
    }
    ff::Log::Write("Fetching data...");
    remote->Fetch(fetchTimeout,
                  [self = handle<AnalyticManager>()](const ff::RemoteConfigAnswer& a) {
                      if (self) {
                          self->FetchComplete(a);
                      }
                  });
}

void AnalyticManager::OnDestroy() {
    // A newer component may have taken over instance in its own Start; the test keeps the old one
    // from clearing it.
    if (instance == this) {
        instance = nullptr;
    }
}

void AnalyticManager::FetchComplete(const ff::RemoteConfigAnswer& answer) {
    if (!answer.ok) {
        ff::Log::Error(fmt::format("{0} was unsuccessful\n{1}: {2}", "FetchComplete",
                                   "LastFetchStatus", answer.error));
        return;
    }
    ff::Log::Write(fmt::format("Remote data loaded and ready for use. Last fetch time {0}.",
                               answer.fetchTime));
    Apply(answer);
}

void AnalyticManager::Apply(const ff::RemoteConfigAnswer& answer) {
    ff::Log::Write("Load remote config success === assign data ");
    const auto it = answer.values.find(Key_Config_Ads);
    if (it == answer.values.end()) {
        ff::Log::Error("remote config: no \"Config_Ads\"; the advert switches keep their values");
        return;
    }
    std::string error;
    std::string ignored;
    // configAds can be passed directly because ParseConfigAds writes to it only on success.
    if (!ParseConfigAds(it->second, configAds, error, ignored)) {
        ff::Log::Error("remote config: Config_Ads " + error +
                       "; the advert switches keep their values");
        return;
    }
    if (!ignored.empty()) {
        ff::Log::Write("remote config: Config_Ads members not known to the game: " + ignored);
    }
}

void AnalyticManager::SendUserId(const std::string& id) {
    for (const auto& s : sinks_) {
        s->SetUserId(id);
    }
}

// The list shares ownership of the sink. It must not be null, since Send calls through it
// unchecked, and a sink added twice gets each event twice.
void AnalyticManager::AddSink(std::shared_ptr<AnalyticsSink> sink) {
    sinks_.push_back(std::move(sink));
}

void AnalyticManager::ClearSinks() {
    // A sink with no other owner is destroyed here. For JsonLinesAnalytics that means waiting
    // until its queued lines are written.
    sinks_.clear();
}

void AnalyticManager::Send(const AnalyticsEvent& event) {
    for (const auto& s : sinks_) {
        s->Send(event);
    }
}

void AnalyticManager::LogEvent(const std::string& name) {
    Send(AnalyticsEvent{name, {}});
}

void AnalyticManager::LogEvent(const std::string& name, const std::string& param,
                               const std::string& value) {
    Send(AnalyticsEvent{name, {{param, value}}});
}

void AnalyticManager::LogEventStartGame() {
    // Uses the overload with a parameter, so params holds one pair here, while events logged by
    // name alone have none.
    LogEvent("Init_Zephra", "", "");
}
void AnalyticManager::LogEventAdsInter(const std::string& _place) {
    LogEvent("inter_ads", "position", _place);
}
void AnalyticManager::LogEvent_RV(const std::string& nameRV) {
    // The caller's text becomes the event name itself, not a parameter of a fixed event.
    LogEvent(nameRV);
}
void AnalyticManager::LogEventAdsAddMoneyResult() {
    LogEvent("AdsAddMoneyResult");
}
void AnalyticManager::LogEvent_IODefeat() {
    // The literal is what the sinks receive, and its style varies from event to event (IODefeat,
    // die_io), so renaming a method must not change it.
    LogEvent("IODefeat");
}
void AnalyticManager::LogEvent_die_io() {
    LogEvent("die_io");
}
void AnalyticManager::LogEvent_FightBoxing() {
    LogEvent("FightBoxing");
}
void AnalyticManager::LogEvent_win_boxing() {
    LogEvent("win_boxing");
}
void AnalyticManager::LogEvent_lose_boxing() {
    LogEvent("lose_boxing");
}
void AnalyticManager::LogEvent_FightSlapking() {
    LogEvent("FightSlapking");
}
void AnalyticManager::LogEvent_win_slap() {
    LogEvent("win_slap");
}
void AnalyticManager::LogEvent_lose_slap() {
    LogEvent("lose_slap");
}
void AnalyticManager::LogEvent_FightSumo() {
    LogEvent("FightSumo");
}
void AnalyticManager::LogEvent_win_sumo() {
    LogEvent("win_sumo");
}
void AnalyticManager::LogEvent_lose_sumo() {
    LogEvent("lose_sumo");
}
void AnalyticManager::LogEvent_unlock_map2() {
    LogEvent("unlock_map2");
}
void AnalyticManager::LogEvent_unlock_map3() {
    LogEvent("unlock_map3");
}
void AnalyticManager::LogEvent_Unlock_Form2() {
    LogEvent("Unlock_Form2");
}
void AnalyticManager::LogEvent_Unlock_Form3() {
    LogEvent("Unlock_Form3");
}
void AnalyticManager::LogEvent_Unlock_Form4() {
    LogEvent("Unlock_Form4");
}
void AnalyticManager::LogEvent_Unlock_Form5() {
    LogEvent("Unlock_Form5");
}
void AnalyticManager::LogEvent_TapToSpeed() {
    LogEvent("TapToSpeed");
}
void AnalyticManager::LogEvent_levelpower(int lvPower) {
    // The level is part of the name, so each level is an event of its own: 12 sends "levelpower12"
    // with no parameters.
    LogEvent("levelpower" + std::to_string(lvPower));
}
void AnalyticManager::LogEvent_buy_pet() {
    LogEvent("buy_pet");
}
void AnalyticManager::LogEvent_buy_upbody() {
    LogEvent("buy_upbody");
}
void AnalyticManager::LogEvent_buy_downbody() {
    LogEvent("buy_downbody");
}
void AnalyticManager::LogEvent_buy_hair() {
    LogEvent("buy_hair");
}
void AnalyticManager::LogEvent_OpenShop() {
    LogEvent("OpenShop");
}
void AnalyticManager::LogEvent_OpenPetInfor() {
    LogEvent("OpenPetInfor");
}
void AnalyticManager::LogEvent_OpenSkinInfor() {
    LogEvent("OpenSkinInfor");
}
void AnalyticManager::LogEvent_DailyTaskClaim() {
    LogEvent("DailyTaskClaim");
}

}  // namespace game
