/*
 * Answers questions about the machine: its memory, whether a network is reachable, and an id that
 * persists between runs. Memory and reachability each let a value set by the caller win over what
 * is measured. Reachability can come from the network interfaces or from a background thread that
 * repeats ProbeTcp and leaves its result in probeAnswer_. The id is read from a file in the data
 * directory on first use, or made and written there, and then kept in memory.
 */
#include "engine/platform/Device.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <random>
#include <sstream>

namespace ff {

namespace fs = std::filesystem;

// Finds the line that starts with the label and converts its kB figure to whole MB, so "MemTotal:
// 16384000 kB" gives 16000. A missing label, a number that is absent, zero or too large, or a
// different unit gives nullopt, which lets the caller fall back to another source.
std::optional<int> ParseMemTotalMB(std::string_view meminfo) {
    constexpr std::string_view kLabel = "MemTotal:";
    std::size_t at = 0;
    // The position always sits at the start of a line, so the label is not matched in the middle
    // of one.
    while (at < meminfo.size() && meminfo.compare(at, kLabel.size(), kLabel) != 0) {
        const std::size_t eol = meminfo.find('\n', at);
        if (eol == std::string_view::npos) {
            return std::nullopt;
        }
        at = eol + 1;
    }
    if (at >= meminfo.size()) {
        return std::nullopt;
    }
    std::string_view rest = meminfo.substr(at + kLabel.size());
    rest = rest.substr(0, rest.find('\n'));
    const std::size_t digits = rest.find_first_not_of(' ');
    if (digits == std::string_view::npos) {
        return std::nullopt;
    }
    long long kb = 0;
    const auto [end, ec] = std::from_chars(rest.data() + digits, rest.data() + rest.size(), kb);
    // Whatever follows the digits must be exactly " kB"; trailing text or another unit rejects the
    // line.
    if (ec != std::errc() || kb <= 0 || std::string_view(end, rest.data() + rest.size()) != " kB") {
        return std::nullopt;
    }
    return static_cast<int>(kb / 1024);
}

// Tries each address the host resolves to until one accepts a connection, then closes it without
// sending anything. The timeout applies to each address separately and not to the name lookup, so
// two silent addresses at 500 ms take about a second.
bool ProbeTcp(const std::string& host, int port, std::chrono::milliseconds timeout) {
    if (port <= 0 || port > 65535) {
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        return false;
    }
    bool connected = false;
    for (addrinfo* ai = found; ai != nullptr && !connected; ai = ai->ai_next) {
        // Non-blocking, so that connect returns at once and poll can enforce the timeout.
        const int fd =
            socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
        if (fd < 0) {
            continue;
        }
        if (connect(fd, ai->ai_addr, ai->ai_addrlen) == 0) {
            connected = true;
        } else if (errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            int err = 0;
            socklen_t len = sizeof err;
            // A socket also becomes writable when the connection fails, so SO_ERROR must be read
            // to tell success from refusal.
            connected = poll(&p, 1, static_cast<int>(timeout.count())) == 1 &&
                        getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
        }
        close(fd);
    }
    freeaddrinfo(found);
    return connected;
}

Device::Device(fs::path dataDir) : dataDir_(std::move(dataDir)) {}

Device::~Device() {
    // The probe thread uses this object, and destroying a std::thread that is still joinable would
    // terminate the program.
    StopReachabilityProbe();
}

int Device::SystemMemoryMB() const {
    // Zero or a negative override means none is set, so the real memory is measured.
    if (memoryOverrideMB_ > 0) {
        return memoryOverrideMB_;
    }
    std::ifstream in("/proc/meminfo");
    std::stringstream text;
    text << in.rdbuf();
    if (const auto mb = ParseMemTotalMB(text.str())) {
        return *mb;
    }
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // Widened to long long before multiplying, so the byte count does not overflow where long has
    // 32 bits. An unknown page count or size gives 0.
    return pages > 0 && pageSize > 0
               ? static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024))
               : 0;
}

void Device::SetSystemMemoryMB(int mb) {
    memoryOverrideMB_ = mb;
}

bool AnyNetworkInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return false;
    }
    bool up = false;
    for (const ifaddrs* i = list; i != nullptr && !up; i = i->ifa_next) {
        // Loopback is left out because it is normally up even with no network, and an interface
        // without an address does not count.
        up = (i->ifa_flags & IFF_UP) != 0 && (i->ifa_flags & IFF_LOOPBACK) == 0 &&
             i->ifa_addr != nullptr;
    }
    freeifaddrs(list);
    return up;
}

