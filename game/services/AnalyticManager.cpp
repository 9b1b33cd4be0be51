#include "game/services/AnalyticManager.h"

namespace game {

std::vector<std::shared_ptr<AnalyticsSink>> AnalyticManager::sinks_;
Config_Ads AnalyticManager::configAds;

void AnalyticManager::AddSink(std::shared_ptr<AnalyticsSink> sink) {
    sinks_.push_back(std::move(sink));
}

void AnalyticManager::ClearSinks() {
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
    LogEvent("Init_Zephra", "", "");
}
void AnalyticManager::LogEventAdsInter(const std::string& _place) {
    LogEvent("inter_ads", "position", _place);
}
void AnalyticManager::LogEvent_RV(const std::string& nameRV) {
    LogEvent(nameRV);
}
void AnalyticManager::LogEventAdsAddMoneyResult() {
    LogEvent("AdsAddMoneyResult");
}
void AnalyticManager::LogEvent_IODefeat() {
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
