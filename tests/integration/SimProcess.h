#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

namespace fftest {

struct ProcessResult {
    int status = -1;
    std::string out;  // stdout and stderr together
};

// Runs a command line through the shell (test inputs only) and collects its output.
inline ProcessResult RunCommand(const std::string& cmd) {
    ProcessResult r;
    std::FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
    if (p == nullptr) {
        return r;
    }
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) {
        r.out.append(buf, n);
    }
    const int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

inline std::string SimBinary() {
    return FF_BIN_DIR "/flexforge-sim";
}

// A fresh, empty data directory for one test.
inline std::string FreshDataDir(const std::string& name) {
    const std::string dir = std::string(::testing::TempDir()) + "/ff_" + name;
    RunCommand("rm -rf '" + dir + "'");
    return dir;
}

// The last line of the output that parses as a JSON object.
inline nlohmann::json LastJson(const std::string& out) {
    std::size_t end = out.size();
    while (end > 0) {
        const std::size_t start = out.rfind('\n', end - 1);
        const std::size_t from = start == std::string::npos ? 0 : start + 1;
        const std::string line = out.substr(from, end - from);
        if (!line.empty() && line.front() == '{') {
            return nlohmann::json::parse(line, nullptr, false);
        }
        if (start == std::string::npos) {
            break;
        }
        end = start;
    }
    return nlohmann::json();
}

}  // namespace fftest
