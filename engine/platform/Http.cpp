/*
 * Runs GET requests on one worker thread built around a curl multi handle. Get queues a Pending
 * entry under the mutex and wakes the worker; Run takes the entries out, Start turns each into a
 * Transfer that curl fills through Collect, and Finish hands the result to Deliver, which posts
 * the callback to the main-thread queue. Only `incoming` and `stopping` are shared and need the
 * mutex; transfers belong to the worker alone.
 */
#include "engine/platform/Http.h"

#include "engine/core/MainThreadQueue.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ff {

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Curl is given this object's address for the body, the error text and the private pointer, so it
// must stay put while the transfer runs: it is not copyable and is held by unique_ptr.
struct Transfer {
    CURL* easy = nullptr;
    Http::Callback callback;
    HttpResponse response;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() { curl_easy_cleanup(easy); }
};

// Taking less than was given makes curl stop the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // A body of exactly maxBytes passes. With a limit of 262144 and 260000 bytes held, a chunk of
    // 4096 would make 264096, so it is refused whole.
    if (t->maxBytes > 0 && t->response.body.size() + bytes > t->maxBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->response.body.append(data, bytes);
    return bytes;
}

struct Pending {
    std::string url;
    long timeoutMs = 0;
    Http::Callback callback;
    std::size_t maxBytes = 0;
};

}  // namespace

struct Http::Impl {
    MainThreadQueue& queue;
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::vector<Pending> incoming;
    bool stopping = false;
    std::thread worker;

    explicit Impl(MainThreadQueue& q) : queue(q) {
        GlobalInit();
        multi = curl_multi_init();
        // Started last, because Run uses the multi handle and the other members at once.
        worker = std::thread([this] { Run(); });
    }

    // The order matters: set the flag, wake the worker out of its poll, join it, and only then
    // free the multi handle, which Run uses until it returns. Requests still in `incoming` are
    // dropped.
    ~Impl() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi);
        worker.join();
        curl_multi_cleanup(multi);
    }

    void Deliver(Callback callback, HttpResponse response) {
        if (!callback) {
            return;
        }
        // The closure owns both callback and response, since the Transfer they came from is gone
        // by the time the main thread runs it.
        queue.Post([callback = std::move(callback), response = std::move(response)] {
            callback(response);
        });
    }

    // Returns null when the request could not begin; the failure has then already been delivered,
    // so the caller has nothing left to do.
    std::unique_ptr<Transfer> Start(Pending p) {
        auto t = std::make_unique<Transfer>();
        t->callback = std::move(p.callback);
        t->maxBytes = p.maxBytes;
        t->easy = curl_easy_init();
        if (t->easy == nullptr) {
            t->response.error = "cannot start a request";
            Deliver(std::move(t->callback), std::move(t->response));
            return nullptr;
        }
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, p.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        // Keeps curl from using signals for its time-outs, which do not mix with threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // Curl reads 0 as no limit, the same meaning Pending gives it.
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, p.timeoutMs);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        // Finish gets only the easy handle from curl and finds the Transfer again through this
        // pointer.
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        if (curl_multi_add_handle(multi, e) != CURLM_OK) {
            t->response.error = "cannot queue the request";
            Deliver(std::move(t->callback), std::move(t->response));
            return nullptr;
        }
        return t;
    }

    void Finish(CURL* easy, CURLcode result, std::vector<std::unique_ptr<Transfer>>& active) {
        Transfer* done = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &done);
        // The handle has to leave the multi handle before the erase below destroys the Transfer
        // and, with it, the easy handle.
        curl_multi_remove_handle(multi, easy);
        // Success here means that an answer came: a 404 takes this branch too, with its status set
        // and the error left empty.
        if (result == CURLE_OK) {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &done->response.status);
        } else if (done->tooLarge) {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &done->response.status);
            done->response.cut = true;
            done->response.error =
                "the answer was stopped past " + std::to_string(done->maxBytes) + " bytes";
            done->response.body.clear();
        } else {
            // The buffer holds the more specific message but may be left empty, so the general
            // text for the code stands in.
            done->response.error =
                done->errorBuffer[0] != '\0' ? done->errorBuffer : curl_easy_strerror(result);
            done->response.body.clear();
        }
        Deliver(std::move(done->callback), std::move(done->response));
        std::erase_if(active, [done](const auto& t) { return t.get() == done; });
    }

    void Run() {
        std::vector<std::unique_ptr<Transfer>> active;
        for (;;) {
            std::vector<Pending> fresh;
            {
                std::lock_guard lock(mutex);
                if (stopping) {
                    break;
                }
                // Swapping keeps the lock short, so Get does not wait while requests are set up.
                fresh.swap(incoming);
            }
            for (auto& p : fresh) {
                if (auto t = Start(std::move(p))) {
                    active.push_back(std::move(t));
                }
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg == CURLMSG_DONE) {
                    // Result and handle are passed by value, because the message is no longer
                    // valid once Finish removes the handle.
                    Finish(msg->easy_handle, msg->data.result, active);
                }
            }
            // Sleeps until a socket is ready, a wakeup comes or a second passes. A wakeup sent
            // before the poll begins still ends it.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& t : active) {
            curl_multi_remove_handle(multi, t->easy);
        }
    }
};

Http::Http(MainThreadQueue& queue) : impl_(std::make_unique<Impl>(queue)) {}

Http::~Http() = default;

// The time-out is rounded to whole milliseconds within bounds: 1.5 s gives 1500, while 0.0004 s
// gives 1 instead of being cut to 0, which would mean no limit.
void Http::Get(const std::string& url, double timeoutSeconds, Callback callback,
               std::size_t maxBytes) {
    // Any positive time-out stays a limit, however short; a day is as long as one gets.
    const long timeoutMs =
        timeoutSeconds > 0 ? static_cast<long>(std::clamp(timeoutSeconds * 1000, 1.0, 86.4e6)) : 0;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->incoming.push_back({url, timeoutMs, std::move(callback), maxBytes});
    }
    curl_multi_wakeup(impl_->multi);
}

}  // namespace ff
