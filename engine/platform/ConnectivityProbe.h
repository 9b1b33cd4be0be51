#pragma once

#include "engine/platform/Http.h"

#include <functional>
#include <string>

namespace ff {

// Asks whether the internet answers. The answer runs on the main thread.
class ConnectivityProbe {
  public:
    using Callback = std::function<void(bool answered)>;
    virtual ~ConnectivityProbe() = default;
    virtual void Probe(double timeoutSeconds, Callback callback) = 0;
};

// Requests a web page; any HTTP answer counts, an error or the time-out does not.
class HttpConnectivityProbe final : public ConnectivityProbe {
  public:
    // The client must outlive the probe.
    HttpConnectivityProbe(Http& http, std::string url) : http_(http), url_(std::move(url)) {}
    void Probe(double timeoutSeconds, Callback callback) override;
    const std::string& url() const { return url_; }

  private:
    Http& http_;
    std::string url_;
};

}  // namespace ff
