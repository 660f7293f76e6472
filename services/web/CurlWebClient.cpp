/*
 * Runs web requests one after another on a worker thread and hands the replies to a callback
 * queue. Get puts a request in queue_ and starts the thread when none runs yet; Work takes the
 * oldest one out, lets Fetch carry it out through libcurl and posts the caller's callback with the
 * result. mutex_ guards queue_ and stopping_, while abort_ is atomic because a libcurl callback
 * reads it in the middle of a transfer without the lock.
 */
#include "services/web/CurlWebClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <utility>

namespace services::web {

namespace {

// libcurl's global state is set up once for the process and kept to its end.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::string body;
    bool tooLarge = false;
    const std::atomic<bool>* abort = nullptr;
};

size_t KeepBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // The limit counts the bytes kept so far plus the new piece, so a body of exactly 1048576
    // bytes passes and one more byte ends the transfer.
    if (transfer.body.size() + bytes > CurlWebClient::kMaxBodyBytes) {
        transfer.tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
}

int AbortWhenAsked(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<const Transfer*>(user);
    return transfer.abort->load() ? 1 : 0;
}

struct EasyHandleDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

}  // namespace

CurlWebClient::CurlWebClient() {
    InitCurlOnce();
}

CurlWebClient::~CurlWebClient() {
    {
        // stopping_ changes under the mutex so that Work cannot test it, miss the change and then
        // sleep through the notify.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    abort_ = true;
    wake_.notify_all();
    // No thread exists if Get was never called. Otherwise the join must come before the members
    // go, since Work uses them to its last step.
    if (worker_.joinable()) {
        worker_.join();
    }
}

void CurlWebClient::Get(const std::string& url, std::chrono::milliseconds timeLimit,
                        std::function<void(WebResponse)> done) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({url, timeLimit, std::move(done)});
        if (!worker_.joinable()) {
            worker_ = std::thread([this] { Work(); });
        }
    }
    wake_.notify_one();
}

void CurlWebClient::Work() {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                return;
            }
            request = std::move(queue_.front());
            queue_.pop_front();
        }
        // Fetched without the lock, so Get can queue more while a transfer runs.
        WebResponse response = Fetch(request);
        callbacks_.Post(
            [done = std::move(request.done), response = std::move(response)] { done(response); });
    }
}

WebResponse CurlWebClient::Fetch(const Request& request) {
    WebResponse response;
    std::unique_ptr<CURL, EasyHandleDeleter> handle(curl_easy_init());
    if (!handle) {
        response.error = "the web request could not be set up";
        return response;
    }
    Transfer transfer;
    transfer.abort = &abort_;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which do not suit a process with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeLimit.count()));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // libcurl calls the progress function only with NOPROGRESS off; without this line abort_ would
    // go unread.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenAsked);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) {
        // KeepBody's refusal arrives as a plain write error, so the flag is asked first to give
        // the real reason.
        if (transfer.tooLarge) {
            response.error = "the reply is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
        } else {
            response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
        }
        return response;
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(transfer.body);
    response.ok = response.status >= 200 && response.status < 300;
    if (!response.ok) {
        response.error = "HTTP status " + std::to_string(response.status);
    }
    return response;
}

}  // namespace services::web
