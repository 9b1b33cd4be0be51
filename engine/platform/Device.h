#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace ff {

enum class NetworkReachability { NotReachable, Reachable };

// MemTotal of a /proc/meminfo text, in MB; nothing when the line is missing or malformed.
std::optional<int> ParseMemTotalMB(std::string_view meminfo);

// True when a network interface other than loopback is up, as phones report "some network".
bool AnyNetworkInterfaceUp();

// True when a TCP connection to host:port is accepted within the time-out.
bool ProbeTcp(const std::string& host, int port, std::chrono::milliseconds timeout);

// What the game asks about the machine. Every fact can be overridden, for settings and tests.
class Device {
  public:
    static constexpr const char* kIdFileName = "device-id";

    // The unique id is kept in a file in `dataDir` (the save store's directory).
    explicit Device(std::filesystem::path dataDir);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // From /proc/meminfo, else sysconf; an override above 0 wins.
    int SystemMemoryMB() const;
    void SetSystemMemoryMB(int mb);

    // A fixed value (from a setting) wins; else the interfaces when so asked; else the last
    // probe answer; else reachable.
    NetworkReachability Reachability() const;
    void SetReachability(std::optional<NetworkReachability> fixed);
    void UseNetworkInterfaces(bool use) { useInterfaces_ = use; }
    // Probes host:port on a background thread every `interval`, so the main loop can ask as
    // often as it likes without waiting on the network. Replaces a running probe; its last answer
    // stands until the new probe has one.
    void StartReachabilityProbe(std::string host, int port, std::chrono::milliseconds timeout,
                                std::chrono::milliseconds interval);
    // Back to the default: reachable.
    void StopReachabilityProbe();

    // A random id made on first use and kept in the data directory; 8-4-4-4-12 hex digits.
    const std::string& UniqueId();
    static bool IsValidId(std::string_view id);

    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

  private:
    void JoinProbe();

    std::filesystem::path dataDir_;
    int memoryOverrideMB_ = 0;
    std::optional<NetworkReachability> fixedReachability_;
    bool useInterfaces_ = false;
    std::string uniqueId_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;

    // 0 no answer yet, 1 reachable, 2 not reachable.
    std::atomic<int> probeAnswer_{0};
    std::mutex probeMutex_;
    std::condition_variable probeWake_;
    bool probeStop_ = false;
    std::thread probe_;
};

}  // namespace ff
