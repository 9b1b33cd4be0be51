#pragma once

#include "engine/core/System.h"
#include "engine/platform/AdNetwork.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace ff {

// How the simulated network answers.
struct AdNetworkConfig {
    enum class Fill { Always, Never, Chance };
    Fill fill = Fill::Always;
    double fillChance = 1.0;      // for Fill::Chance, in [0, 1]
    double latencySeconds = 0.5;  // init and load answers come this long after the request
    bool showFails = false;       // every show reports ShowFailed
    bool offline = false;         // loads and shows fail as with no network
    double showSeconds = 5.0;     // a full-screen advert closes itself after this long
    double rewardSeconds = 4.0;   // a rewarded advert earns its reward after this long on screen
};

// Parses an --ads mode: always | never | chance=P | showfail | offline, optionally followed by
// ",latency=S". On a bad mode returns false and sets `error` to one line.
bool ParseAdMode(const std::string& mode, AdNetworkConfig& config, std::string& error);
// The modes, for usage texts.
const char* AdModesHelp();

// An ad network of the game's own, for desktop and tests. Time is the world's unscaled clock,
// advanced once per frame as an end-of-frame system: the answers due by then are delivered to
// the listener on the network's worker thread, and the frame waits until they have been, so a
// run gives the same answers at the same frames on any machine.
class SimulatedAdNetwork final : public AdNetwork, public System {
  public:
    explicit SimulatedAdNetwork(AdNetworkConfig config, std::uint64_t seed = 1);
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    void SetListener(Listener listener) override;
    void Initialize() override;
    void Load(AdFormat format, const std::string& unitId,
              const std::map<std::string, std::string>& extras) override;
    bool CanShow(AdFormat format) const override;
    void Show(AdFormat format) override;
    void Destroy(AdFormat format) override;
    std::optional<AdFormat> Showing() const override;
    double ShowingSecondsLeft() const override;
    void CloseShown() override;

    void SetOffline(bool offline);
    const AdNetworkConfig& config() const { return config_; }

    // Delivers every answer due by `now` (seconds) and returns once they are delivered.
    void AdvanceTo(double now);
    void Step(World& world, float deltaTime) override;

  private:
    struct Pending {
        double at;
        std::uint64_t order;
        AdEvent event;
        std::uint64_t serial;  // the load or show it belongs to; stale ones are dropped
    };
    struct Slot {
        bool held = false;
        std::uint64_t serial = 0;
    };

    void Queue(double delay, AdEvent event, std::uint64_t serial);
    bool Current(const Pending& p) const;
    bool Fills();
    void Apply(const AdEvent& event);
    void Run();

    AdNetworkConfig config_;
    std::mt19937_64 random_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    Listener listener_;
    std::array<Slot, 4> slots_{};
    std::optional<AdFormat> showing_;
    std::uint64_t showSerial_ = 0;
    double shownAt_ = 0.0;
    double now_ = 0.0;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t nextSerial_ = 1;
    std::vector<Pending> pending_;
    double deliverUpTo_ = -1.0;
    bool busy_ = false;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace ff
