#pragma once

// HTTP GET on libcurl. Only http and https addresses are fetched, also after redirects; bodies are
// bounded; every request has a time-out.
//
// Two forms:
//   - `HttpGet` blocks the calling thread until the answer is in.
//   - `HttpRequest::Start` runs the same request on a thread of its own and returns at once; a routine on
//     the main thread waits for it without blocking the frame loop:
//         auto request = engine::HttpRequest::Start(url, options);
//         engine::HttpRequest* r = request.get();
//         co_await engine::WaitUntil([r] { return r->isDone(); });
//         const engine::HttpResponse& answer = r->response();

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

enum class HttpResult {
    InProgress,
    Success,        // a status below 400 arrived with its whole body
    NetworkError,   // no answer: refused address, connection failure, time-out, body too large, cancelled
    ProtocolError,  // the server answered with a status of 400 or above (the body is kept)
};

struct HttpResponse {
    HttpResult result = HttpResult::InProgress;
    long status = 0;  // HTTP status code of the last answer; 0 when none arrived
    std::string body;
    std::string error;  // what went wrong ("HTTP 500", curl's text for a network error); empty on success

    bool ok() const { return result == HttpResult::Success; }
};

struct HttpOptions {
    /// Whole-transfer time-out in seconds (connecting included).
    double timeoutSeconds = 30;
    /// Larger bodies are cut off at this many bytes and the request fails.
    std::size_t maxBodyBytes = std::size_t{1} << 20;
    /// Redirects followed (to http or https addresses only).
    long maxRedirects = 3;
    /// Extra request headers, "Name: value".
    std::vector<std::string> headers;
};

/// An address with a scheme as it is; one without ("example.com/x") gets "http://" in front.
std::string AbsoluteHttpUrl(std::string_view url);

/// Fetches `url` on the calling thread. Addresses other than http:// and https:// fail at once without
/// touching the network.
HttpResponse HttpGet(const std::string& url, const HttpOptions& options = {});

namespace http_detail {
/// Stops a transfer under way from another thread, at once.
class Cancel {
public:
    void Request();
    bool requested() const { return requested_.load(std::memory_order_acquire); }
    /// The transfer's wait handle (a CURLM*), so that a cancel can wake it; null when none is waiting.
    void SetWaiter(void* multi);

private:
    std::atomic<bool> requested_{false};
    std::mutex mutex_;
    void* multi_ = nullptr;
};

/// HttpGet that a Cancel can stop (null: cannot be stopped).
HttpResponse Get(const std::string& url, const HttpOptions& options, Cancel* cancel);
}  // namespace http_detail

/// One GET running on its own thread. Destroying it cancels a request still under way and waits for its
/// thread, which ends at once.
class HttpRequest {
public:
    static std::unique_ptr<HttpRequest> Start(std::string url, HttpOptions options = {});
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    /// True once the answer is in; safe to poll from any thread.
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    /// The answer; read it only once `isDone()`.
    const HttpResponse& response() const { return response_; }
    const std::string& url() const { return url_; }

private:
    HttpRequest() = default;

    std::string url_;
    HttpResponse response_;
    std::atomic<bool> done_{false};
    std::unique_ptr<http_detail::Cancel> cancel_;
    std::thread worker_;
};

}  // namespace engine
