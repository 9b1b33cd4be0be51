#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ff {

// A destination for log lines. Sinks may be called from any thread; the log serialises calls.
class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(std::string_view line, bool isError) = 0;
};

class StderrSink final : public LogSink {
  public:
    void Write(std::string_view line, bool isError) override;
};

// Appends lines to a file; the file is opened once and flushed after every line so a crash
// keeps what was written.
class FileSink final : public LogSink {
  public:
    explicit FileSink(const std::string& path);
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;
    bool ok() const { return file_ != nullptr; }
    void Write(std::string_view line, bool isError) override;

  private:
    std::FILE* file_ = nullptr;
};

// Keeps every line in memory, for tests.
class CaptureSink final : public LogSink {
  public:
    void Write(std::string_view line, bool isError) override;
    std::vector<std::string> Lines() const;
    bool Contains(std::string_view fragment) const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// The process-wide log. Game lines have no level; service errors are marked as errors.
class Log {
  public:
    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void ClearSinks();
    static void Write(std::string_view line);
    static void Error(std::string_view line);

  private:
    static void Emit(std::string_view line, bool isError);
};

}  // namespace ff