NetworkReachability Device::Reachability() const {
    if (fixedReachability_) {
        return *fixedReachability_;
    }
    if (useInterfaces_) {
        return AnyNetworkInterfaceUp() ? NetworkReachability::Reachable
                                       : NetworkReachability::NotReachable;
    }
    // The probe stores 1 for success and 2 for failure. Only 2 reads as unreachable, so the 0 left
    // after stopping counts as reachable.
    return probeAnswer_.load() == 2 ? NetworkReachability::NotReachable
                                    : NetworkReachability::Reachable;
}

void Device::SetReachability(std::optional<NetworkReachability> fixed) {
    fixedReachability_ = fixed;
}

void Device::StartReachabilityProbe(std::string host, int port, std::chrono::milliseconds timeout,
                                    std::chrono::milliseconds interval) {
    // An earlier probe has to end first: assigning to a joinable std::thread terminates the
    // program. With no thread running, probeStop_ can then be reset without the lock.
    JoinProbe();
    probeStop_ = false;
    probe_ = std::thread([this, host = std::move(host), port, timeout, interval] {
        std::unique_lock lock(probeMutex_);
        while (!probeStop_) {
            // Released during the probe, which may block for a while, so JoinProbe can set the
            // stop flag meanwhile.
            lock.unlock();
            probeAnswer_.store(ProbeTcp(host, port, timeout) ? 1 : 2);
            lock.lock();
            // Sleeps for the interval but wakes early on a stop; the predicate also catches a stop
            // set while the probe ran, whose notification nobody was waiting for.
            probeWake_.wait_for(lock, interval, [this] { return probeStop_; });
        }
    });
}

void Device::JoinProbe() {
    if (!probe_.joinable()) {
        return;
    }
    {
        // Setting the flag under the mutex keeps it from slipping in between the thread's check
        // and its wait, which would cost a full interval. The join still waits for a probe in
        // progress.
        std::lock_guard lock(probeMutex_);
        probeStop_ = true;
    }
    probeWake_.notify_all();
    probe_.join();
}

void Device::StopReachabilityProbe() {
    JoinProbe();
    // Cleared after the join, so a last result from the thread cannot overwrite it.
    probeAnswer_.store(0);
}

bool Device::IsValidId(std::string_view id) {
    if (id.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < id.size(); ++i) {
        // Dashes split the 36 characters into groups of 8, 4, 4, 4 and 12. Hex digits must be
        // lower case, as NewId writes them.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = id[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (dash ? c != '-' : !hex) {
            return false;
        }
    }
    return true;
}

namespace {

// A version-4 style random id.
std::string NewId() {
    std::random_device rd;
    unsigned char bytes[16];
    for (int i = 0; i < 16; i += 4) {
        const unsigned int word = rd();
        for (int b = 0; b < 4; ++b) {
            bytes[i + b] = static_cast<unsigned char>(word >> (8 * b));
        }
    }
    // The high four bits become the version, 4, and the top two bits of byte 8 the variant: 0xab
    // turns into 0x4b here, and 0xff into 0xbf below.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    std::string id;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            id += '-';
        }
        id += fmt::format("{:02x}", bytes[i]);
    }
    return id;
}

}  // namespace

namespace {

// Written beside and renamed over, so a crash never leaves half an id behind.
bool WriteIdFile(const fs::path& dir, const fs::path& file, const std::string& id) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        return false;
    }
    const fs::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << id << '\n';
        // Flushed so that a write error, such as a full disk, shows in the stream state before the
        // rename replaces the old file.
        out.flush();
        if (!out) {
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

// Returns the same id for the life of the object. A missing file leads to a new id silently, a
// malformed one with a logged error; if the new id cannot be written it is still used, but the
// next run will not find it.
const std::string& Device::UniqueId() {
    if (!uniqueId_.empty()) {
        return uniqueId_;
    }
    const fs::path file = dataDir_ / kIdFileName;
    std::ifstream in(file);
    std::string stored;
    if (in.is_open()) {
        std::getline(in, stored);
        if (IsValidId(stored)) {
            uniqueId_ = stored;
            return uniqueId_;
        }
        Log::Error(fmt::format("device id file {} is malformed; making a new id", file.string()));
    }
    uniqueId_ = NewId();
    if (!WriteIdFile(dataDir_, file, uniqueId_)) {
        Log::Error(fmt::format("cannot keep the device id in {}; it lasts only this session",
                               file.string()));
    }
    return uniqueId_;
}

void Device::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

}  // namespace ff
