#pragma once

#include "engine/core/Component.h"
#include "game/services/AnalyticsSink.h"
#include "game/services/Config_Ads.h"

#include <memory>
#include <string>
#include <vector>

namespace ff {
struct RemoteConfigAnswer;
}

namespace game {

// Reads the advert switches from a Config_Ads text (a JSON object of integers; a missing member
// reads 0). On a fault returns false, leaves `out` alone and names the fault in `error`; unknown
// members are named in `ignored` and do not stop the rest.
bool ParseConfigAds(const std::string& text, Config_Ads& out, std::string& error,
                    std::string& ignored);

// The game's analytics events. Every operation sends one named event to the installed sinks;
// with no sink installed the event is dropped, and the game plays on. As a component it starts
// the services: the start event, the user id and the remote configuration's fetch.
class AnalyticManager : public ff::Component {
  public:
    static AnalyticManager* instance;
    static constexpr const char* Key_Config_Ads = "Config_Ads";
    // Seconds a remote fetch may take.
    float fetchTimeout = 5.f;

    // The advert switches; replaced when a remote configuration is applied.
    static Config_Ads configAds;

    static void AddSink(std::shared_ptr<AnalyticsSink> sink);
    static void ClearSinks();

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& param,
                         const std::string& value);

    static void LogEventStartGame();
    static void LogEventAdsInter(const std::string& _place);
    static void LogEvent_RV(const std::string& nameRV);
    static void LogEventAdsAddMoneyResult();
    static void LogEvent_IODefeat();
    static void LogEvent_die_io();
    static void LogEvent_FightBoxing();
    static void LogEvent_win_boxing();
    static void LogEvent_lose_boxing();
    static void LogEvent_FightSlapking();
    static void LogEvent_win_slap();
    static void LogEvent_lose_slap();
    static void LogEvent_FightSumo();
    static void LogEvent_win_sumo();
    static void LogEvent_lose_sumo();
    static void LogEvent_unlock_map2();
    static void LogEvent_unlock_map3();
    static void LogEvent_Unlock_Form2();
    static void LogEvent_Unlock_Form3();
    static void LogEvent_Unlock_Form4();
    static void LogEvent_Unlock_Form5();
    static void LogEvent_TapToSpeed();
    static void LogEvent_levelpower(int lvPower);
    static void LogEvent_buy_pet();
    static void LogEvent_buy_upbody();
    static void LogEvent_buy_downbody();
    static void LogEvent_buy_hair();
    static void LogEvent_OpenShop();
    static void LogEvent_OpenPetInfor();
    static void LogEvent_OpenSkinInfor();
    static void LogEvent_DailyTaskClaim();

    static void SendUserId(const std::string& id);

    void Start() override;
    void OnDestroy() override;

  private:
    void FetchComplete(const ff::RemoteConfigAnswer& answer);
    void Apply(const ff::RemoteConfigAnswer& answer);
    static void Send(const AnalyticsEvent& event);
    static std::vector<std::shared_ptr<AnalyticsSink>> sinks_;
};

}  // namespace game
