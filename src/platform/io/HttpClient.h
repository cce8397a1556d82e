#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Brindle::Platform {

enum class HttpMethod { Get, Post, Put };

// What the main thread sees of a request at one poll. Values only move forward:
// the status code and the HTTP error flag appear once the response headers are in,
// possibly while the body is still arriving; `done` is set last.
struct HttpStatus {
    bool done = false;
    long responseCode = 0;      // 0 until a status line was received
    bool isNetworkError = false; // no usable answer: refused, reset, timed out, bad address
    bool isHttpError = false;    // status code 400 or above
    std::string error;           // empty unless one of the flags is set
};

class HttpClient;

// One transfer. The worker thread fills it; the owner polls it. Dropping the last
// handle of a running request aborts the transfer.
class HttpRequest {
public:
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    HttpStatus Poll() const;
    bool IsDone() const;
    // The response body; complete only once the request is done.
    std::string Body() const;
    void Abort();

    struct State;

private:
    friend class HttpClient;
    explicit HttpRequest(std::shared_ptr<State> state);
    std::shared_ptr<State> state_;
};

struct HttpRequestOptions {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::string body;                  // sent for POST and PUT
    std::vector<std::string> headers;  // "Name: value"
    double timeoutSeconds = 30.0;      // whole transfer; 0 or less means the default
    // A longer response body ends the transfer as a network error saying so, with no body. The
    // default holds the largest table, bundle or movie download; 0 or less means the default.
    std::int64_t maxBodyBytes = kDefaultMaxBodyBytes;

    static constexpr std::int64_t kDefaultMaxBodyBytes = 256LL * 1024 * 1024;
};

// libcurl driven by one worker thread through the multi interface. Several requests may
// run at once; each finishes on its own. Callers poll their handle from the main thread.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The process-wide client, created on first use.
    static HttpClient& Shared();

    std::shared_ptr<HttpRequest> Send(HttpRequestOptions options);
    std::shared_ptr<HttpRequest> Get(const std::string& url, double timeoutSeconds = 30.0);
    std::shared_ptr<HttpRequest> Post(const std::string& url, std::string body,
                                      std::vector<std::string> headers = {},
                                      double timeoutSeconds = 30.0);
    std::shared_ptr<HttpRequest> Put(const std::string& url, std::string body,
                                     std::vector<std::string> headers = {},
                                     double timeoutSeconds = 30.0);

    static constexpr double kDefaultTimeoutSeconds = 30.0;

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

} // namespace Brindle::Platform
