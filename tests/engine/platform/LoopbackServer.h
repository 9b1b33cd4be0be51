#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace fftest {

// A listening socket on 127.0.0.1 with a port of the system's choosing.
class Listener {
  public:
    Listener() {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(fd_, 4) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            close(fd_);
            fd_ = -1;
        }
        port_ = ntohs(addr.sin_port);
    }
    ~Listener() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    int fd() const { return fd_; }
    int port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

// A loopback port with nothing listening: bound once to learn a free number, then released.
inline int ClosedPort() {
    return Listener().port();
}

// Answers the first request on its port with a fixed reply, or holds the connection open
// without a word when the reply is empty.
class OneShotHttpServer {
  public:
    explicit OneShotHttpServer(std::string reply) : reply_(std::move(reply)) {
        thread_ = std::thread([this] { Serve(); });
    }
    ~OneShotHttpServer() {
        stop_ = true;
        thread_.join();
    }
    OneShotHttpServer(const OneShotHttpServer&) = delete;
    OneShotHttpServer& operator=(const OneShotHttpServer&) = delete;

    int port() const { return listener_.port(); }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port()) + path;
    }
    bool GotRequest() const { return gotRequest_; }
    std::string Request() const {
        std::lock_guard lock(mutex_);
        return request_;
    }

  private:
    bool WaitReadable(int fd) {
        pollfd p{fd, POLLIN, 0};
        while (!stop_) {
            if (poll(&p, 1, 10) == 1) {
                return true;
            }
        }
        return false;
    }

    void Serve() {
        if (!WaitReadable(listener_.fd())) {
            return;
        }
        const int conn = accept4(listener_.fd(), nullptr, nullptr, SOCK_CLOEXEC);
        if (conn < 0) {
            return;
        }
        std::string got;
        char buf[1024];
        while (got.find("\r\n\r\n") == std::string::npos && WaitReadable(conn)) {
            const ssize_t n = read(conn, buf, sizeof buf);
            if (n <= 0) {
                break;
            }
            got.append(buf, static_cast<std::size_t>(n));
        }
        {
            std::lock_guard lock(mutex_);
            request_ = got;
        }
        gotRequest_ = true;
        if (!reply_.empty()) {
            const ssize_t sent = write(conn, reply_.data(), reply_.size());
            static_cast<void>(sent);
        } else {
            while (!stop_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        close(conn);
    }

    Listener listener_;
    std::string reply_;
    mutable std::mutex mutex_;
    std::string request_;
    std::atomic<bool> gotRequest_{false};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Answers the first request with a body that never ends, until the client hangs up.
class EndlessAnswer {
  public:
    EndlessAnswer() : thread_([this] { Serve(); }) {}
    ~EndlessAnswer() { thread_.join(); }
    EndlessAnswer(const EndlessAnswer&) = delete;
    EndlessAnswer& operator=(const EndlessAnswer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(listener_.port()) + "/"; }

  private:
    void Serve() {
        const int conn = accept(listener_.fd(), nullptr, nullptr);
        if (conn < 0) {
            return;
        }
        const std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n{\"a\":\"";
        const std::string filler(64 * 1024, 'x');
        bool open = send(conn, head.data(), head.size(), MSG_NOSIGNAL) > 0;
        // A runaway server: at most a gigabyte, so a client that never stops reading still ends.
        for (int i = 0; open && i < 16 * 1024; ++i) {
            open = send(conn, filler.data(), filler.size(), MSG_NOSIGNAL) > 0;
        }
        close(conn);
    }

    Listener listener_;
    std::thread thread_;
};

}  // namespace fftest
