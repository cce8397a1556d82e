/*
 * Runs HTTP transfers on one worker thread and lets callers poll the outcome. Send wraps the
 * options in a State shared by the caller's handle and the worker, queues it and wakes the thread.
 * Run gives each queued State a curl handle, drives them together, and takes finished or aborted
 * ones through Complete to Finish, which sets done. The status and body in a State are guarded by
 * its mutex, the abort flag is atomic, and the curl handle and header list belong to the worker.
 * The worker's own mutex guards the queue and the stop flag.
 */
#include "platform/io/HttpClient.h"

#include "platform/io/OutsideWork.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace Brindle::Platform {

struct HttpRequest::State {
    HttpRequestOptions options;

    mutable std::mutex mutex;
    HttpStatus status;
    std::string body;
    std::atomic<bool> abortRequested{false};
    std::int64_t maxBodyBytes = HttpRequestOptions::kDefaultMaxBodyBytes;
    bool bodyTooLarge = false;    // worker thread only

    // Owned by the worker thread while the transfer runs.
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    long headerCode = 0;          // status line seen, not yet published
};

namespace {

using State = HttpRequest::State;

// Closes a request with its outcome. The easy handle is asked for the status code here, so
// Complete calls this before Release. The End below pairs with the Begin in Send, so a sent
// request must come here exactly once.
void Finish(State& s, CURLcode result) {
    long code = 0;
    if (s.easy) curl_easy_getinfo(s.easy, CURLINFO_RESPONSE_CODE, &code);
    std::lock_guard lock(s.mutex);
    if (code > 0) s.status.responseCode = code;
    if (result != CURLE_OK) {
        s.status.isNetworkError = true;
        // Checked first, since a stop in OnBody reaches curl as a plain write error whose text
        // would hide the real reason. The part of the body already received is dropped.
        if (s.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            s.body.clear();
            s.status.error = "Response body larger than " + std::to_string(s.maxBodyBytes) + " bytes";
        } else if (result == CURLE_OPERATION_TIMEDOUT) {
            s.status.error = "Request timeout";
        } else if (s.errorBuffer[0] != '\0') {
            s.status.error = s.errorBuffer;
        } else {
            s.status.error = curl_easy_strerror(result);
        }
    } else if (s.status.responseCode >= 400) {
        s.status.isHttpError = true;
        if (s.status.error.empty()) s.status.error = "HTTP " + std::to_string(s.status.responseCode);
    }
    s.status.done = true;
    OutsideWork::End();
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* s = static_cast<State*>(user);
    if (s->abortRequested.load()) return 0;  // ends the transfer with a write error
    std::lock_guard lock(s->mutex);
    // A body without a length header is measured as it arrives.
    if (static_cast<std::int64_t>(s->body.size() + size * count) > s->maxBodyBytes) {
        // With a limit of 10 and 8 bytes stored, a chunk of 3 is refused, while 2 would still fit.
        // The flag tells Finish why the transfer ended.
        s->bodyTooLarge = true;
        return 0;
    }
    s->body.append(data, size * count);
    return size * count;
}

// The status line is noted when the headers end and published after the transfer step that read
// it, unless that same step finished the transfer: a caller then sees an HTTP error while the body
// is still on its way, but a short error reply that arrived whole reads as done, not as pending.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* s = static_cast<State*>(user);
    const size_t n = size * count;
    const bool endOfHeaders = (n == 2 && data[0] == '\r' && data[1] == '\n') || (n == 1 && data[0] == '\n');
    if (endOfHeaders) {
        long code = 0;
        curl_easy_getinfo(s->easy, CURLINFO_RESPONSE_CODE, &code);
        // Interim replies such as 100 also end with an empty line; they are skipped, as the final
        // status line is still to come.
        if (code >= 200) s->headerCode = code;
    }
    return n;
}

