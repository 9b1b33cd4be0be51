#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace ff {

class MainThreadQueue;

struct HttpResponse {
    long status = 0;  // HTTP status; 0 when no answer came
    std::string body;
    std::string error;  // empty when an answer came, whatever its status
    bool cut = false;   // an answer came but grew past the limit, and was stopped
    bool Ok() const { return error.empty() && status >= 200 && status < 300; }
};

// GET requests on a worker thread. Each answer is handed to its callback through the main-thread
// queue, so callbacks run on the main thread when the queue is drained. Destroying the client
// cancels what is still in flight (those callbacks never run) and joins the worker.
class Http {
  public:
    using Callback = std::function<void(const HttpResponse&)>;

    // The queue must outlive the client.
    explicit Http(MainThreadQueue& queue);
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // Only http:// and https:// are fetched, redirects included. `timeoutSeconds` bounds the
    // whole request; 0 or less means no limit. A body that grows past `maxBytes` (0: no limit)
    // stops the transfer and comes back as an error, so an endless answer cannot fill the
    // memory.
    void Get(const std::string& url, double timeoutSeconds, Callback callback,
             std::size_t maxBytes = 0);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ff
