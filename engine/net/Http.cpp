/*
 * Fetches http and https addresses with libcurl, blocking through HttpGet or on a worker thread
 * through HttpRequest. Both go through http_detail::Get, which sets up an easy handle, lets
 * Perform run it and sorts the outcome into success, protocol error or network error. A request
 * that can be cancelled runs on a multi handle, whose poll another thread can wake. HttpRequest's
 * destructor asks for that cancel and joins the worker, so the request outlives its thread.
 */
#include "engine/net/Http.h"

#include "engine/core/Strings.h"

#include <curl/curl.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>
#include <utility>

namespace engine {
namespace {

bool IsHttpUrl(std::string_view url) {
    const std::string head = ToLowerAscii(url.substr(0, 8));
    return head.starts_with("http://") || head.starts_with("https://");
}

void InitCurlOnce() {
    // Requests may start on several threads at once; call_once makes the others wait until the
    // global set-up is done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

struct Sink {
    std::string* body;
    std::size_t limit;
    bool tooLarge = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // The min keeps the unsigned subtraction from wrapping. With a limit of 100 and 90 bytes held,
    // a chunk of 30 finds room for 10: those are kept, and the transfer stops with the body at
    // exactly the limit.
    const size_t room = sink->limit - std::min(sink->limit, sink->body->size());
    if (n > room) {
        sink->body->append(data, room);
        sink->tooLarge = true;
        return 0;  // anything but n aborts the transfer
    }
    sink->body->append(data, n);
    return n;
}

struct MultiDeleter {
    void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};

std::string TooLarge(std::size_t limit) {
    return "response body larger than " + std::to_string(limit) + " bytes";
}

/// Runs the transfer, waking early when `cancel` asks for it. CURLE_ABORTED_BY_CALLBACK when cancelled.
CURLcode Perform(CURL* c, http_detail::Cancel* cancel) {
    if (cancel == nullptr) {
        return curl_easy_perform(c);
    }
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), c) != CURLM_OK) {
        return CURLE_OUT_OF_MEMORY;
    }
    // Registered before the loop first tests the flag. A cancel made earlier is seen by that test,
    // and a later one finds the handle and wakes the poll.
    cancel->SetWaiter(multi.get());
    // Stays the result when the loop ends because of a cancel.
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    while (!cancel->requested()) {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int left = 0;
            // Holds only if no finished message turns up; otherwise the transfer's own code
            // replaces it.
            result = CURLE_FAILED_INIT;
            while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left)) {
                if (msg->msg == CURLMSG_DONE) {
                    result = msg->data.result;
                }
            }
            break;
        }
        // Sleeps until the socket has something or a cancel wakes it.
        curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
    }
    // Must come before the multi handle is freed on return. Request wakes it under the same mutex,
    // so this waits for a wake-up in progress and later ones find null.
    cancel->SetWaiter(nullptr);
    curl_multi_remove_handle(multi.get(), c);
    return result;
}

}  // namespace

std::string AbsoluteHttpUrl(std::string_view url) {
    if (url.find("://") != std::string_view::npos) {
        return std::string(url);
    }
    return "http://" + std::string(url);
}

namespace http_detail {

HttpResponse Get(const std::string& url, const HttpOptions& options, Cancel* cancel) {
    HttpResponse out;
    if (!IsHttpUrl(url)) {
        out.result = HttpResult::NetworkError;
        out.error = "only http and https addresses are fetched: " + url;
        return out;
    }
    InitCurlOnce();
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) {
        out.result = HttpResult::NetworkError;
        out.error = "cannot start a request";
        return out;
    }
    CURL* c = curl.get();
    char errorText[CURL_ERROR_SIZE] = {};
    Sink sink{&out.body, options.maxBodyBytes};

    curl_slist* list = nullptr;
    for (const std::string& h : options.headers) {
        // A failed append returns null and leaves the old list intact, so the pointer is replaced
        // only on success.
        if (curl_slist* grown = curl_slist_append(list, h.c_str())) {
            list = grown;
        }
    }
    // libcurl does not copy the list, so it has to live until the transfer is over.
    std::unique_ptr<curl_slist, ListDeleter> headers(list);

    long timeoutMs = 0;  // none
    if (options.timeoutSeconds > 0) {
        // Rounded up because 0 means no limit to libcurl: 0.0004 s becomes 1 ms. The cap keeps a
        // huge value from overflowing the cast to long.
        const double ms = std::ceil(options.timeoutSeconds * 1000.0);
        timeoutMs = ms >= static_cast<double>(LONG_MAX) ? LONG_MAX : std::max(1L, static_cast<long>(ms));
    }

    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // IsHttpUrl checks only the first address; this holds redirects to the same two schemes.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, std::max(0L, options.maxRedirects));
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // threads: no SIGALRM for DNS time-outs
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    // Stops early when the server announces its size; WriteBody catches bodies that come without
    // one.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    if (headers) {
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    }

    const CURLcode code = Perform(c, cancel);
    // Read on failure too; it is 0 when no response arrived.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &out.status);

    if (code == CURLE_OK) {
        // libcurl counts a 404 as a completed transfer, so it is sorted out here. The body
        // received stays in the response.
        if (out.status >= 400) {
            out.result = HttpResult::ProtocolError;
            out.error = "HTTP " + std::to_string(out.status);
        } else {
            out.result = HttpResult::Success;
        }
        return out;
    }
    out.result = HttpResult::NetworkError;
    // Tested first, since the stop made by WriteBody comes back as a plain write error.
    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        out.error = TooLarge(options.maxBodyBytes);
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        out.error = "request cancelled";
    } else {
        out.error = errorText[0] != '\0' ? std::string(errorText) : std::string(curl_easy_strerror(code));
    }
    return out;
}

void Cancel::Request() {
    // The flag goes up before the wake-up, so the woken loop finds it set.
    requested_.store(true, std::memory_order_release);
    std::lock_guard lock(mutex_);
    if (multi_ != nullptr) {
        curl_multi_wakeup(static_cast<CURLM*>(multi_));
    }
}

void Cancel::SetWaiter(void* multi) {
    std::lock_guard lock(mutex_);
    multi_ = multi;
}

}  // namespace http_detail

HttpResponse HttpGet(const std::string& url, const HttpOptions& options) {
    return http_detail::Get(url, options, nullptr);
}

std::unique_ptr<HttpRequest> HttpRequest::Start(std::string url, HttpOptions options) {
    std::unique_ptr<HttpRequest> r(new HttpRequest());
    // The address and the cancel are in place before the thread starts, as it reads both without a
    // lock.
    r->url_ = std::move(url);
    r->cancel_ = std::make_unique<http_detail::Cancel>();
    HttpRequest* self = r.get();
    // The thread only touches the request, which waits for it in its destructor.
    r->worker_ = std::thread([self, options = std::move(options)] {
        self->response_ = http_detail::Get(self->url_, options, self->cancel_.get());
        // Stored last, with release order: a reader that loads true with acquire order also sees
        // the complete response_.
        self->done_.store(true, std::memory_order_release);
    });
    return r;
}

HttpRequest::~HttpRequest() {
    if (cancel_) {
        cancel_->Request();
    }
    // Waits for the worker, which the cancel above cuts short. Destroying a std::thread that is
    // still joinable would terminate the program.
    if (worker_.joinable()) {
        worker_.join();
    }
}

}  // namespace engine
