/*
 * Fans each log line out to the registered sinks, in the order they were added, under one
 * process-wide lock. The list shares ownership of its sinks, so a sink lives at least until it is
 * removed.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace ff {

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
};
// Built on first use, so a log call from another file's static initialiser finds a ready mutex and
// list.
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

void StderrSink::Write(std::string_view line, bool isError) {
    // A string_view need not end in a null, hence the explicit length.
    std::fprintf(stderr, "%s%.*s\n", isError ? "error: " : "", static_cast<int>(line.size()),
                 line.data());
}

FileSink::FileSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileSink::~FileSink() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void FileSink::Write(std::string_view line, bool isError) {
    if (file_ == nullptr) {
        return;
    }
    std::fprintf(file_, "%s%.*s\n", isError ? "error: " : "", static_cast<int>(line.size()),
                 line.data());
    std::fflush(file_);
}

// Takes a lock of its own because Lines, Contains and Clear do not go through the log's lock.
void CaptureSink::Write(std::string_view line, bool isError) {
    std::lock_guard lock(mutex_);
    lines_.push_back((isError ? "error: " : "") + std::string(line));
}

std::vector<std::string> CaptureSink::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool CaptureSink::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

void CaptureSink::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(State().mutex);
    auto& s = State().sinks;
    // Drops every entry for this sink if it was added twice; an unknown one changes nothing.
    s.erase(std::remove(s.begin(), s.end(), sink), s.end());
}

void Log::ClearSinks() {
    std::lock_guard lock(State().mutex);
    State().sinks.clear();
}

void Log::Write(std::string_view line) {
    Emit(line, false);
}

void Log::Error(std::string_view line) {
    Emit(line, true);
}

void Log::Emit(std::string_view line, bool isError) {
    // Held while the sinks write, so a sink must not log or change the sink list from its Write:
    // the mutex is not recursive.
    std::lock_guard lock(State().mutex);
    for (auto& sink : State().sinks) {
        sink->Write(line, isError);
    }
}

}  // namespace ff
