/*
 * Answers ad requests on a clock that only AdvanceTo moves. Initialize, Load and Show call no
 * listener themselves: they queue events with a due time, and AdvanceTo hands the due ones to the
 * worker in Run and blocks until it has finished. One mutex guards the slots, the queue and the
 * clock. Each load, show or destroy takes a new serial, and an event whose serial has been
 * replaced is dropped at delivery instead of being searched for in the queue.
 */
#include "engine/platform/SimulatedAdNetwork.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cstdlib>

namespace ff {

namespace {

// The whole string must be a number, so "2s" fails, and NaN fails both comparisons. The upper
// bound is exclusive: 3599.9 passes, 3600 does not. `out` is written even on failure.
bool ParseSeconds(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && out >= 0.0 && out < 3600.0;
}

bool ParseKind(const std::string& kind, AdNetworkConfig& config, std::string& error) {
    using Fill = AdNetworkConfig::Fill;
    if (kind == "always") {
        config.fill = Fill::Always;
    } else if (kind == "never") {
        config.fill = Fill::Never;
    } else if (kind == "showfail") {
        // The fill stays at Always, so loads succeed and only the shows fail.
        config.showFails = true;
    } else if (kind == "offline") {
        config.offline = true;
    } else if (kind.rfind("chance=", 0) == 0) {
        const std::string p = kind.substr(7);
        char* end = nullptr;
        const double v = std::strtod(p.c_str(), &end);
        // Written as a negated range so that NaN, which strtod accepts, is refused too.
        if (p.empty() || end != p.c_str() + p.size() || !(v >= 0.0 && v <= 1.0)) {
            error = "--ads: chance must be a number from 0 to 1, got \"" + p + "\"";
            return false;
        }
        config.fill = Fill::Chance;
        config.fillChance = v;
    } else {
        error = "--ads: unknown mode \"" + kind + "\" (" + AdModesHelp() + ")";
        return false;
    }
    return true;
}

std::size_t Index(AdFormat f) {
    return static_cast<std::size_t>(f);
}

AdEvent MakeEvent(AdEventKind kind, AdFormat format) {
    AdEvent e;
    e.kind = kind;
    e.format = format;
    return e;
}

bool IsLoadAnswer(AdEventKind k) {
    return k == AdEventKind::Loaded || k == AdEventKind::LoadFailed;
}

}  // namespace

const char* AdModesHelp() {
    return "always | never | chance=P | showfail | offline, optionally with ,latency=SECONDS";
}

bool ParseAdMode(const std::string& mode, AdNetworkConfig& config, std::string& error) {
    // Parsed into a fresh config, so a bad mode leaves the caller's untouched and a good one
    // resets every field it does not name to its default.
    AdNetworkConfig parsed;
    const auto comma = mode.find(',');
    // "never,latency=2" splits into "never" and "latency=2". Without a comma the count is npos and
    // the whole string is the kind.
    if (!ParseKind(mode.substr(0, comma), parsed, error)) {
        return false;
    }
    if (comma != std::string::npos) {
        const std::string rest = mode.substr(comma + 1);
        if (rest.rfind("latency=", 0) != 0 ||
            !ParseSeconds(rest.substr(8), parsed.latencySeconds)) {
            error = "--ads: expected \",latency=SECONDS\" (0 to 3600), got \"," + rest + "\"";
            return false;
        }
    }
    config = parsed;
    return true;
}

// The thread starts inside the initialiser list. worker_ is declared last, so everything Run
// touches is already constructed; keep it last.
SimulatedAdNetwork::SimulatedAdNetwork(AdNetworkConfig config, std::uint64_t seed)
    : config_(config), random_(seed), worker_([this] { Run(); }) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // The join must come after the lock is released, as the worker needs the mutex to wake and see
    // stop_. Answers still pending are not delivered.
    wake_.notify_all();
    worker_.join();
}

