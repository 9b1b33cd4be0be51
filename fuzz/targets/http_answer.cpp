// An HTTP answer to the remote configuration's fetch, raw bytes from a server on the loopback
// address: whatever comes back, the fetch is answered once, with the keys or with an error.
// Redirects are taken out of the answer, so no request ever leaves this machine.
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/RemoteConfig.h"
#include "fuzz/FuzzSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <thread>

namespace {

// A listening socket on 127.0.0.1 at a port the system picks.
struct Listener {
    int fd = -1;
    int port = 0;
    Listener() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof addr;
        fuzz::Check(fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), length) == 0 &&
                        ::listen(fd, 4) == 0 &&
                        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0,
                    "a loopback port to answer on");
        port = ntohs(addr.sin_port);
    }
};

const Listener& Server() {
    static const Listener listener;
    return listener;
}

// "Location" in any case, which curl would follow, made a header nobody reads.
std::string WithoutRedirects(std::string answer) {
    constexpr std::string_view kWord = "location";
    for (std::size_t i = 0; i + kWord.size() <= answer.size(); ++i) {
        const bool match = std::equal(
            kWord.begin(), kWord.end(), answer.begin() + i,
            [](char w, char c) { return w == std::tolower(static_cast<unsigned char>(c)); });
        if (match) {
            answer[i + 1] = 'x';
        }
    }
    return answer;
}

bool Readable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) == 1;
}

// Takes one connection, reads the request's head and sends the answer as it is.
void AnswerOnce(const std::string& answer) {
    if (!Readable(Server().fd, 5000)) {
        return;
    }
    const int client = ::accept(Server().fd, nullptr, nullptr);
    if (client < 0) {
        return;
    }
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos && Readable(client, 2000)) {
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) {
            break;
        }
        request.append(buffer, static_cast<std::size_t>(n));
    }
    ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
    ::shutdown(client, SHUT_RDWR);
    ::close(client);
}

ff::RemoteConfigAnswer Fetch(const std::string& answer) {
    ff::MainThreadQueue queue;
    ff::RemoteConfig remote(
        queue, "http://127.0.0.1:" + std::to_string(Server().port) + "/remote-config.json");
    std::thread server(AnswerOnce, answer);
    int calls = 0;
    ff::RemoteConfigAnswer got;
    remote.Fetch(3.0, [&](const ff::RemoteConfigAnswer& a) {
        got = a;
        ++calls;
    });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (calls == 0 && std::chrono::steady_clock::now() < giveUp) {
        queue.Drain();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    server.join();
    queue.Drain();
    fuzz::Check(calls == 1, "a fetch is answered once, within its time-out");
    return got;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ff::RemoteConfigAnswer got =
        Fetch(WithoutRedirects(std::string(fuzz::AsText(data, size))));
    fuzz::Check(got.ok == got.error.empty(), "an answer has keys or an error, never both");
    fuzz::Check(got.ok || got.values.empty(), "a failed answer holds no key");
    return 0;
}
