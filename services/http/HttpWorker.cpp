/*
 * Runs HTTP requests one after another on a single thread that the first Submit starts. Submit
 * queues a job, Run takes the oldest, Perform drives it through curl, and Answer posts the reply
 * to the main-thread queue noted when the job was submitted. The mutex guards the job queue,
 * answering_ and the making and freeing of the curl multi handle, while stopping_ is also read
 * without it. Once Stop has run, the thread is not started again and further jobs are answered
 * Aborted.
 */
#include "services/http/HttpWorker.h"

#include <curl/curl.h>

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"

namespace services::http {

namespace {

// Only the longest single wait: socket activity, curl's own timers or the wakeup in Stop end it
// sooner.
constexpr long kPollMilliseconds = 1000;

// The flag is shared by all workers in the process, so curl's global state is set up once, before
// the first handle is made.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct ReplyBody {
    std::string bytes;
    size_t limit = 0;
    bool tooLarge = false;
};

// curl hands over the body in pieces. The bytes held never exceed the limit, so the subtraction
// cannot wrap: with a limit of 10 and 8 held, a piece of 2 fits and a piece of 3 is refused.
size_t TakeBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<ReplyBody*>(user);
    const size_t bytes = size * count;
    if (bytes > body->limit - body->bytes.size()) {
        body->tooLarge = true;
        return 0;  // curl ends the transfer
    }
    body->bytes.append(data, bytes);
    return bytes;
}

HttpReply AbortedReply() {
    HttpReply reply;
    reply.outcome = HttpReply::Outcome::Aborted;
    reply.error = "given up: the client was shut down";
    return reply;
}

// The request's headers, owned for as long as curl uses them.
class Headers {
public:
    explicit Headers(const HttpRequest& request) {
        if (!request.accept.empty()) {
            Add("Accept: " + request.accept);
        }
        // No "100 Continue" round trip before a body.
        Add("Expect:");
        if (request.method == HttpRequest::Method::Post) {
            Add("Content-Type: application/json");
        }
        if (!request.bearer.empty()) {
            Add("Authorization: Bearer " + request.bearer);
        }
    }
    ~Headers() { curl_slist_free_all(list_); }
    Headers(const Headers&) = delete;
    Headers& operator=(const Headers&) = delete;

    curl_slist* list() const { return list_; }

private:
    void Add(const std::string& line) {
        // A failed append returns null and leaves the old list intact, so list_ keeps its value
        // and the destructor can still free it.
        if (curl_slist* grown = curl_slist_append(list_, line.c_str())) {
            list_ = grown;
        }
    }

    curl_slist* list_ = nullptr;
};

}  // namespace

// The value of alive_ means nothing; posted answers hold weak pointers to it, so one still queued
// when the worker is destroyed finds it expired and skips its callback.
HttpWorker::HttpWorker() : alive_(std::make_shared<char>(0)) {}

HttpWorker::~HttpWorker() {
    Stop(false);
}

void HttpWorker::Submit(HttpRequest request, std::function<void(HttpReply)> done) {
    engine::Engine* running = engine::Engine::TryGet();
    Job job{std::move(request), std::move(done), running ? &running->mainThread() : nullptr};
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            // The multi handle is made before the thread, since Perform reads it there without the
            // lock.
            if (!thread_.joinable()) {
                InitCurlOnce();
                multi_ = curl_multi_init();
                thread_ = std::thread([this] { Run(); });
            }
            jobs_.push_back(std::move(job));
            wake_.notify_one();
            return;
        }
    }
    // Answer takes the mutex itself, so this stands outside the locked block.
    Answer(job, AbortedReply());
}

void HttpWorker::Shutdown() {
    Stop(true);
}

bool HttpWorker::shutDown() const {
    return stopping_;
}

void HttpWorker::Stop(bool answer) {
    {
        std::lock_guard lock(mutex_);
        // answering_ is only ever cleared, so destruction after a Shutdown also silences answers
        // not yet posted.
        if (!answer) {
            answering_ = false;
        }
        stopping_ = true;
        // The thread may be idle in Run or waiting inside curl; the notify reaches the first, the
        // curl wakeup the second.
        wake_.notify_all();
        if (multi_ != nullptr) {
            curl_multi_wakeup(static_cast<CURLM*>(multi_));
        }
    }
    // Joined without the lock, because Run and Answer need it to finish. The multi handle is freed
    // only afterwards, when no transfer can be using it.
    if (thread_.joinable()) {
        thread_.join();
    }
    std::deque<Job> left;
    {
        std::lock_guard lock(mutex_);
        left.swap(jobs_);
        if (multi_ != nullptr) {
            curl_multi_cleanup(static_cast<CURLM*>(multi_));
            multi_ = nullptr;
        }
    }
    for (Job& job : left) {
        Answer(job, AbortedReply());
    }
}