// Run calls this after finished transfers have left the active map. Clearing headerCode at the end
// keeps a status from being published again on each pass.
void PublishHeader(State& s) {
    if (s.headerCode == 0) return;
    std::lock_guard lock(s.mutex);
    s.status.responseCode = s.headerCode;
    if (s.headerCode >= 400) {
        s.status.isHttpError = true;
        s.status.error = "HTTP " + std::to_string(s.headerCode);
    }
    s.headerCode = 0;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<State*>(user)->abortRequested.load() ? 1 : 0;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

struct HttpClient::Worker {
    std::mutex mutex;
    std::deque<std::shared_ptr<State>> incoming;
    bool stopping = false;
    CURLM* multi = nullptr;
    std::map<CURL*, std::shared_ptr<State>> active;
    std::thread thread;

    Worker() {
        GlobalInit();
        multi = curl_multi_init();
        thread = std::thread([this] { Run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
        // Run uses multi until it returns, so the cleanup has to wait for the join.
        curl_multi_cleanup(multi);
    }

    void Enqueue(std::shared_ptr<State> s) {
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(s));
        }
        // Cuts short the poll in Run, so a new request does not wait for its timeout.
        curl_multi_wakeup(multi);
    }

    void Start(const std::shared_ptr<State>& s) {
        CURL* easy = curl_easy_init();
        if (!easy) {
            Finish(*s, CURLE_FAILED_INIT);
            return;
        }
        // libcurl keeps raw pointers to the State, its error buffer, the request body and the
        // header list. The State stays in the active map while the handle runs, which keeps them
        // valid.
        s->easy = easy;
        const HttpRequestOptions& options = s->options;
        curl_easy_setopt(easy, CURLOPT_URL, options.url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, s->errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, s.get());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, s.get());
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, s.get());
        const double timeout = options.timeoutSeconds > 0 ? options.timeoutSeconds : kDefaultTimeoutSeconds;
        // Zero would switch the limit off in libcurl, so a tiny value is raised: 0.0004 s becomes
        // 0 and then 1 ms, while 2.5 s is 2500 ms.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(timeout * 1000.0)));
        if (options.maxBodyBytes > 0) s->maxBodyBytes = options.maxBodyBytes;
        // A length header over the limit ends the transfer before the body comes.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s->maxBodyBytes));
        switch (options.method) {
        case HttpMethod::Get:
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            break;
        case HttpMethod::Post:
        case HttpMethod::Put:
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, options.body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.body.size()));
            // PUT takes the POST path and replaces just the method word.
            if (options.method == HttpMethod::Put) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        }
        // No "Expect: 100-continue" round trip for larger bodies.
        s->headerList = curl_slist_append(s->headerList, "Expect:");
        for (const std::string& h : options.headers) s->headerList = curl_slist_append(s->headerList, h.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, s->headerList);
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            // The State never entered the active map, so its handle is freed here, and Finish then
            // skips the status code query.
            Release(*s);
            Finish(*s, CURLE_FAILED_INIT);
            return;
        }
        active.emplace(easy, s);
    }

    static void Release(State& s) {
        if (s.easy) curl_easy_cleanup(s.easy);
        s.easy = nullptr;
        if (s.headerList) curl_slist_free_all(s.headerList);
        s.headerList = nullptr;
    }

    void Complete(CURL* easy, CURLcode result) {
        auto it = active.find(easy);
        if (it == active.end()) return;
        // This copy keeps the State alive after the erase, as the caller may already have dropped
        // its handle.
        std::shared_ptr<State> s = it->second;
        active.erase(it);
        curl_multi_remove_handle(multi, easy);
        // An abort noticed in OnBody arrives as a write error and is renamed. A transfer that
        // succeeded before the abort was seen keeps its success.
        if (s->abortRequested.load() && result != CURLE_OK) result = CURLE_ABORTED_BY_CALLBACK;
        Finish(*s, result);
        Release(*s);
    }

    void Run() {
        for (;;) {
            std::deque<std::shared_ptr<State>> starting;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                starting.swap(incoming);
            }
            for (auto& s : starting) Start(s);

            int running = 0;
            curl_multi_perform(multi, &running);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
                if (msg->msg == CURLMSG_DONE) Complete(msg->easy_handle, msg->data.result);
            }
            for (auto& [easy, s] : active) PublishHeader(*s);
            // Aborts of idle transfers (waiting for a server that sends nothing) are picked up here.
            std::vector<CURL*> aborted;
            for (auto& [easy, s] : active) {
                if (s->abortRequested.load()) aborted.push_back(easy);
            }
            // Complete erases from the active map, so the handles are gathered first instead of
            // changing the map inside the loop over it.
            for (CURL* easy : aborted) Complete(easy, CURLE_ABORTED_BY_CALLBACK);

            // Abort does not wake the thread, so this 20 ms limit also bounds how long an idle
            // transfer sleeps before its abort is noticed.
            curl_multi_poll(multi, nullptr, 0, 20, nullptr);
        }
        // On shutdown, running and queued requests are both finished as aborted, so handles that
        // outlive the client still reach done. The queue is read without the lock, which requires
        // that no Send runs during destruction.
        for (auto& [easy, s] : active) {
            curl_multi_remove_handle(multi, easy);
            s->abortRequested = true;
            Finish(*s, CURLE_ABORTED_BY_CALLBACK);
            Release(*s);
        }
        active.clear();
        for (auto& s : incoming) {
            s->abortRequested = true;
            Finish(*s, CURLE_ABORTED_BY_CALLBACK);
        }
        incoming.clear();
    }
};

HttpRequest::HttpRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}

HttpRequest::~HttpRequest() { Abort(); }

HttpStatus HttpRequest::Poll() const {
    std::lock_guard lock(state_->mutex);
    return state_->status;
}

bool HttpRequest::IsDone() const {
    std::lock_guard lock(state_->mutex);
    return state_->status.done;
}

std::string HttpRequest::Body() const {
    std::lock_guard lock(state_->mutex);
    return state_->body;
}

void HttpRequest::Abort() {
    // This is just a request: the worker ends the transfer later and sets done. If the transfer
    // finishes between the check and the store, the flag has no effect.
    if (!IsDone()) state_->abortRequested = true;
}

HttpClient::HttpClient() : worker_(std::make_unique<Worker>()) {}

HttpClient::~HttpClient() = default;

HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

std::shared_ptr<HttpRequest> HttpClient::Send(HttpRequestOptions options) {
    auto state = std::make_shared<State>();
    state->options = std::move(options);
    std::shared_ptr<HttpRequest> request(new HttpRequest(state));
    // Begin must come before the queueing, since the worker may reach Finish and its End right
    // away.
    OutsideWork::Begin();
    worker_->Enqueue(std::move(state));
    return request;
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, double timeoutSeconds) {
    // The body limit is left out of the list and keeps its default.
    return Send({HttpMethod::Get, url, {}, {}, timeoutSeconds});
}

std::shared_ptr<HttpRequest> HttpClient::Post(const std::string& url, std::string body,
                                              std::vector<std::string> headers, double timeoutSeconds) {
    return Send({HttpMethod::Post, url, std::move(body), std::move(headers), timeoutSeconds});
}

std::shared_ptr<HttpRequest> HttpClient::Put(const std::string& url, std::string body,
                                             std::vector<std::string> headers, double timeoutSeconds) {
    return Send({HttpMethod::Put, url, std::move(body), std::move(headers), timeoutSeconds});
}

} // namespace Brindle::Platform
