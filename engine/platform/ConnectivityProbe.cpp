#include "engine/platform/ConnectivityProbe.h"

namespace ff {

namespace {
// Any answer shows the way out is open, so no more of it is read than this.
constexpr std::size_t kProbeBytes = 16 * 1024;
}  // namespace

void HttpConnectivityProbe::Probe(double timeoutSeconds, Callback callback) {
    http_.Get(
        url_, timeoutSeconds,
        [callback = std::move(callback)](const HttpResponse& r) {
            callback(r.error.empty() || r.cut);
        },
        kProbeBytes);
}

}  // namespace ff