void SimulatedAdNetwork::SetListener(Listener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

// The caller holds the mutex. The delay counts from the last AdvanceTo, and the order number
// separates events due at the same time.
void SimulatedAdNetwork::Queue(double delay, AdEvent event, std::uint64_t serial) {
    pending_.push_back(Pending{now_ + delay, nextOrder_++, std::move(event), serial});
}

void SimulatedAdNetwork::Initialize() {
    std::lock_guard lock(mutex_);
    if (!config_.offline) {
        // Serial 0 is never handed to a slot; Current accepts this event without looking at it.
        Queue(config_.latencySeconds, MakeEvent(AdEventKind::InitComplete, AdFormat::AppOpen), 0);
    }
}

bool SimulatedAdNetwork::Fills() {
    switch (config_.fill) {
        case AdNetworkConfig::Fill::Always:
            return true;
        case AdNetworkConfig::Fill::Never:
            return false;
        case AdNetworkConfig::Fill::Chance:
            // The draw lies in [0, 1), so the strict comparison makes a chance of 0 never fill.
            return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < config_.fillChance;
    }
    return false;
}

void SimulatedAdNetwork::Load(AdFormat format, const std::string& unitId,
                              const std::map<std::string, std::string>& extras) {
    std::lock_guard lock(mutex_);
    Slot& slot = slots_[Index(format)];
    slot.held = false;
    // The new serial makes an unanswered earlier load of this format stale. The outcome is fixed
    // here, so going offline during the latency does not change it.
    slot.serial = nextSerial_++;
    AdEvent answer = MakeEvent(AdEventKind::Loaded, format);
    if (config_.offline) {
        answer.kind = AdEventKind::LoadFailed;
        answer.text = "network error: offline";
    } else if (!Fills()) {
        answer.kind = AdEventKind::LoadFailed;
        answer.text = "no fill";
    } else {
        answer.text = "simulated advert for unit \"" + unitId + "\"" +
                      (extras.empty() ? "" : " with " + std::to_string(extras.size()) + " extras");
    }
    Queue(config_.latencySeconds, std::move(answer), slot.serial);
}

bool SimulatedAdNetwork::CanShow(AdFormat format) const {
    std::lock_guard lock(mutex_);
    // Being offline hides a held advert without discarding it.
    return slots_[Index(format)].held && !config_.offline;
}

void SimulatedAdNetwork::Show(AdFormat format) {
    std::lock_guard lock(mutex_);
    Slot& slot = slots_[Index(format)];
    const bool held = slot.held;
    // The advert is spent even if the show fails, and a load answer still pending for this format
    // goes stale.
    slot.held = false;
    slot.serial = nextSerial_++;
    if (!held || config_.offline || config_.showFails || showing_) {
        AdEvent failed = MakeEvent(AdEventKind::ShowFailed, format);
        failed.text = !held             ? "no advert loaded"
                      : config_.offline ? "network error: offline"
                      : showing_        ? "another advert is on screen"
                                        : "the advert could not be shown";
        Queue(0.0, std::move(failed), slot.serial);
        return;
    }
    showing_ = format;
    // Kept apart from the slot's serial, so loading or destroying this format while its advert is
    // on screen does not cancel the show's remaining events.
    showSerial_ = slot.serial;
    shownAt_ = now_;
    Queue(0.0, MakeEvent(AdEventKind::Opened, format), showSerial_);
    Queue(0.0, MakeEvent(AdEventKind::Impression, format), showSerial_);
    AdEvent paid = MakeEvent(AdEventKind::Paid, format);
    paid.valueMicros = 1000;
    paid.currency = "XXX";
    Queue(0.0, std::move(paid), showSerial_);
    if (format == AdFormat::Rewarded) {
        AdEvent earned = MakeEvent(AdEventKind::Earned, format);
        earned.rewardType = "reward";
        earned.rewardAmount = 1;
        Queue(config_.rewardSeconds, std::move(earned), showSerial_);
    }
    // With the defaults, a rewarded advert shown at 10 earns at 14 and closes at 15.
    Queue(config_.showSeconds, MakeEvent(AdEventKind::Closed, format), showSerial_);
}

void SimulatedAdNetwork::Destroy(AdFormat format) {
    std::lock_guard lock(mutex_);
    Slot& slot = slots_[Index(format)];
    slot.held = false;
    slot.serial = nextSerial_++;
}

std::optional<AdFormat> SimulatedAdNetwork::Showing() const {
    std::lock_guard lock(mutex_);
    return showing_;
}

double SimulatedAdNetwork::ShowingSecondsLeft() const {
    std::lock_guard lock(mutex_);
    return showing_ ? std::max(0.0, shownAt_ + config_.showSeconds - now_) : 0.0;
}

void SimulatedAdNetwork::CloseShown() {
    std::lock_guard lock(mutex_);
    if (!showing_) {
        return;
    }
    const std::uint64_t serial = showSerial_;
    // Drops whatever the show has left, including an unearned reward and the timed close. showing_
    // stays set until the new Closed is delivered.
    std::erase_if(pending_, [serial](const Pending& p) { return p.serial == serial; });
    Queue(0.0, MakeEvent(AdEventKind::Closed, *showing_), serial);
}

void SimulatedAdNetwork::SetOffline(bool offline) {
    std::lock_guard lock(mutex_);
    config_.offline = offline;
}

bool SimulatedAdNetwork::Current(const Pending& p) const {
    if (p.event.kind == AdEventKind::InitComplete) {
        return true;
    }
    // These belong to a slot's latest request; the remaining kinds belong to the latest successful
    // show.
    if (IsLoadAnswer(p.event.kind) || p.event.kind == AdEventKind::ShowFailed) {
        return slots_[Index(p.event.format)].serial == p.serial;
    }
    return p.serial == showSerial_;
}

void SimulatedAdNetwork::Apply(const AdEvent& event) {
    if (event.kind == AdEventKind::Loaded) {
        slots_[Index(event.format)].held = true;
    } else if (event.kind == AdEventKind::Closed) {
        showing_.reset();
    }
}

void SimulatedAdNetwork::AdvanceTo(double now) {
    std::unique_lock lock(mutex_);
    now_ = now;
    deliverUpTo_ = now;
    // Most frames have no answer due: the worker is woken only for one that has.
    const bool anyDue = std::any_of(pending_.begin(), pending_.end(), [this](const Pending& p) {
        // The tolerance absorbs rounding: 0.1 + 0.2 is slightly above 0.3 yet counts as due at
        // 0.3. Run must use the same test.
        return p.at <= deliverUpTo_ + 1e-9;
    });
    if (!anyDue) {
        return;
    }
    busy_ = true;
    wake_.notify_one();
    // Waiting releases the mutex, which the worker needs to deliver.
    done_.wait(lock, [this] { return !busy_; });
}

void SimulatedAdNetwork::Step(World& world, float /*deltaTime*/) {
    AdvanceTo(world.time().unscaledTime);
}

void SimulatedAdNetwork::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || busy_; });
        if (stop_) {
            return;
        }
        std::vector<Pending> due;
        auto late =
            std::stable_partition(pending_.begin(), pending_.end(),
                                  [this](const Pending& p) { return p.at <= deliverUpTo_ + 1e-9; });
        // Due events leave the queue before delivery, so stale ones are gone for good as well.
        due.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(late));
        pending_.erase(pending_.begin(), late);
        std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
            return a.at != b.at ? a.at < b.at : a.order < b.order;
        });
        // The listener runs under the lock: the main thread waits in AdvanceTo meanwhile, and
        // SetListener cannot swap it out mid-call.
        for (const Pending& p : due) {
            if (Current(p)) {
                Apply(p.event);
                // The mutex is not recursive, so a listener must not call this object's locking
                // methods from here.
                if (listener_) {
                    listener_(p.event);
                }
            }
        }
        // Cleared even when every due event was stale; otherwise AdvanceTo would wait forever.
        busy_ = false;
        done_.notify_all();
    }
}

}  // namespace ff