void HttpWorker::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Tested before the queue is touched, so no waiting job is begun once a stop is asked
            // for.
            if (stopping_) {
                return;  // Stop answers what is left
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        HttpReply reply = Perform(job.request);
        Answer(job, std::move(reply));
    }
}

// The post happens under the lock, so that an owner going away (which clears `answering_`
// first) never sees an answer reach a queue after it has gone.
void HttpWorker::Answer(Job& job, HttpReply reply) {
    std::lock_guard lock(mutex_);
    if (!answering_) {
        return;
    }
    if (job.replyQueue == nullptr) {
        engine::Log::Warning(
            "http: no engine ran when a request was made, so its answer "
            "is dropped");
        return;
    }
    job.replyQueue->Post([alive = std::weak_ptr<char>(alive_), done = std::move(job.done),
                          reply = std::move(reply)]() mutable {
        if (alive.lock()) {
            done(std::move(reply));
        }
    });
}

// Uses curl's multi interface for a single transfer because its poll can be woken from another
// thread, which lets Stop interrupt a request. Failures that set only an error keep the reply's
// default outcome, Failed.
HttpReply HttpWorker::Perform(const HttpRequest& request) {
    HttpReply reply;
    auto* multi = static_cast<CURLM*>(multi_);
    CURL* easy = multi != nullptr ? curl_easy_init() : nullptr;
    if (easy == nullptr) {
        reply.error = "cannot start an HTTP request";
        return reply;
    }
    const Headers headers(request);
    ReplyBody body;
    body.limit = request.maxReplyBytes;
    char errorText[CURL_ERROR_SIZE] = {};
    const long timeout = static_cast<long>(request.timeout.count());
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed: a 302 comes back as Answered with that status, which Succeeded()
    // does not accept.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // The loopback is never reached through a proxy of the environment.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // Keeps curl from using signals for its timeouts, which do not suit a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.list());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Quillmere/" QUILLMERE_VERSION);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &TakeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    if (request.method == HttpRequest::Method::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // curl keeps this pointer without copying, so the request must outlive the transfer.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
    }

    bool aborted = false;
    bool broken = curl_multi_add_handle(multi, easy) != CURLM_OK;
    for (int running = 1; !broken;) {
        broken = curl_multi_perform(multi, &running) != CURLM_OK;
        // Checked before stopping_, so a transfer that completes in this pass keeps its real
        // result even during a shutdown.
        if (broken || running == 0) {
            break;
        }
        if (stopping_) {
            aborted = true;
            break;
        }
        broken = curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr) != CURLM_OK;
        if (stopping_) {
            aborted = true;
            break;
        }
    }
    CURLcode result = CURLE_OK;
    bool finished = false;
    int waiting = 0;
    // The transfer's own result comes only through these messages; without one, the request counts
    // as broken off.
    while (CURLMsg* message = curl_multi_info_read(multi, &waiting)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
            result = message->data.result;
            finished = true;
        }
    }

    if (aborted) {
        reply = AbortedReply();
    } else if (broken || !finished) {
        reply.error = "the HTTP request broke off";
    } else if (result == CURLE_OK) {
        reply.outcome = HttpReply::Outcome::Answered;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply.status);
        char* type = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr) {
            reply.contentType = type;
        }
        reply.body = std::move(body.bytes);
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
        reply.outcome = HttpReply::Outcome::TimedOut;
        reply.error = "no reply within " + std::to_string(timeout) + " ms";
    } else if (body.tooLarge) {
        reply.error =
            "the reply is larger than " + std::to_string(request.maxReplyBytes) + " bytes";
    } else {
        reply.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
    }
    // The easy handle must leave the multi handle before it is freed. The headers, body and error
    // buffer it points to are locals that live until the return.
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    return reply;
}

}  // namespace services::http
