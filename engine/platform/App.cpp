/*
 * Opens web addresses in a separate program and keeps track of the processes it starts. OpenUrl
 * reaps finished openers, checks the address, spawns the program and records its pid. ReapOpeners
 * later collects the exit status, without which a finished child would stay a zombie.
 */
#include "engine/platform/App.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

extern char** environ;

namespace ff {

App::App(std::string urlOpener) : urlOpener_(std::move(urlOpener)) {}

App::~App() {
    // One last pass that does not block: openers still running are neither waited for nor killed.
    ReapOpeners();
}

bool App::IsOpenableUrl(std::string_view url) {
    constexpr std::string_view kSchemes[] = {"http://", "https://"};
    bool schemeOk = false;
    for (std::string_view scheme : kSchemes) {
        schemeOk |= url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme;
    }
    if (!schemeOk) {
        return false;
    }
    for (const char c : url) {
        // Unsigned, so bytes from 0x80 up, as in UTF-8 text, do not turn negative and fall under
        // the 0x20 test.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) {
            return false;
        }
    }
    return true;
}

bool App::OpenUrl(const std::string& url) {
    ReapOpeners();
    if (!IsOpenableUrl(url)) {
        Log::Error(
            fmt::format("not opening \"{}\": only http:// and https:// addresses without "
                        "spaces or control characters are opened",
                        url));
        return false;
    }
    std::string program = urlOpener_;
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // The error number is the return value here, not errno.
    const int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        Log::Error(fmt::format("cannot open {}: starting {} failed: {}", url, urlOpener_,
                               std::strerror(err)));
        return false;
    }
    openers_.push_back(pid);
    return true;
}

int App::ReapOpeners() {
    for (auto it = openers_.begin(); it != openers_.end();) {
        int status = 0;
        const pid_t done = waitpid(*it, &status, WNOHANG);
        if (done == 0) {
            ++it;
            continue;
        }
        // A waitpid failure (-1) logs nothing but still drops the entry. Death by signal is logged
        // as a negative number, so SIGKILL reads -9.
        if (done == *it && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            Log::Error(fmt::format("{} could not open the address (status {})", urlOpener_,
                                   WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status)));
        }
        it = openers_.erase(it);
    }
    return static_cast<int>(openers_.size());
}

}  // namespace ff
