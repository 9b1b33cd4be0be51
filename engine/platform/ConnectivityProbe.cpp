#include "engine/platform/ConnectivityProbe.h"

namespace ff {

void HttpConnectivityProbe::Probe(double timeoutSeconds, Callback callback) {
    http_.Get(url_, timeoutSeconds, [callback = std::move(callback)](const HttpResponse& r) {
        callback(r.error.empty());
    });
}

}  // namespace ff
