/*
 * Runs the HTTP client against a real server on the loopback address, first with blocking HttpGet
 * calls and then with HttpRequest beside the engine's frame loop. Routes() defines the pages, each
 * built to provoke one behaviour such as a redirect, an oversized body or a held answer, and the
 * fixture starts a server with them. Tests compare the result, status, body and error text, and
 * some also ask the server how many requests reached it. In the later tests a Fetcher component
 * starts the request, waits for it in a routine and stores the answer for the test to read.
 */
#include "engine/net/Http.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "tests/engine/net/LoopbackServer.h"

namespace {

using engine::HttpOptions;
using engine::HttpResult;
using nettest::LoopbackServer;

// Runs before the server starts listening. The server wrapper is passed in as well, because the
// /slow handler has to wait on it.
void Routes(httplib::Server& s, LoopbackServer& self) {
    s.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
        // Echoes the request's Content-Type so a test can see which headers were sent. Without
        // that header the body is "hello " with its trailing blank.
        res.set_content("hello " + req.get_header_value("Content-Type"), "text/plain");
    });
    s.Get("/agent", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.has_header("User-Agent") ? "agent" : "none", "text/plain");
    });
    s.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("no such page", "text/plain");
    });
    s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("server error", "text/plain");
    });
    s.Get("/to-hello", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    s.Get("/to-file",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
    s.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("ftp://127.0.0.1/secret");
    });
    // Redirects to itself, so only the client's own limit ends the chain.
    s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    s.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'), "text/plain");
    });
    s.Get("/chunked", [](const httplib::Request& req, httplib::Response& res) {
        const size_t total = std::stoul(req.get_param_value("n"));
        // Chunked answers announce no total length, so the client learns the size only while
        // reading. The offset counts the bytes already sent: n=250 goes out as 100, 100 and 50,
        // and the next call finds offset 250 and ends the body.
        res.set_chunked_content_provider("text/plain", [total](size_t offset, httplib::DataSink& sink) {
            if (offset >= total) {
                sink.done();
                return true;
            }
            const std::string piece(std::min<size_t>(100, total - offset), 'y');
            return sink.write(piece.data(), piece.size());
        });
    });
    s.Get("/slow", [&self](const httplib::Request&, httplib::Response& res) {
        // Blocks until the server is being destroyed, so the client cannot get this answer while
        // the test body runs.
        self.HoldUntilReleased();
        res.set_content("late", "text/plain");
    });
}

class HttpTest : public ::testing::Test {
protected:
    // Each test gets a fresh server, so hit counts start from zero.
    LoopbackServer server{Routes};
};

TEST_F(HttpTest, FetchesBodyAndStatus) {
    engine::HttpResponse r = engine::HttpGet(server.Url("/hello"));
    EXPECT_EQ(r.result, HttpResult::Success);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello ");
    EXPECT_TRUE(r.error.empty());

    r = engine::HttpGet(server.Url("/empty"));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.body, "");
}

TEST_F(HttpTest, SendsTheCallersHeadersAndNoUserAgent) {
    HttpOptions options;
    // An entry is a whole header line, with name, colon and value in one string.
    options.headers = {"Content-Type: text/html;charset=UTF-8"};
    EXPECT_EQ(engine::HttpGet(server.Url("/hello"), options).body, "hello text/html;charset=UTF-8");
    EXPECT_EQ(engine::HttpGet(server.Url("/agent")).body, "none");
}

TEST_F(HttpTest, ErrorStatusesAreProtocolErrorsWithTheirBody) {
    struct Case {
        const char* path;
        long status;
        const char* body;
    };
    // An error status still delivers its body, so a caller that wants only good pages must check
    // the result and not whether the body is empty.
    for (const Case& c : {Case{"/missing", 404, "no such page"}, Case{"/broken", 500, "server error"}}) {
        SCOPED_TRACE(c.path);
        engine::HttpResponse r = engine::HttpGet(server.Url(c.path));
        EXPECT_EQ(r.result, HttpResult::ProtocolError);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(r.error, "HTTP " + std::to_string(c.status));
    }
}

TEST_F(HttpTest, OnlyHttpAndHttpsAddressesAreFetched) {
    const std::string port = std::to_string(server.port());
    // The address without a scheme is refused too: HttpGet does not add one, which is the job of
    // AbsoluteHttpUrl.
    for (const std::string& url : std::vector<std::string>{
             "file:///etc/passwd", "ftp://127.0.0.1:" + port + "/hello", "gopher://127.0.0.1:" + port + "/",
             "dict://127.0.0.1:" + port + "/x", "127.0.0.1:" + port + "/hello", ""}) {
        SCOPED_TRACE(url);
        engine::HttpResponse r = engine::HttpGet(url);
        EXPECT_EQ(r.result, HttpResult::NetworkError);
        EXPECT_NE(r.error.find("only http and https"), std::string::npos) << r.error;
    }
    // Must come before the upper-case fetch below, which does reach the server and would be
    // counted.
    EXPECT_EQ(server.TotalHits(), 0);
    // Upper-case schemes are the same schemes.
    EXPECT_TRUE(engine::HttpGet("HTTP://127.0.0.1:" + port + "/hello").ok());
}

TEST_F(HttpTest, FollowsRedirectsOnlyToHttp) {
    engine::HttpResponse r = engine::HttpGet(server.Url("/to-hello"));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.body, "hello ");

    // The first hop is plain HTTP and is answered; it is the redirect's target that has to be
    // refused, and nothing of it may show up in the body.
    for (const char* path : {"/to-file", "/to-ftp"}) {
        SCOPED_TRACE(path);
        r = engine::HttpGet(server.Url(path));
        EXPECT_EQ(r.result, HttpResult::NetworkError);
        EXPECT_TRUE(r.body.empty());
    }
}

TEST_F(HttpTest, RedirectLoopsEndAtTheLimit) {
    HttpOptions options;
    options.maxRedirects = 2;
    engine::HttpResponse r = engine::HttpGet(server.Url("/loop"), options);
    EXPECT_EQ(r.result, HttpResult::NetworkError);
    EXPECT_EQ(server.Hits("/loop"), 3);  // the first request and two redirects
}

TEST_F(HttpTest, BodiesAreBounded) {
    HttpOptions options;
    options.maxBodyBytes = 1000;
    struct Case {
        const char* path;
        size_t size;
        bool ok;
    };
    // The limit is inclusive: 1000 bytes pass and 1001 fail. The sized route announces its length
    // up front while the chunked one does not, so both ways of noticing an oversized body are
    // covered.
    for (const Case& c : {Case{"/sized", 1000, true}, Case{"/sized", 1001, false},
                          Case{"/chunked", 1000, true}, Case{"/chunked", 5000, false}}) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.size));
        engine::HttpResponse r =
            engine::HttpGet(server.Url(std::string(c.path) + "?n=" + std::to_string(c.size)), options);
        EXPECT_EQ(r.ok(), c.ok);
        // Holds for refused bodies as well: whatever is left in the response never exceeds the
        // limit.
        EXPECT_LE(r.body.size(), options.maxBodyBytes);
        if (!c.ok) {
            EXPECT_EQ(r.result, HttpResult::NetworkError);
            EXPECT_EQ(r.error, "response body larger than 1000 bytes");
        } else {
            EXPECT_EQ(r.body.size(), c.size);
        }
    }
}

TEST_F(HttpTest, TheDefaultBoundIsOneMebibyte) {
    // One byte over the default: 1 << 20 is 1048576, and the page sends 1048577.
    engine::HttpResponse r = engine::HttpGet(server.Url("/chunked?n=" + std::to_string((1 << 20) + 1)));
    EXPECT_EQ(r.result, HttpResult::NetworkError);
    EXPECT_EQ(r.error, "response body larger than 1048576 bytes");
}

// The one test that waits in real time: for the client's short time-out.
TEST_F(HttpTest, TimesOut) {
    HttpOptions options;
    // The held handler does not answer by itself, so this limit is what ends the request; a larger
    // value would only make the test slower.
    options.timeoutSeconds = 0.2;
    engine::HttpResponse r = engine::HttpGet(server.Url("/slow"), options);
    EXPECT_EQ(r.result, HttpResult::NetworkError);
    EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
}

TEST(HttpUrlTest, AddressesWithoutSchemeBecomeHttp) {
    EXPECT_EQ(engine::AbsoluteHttpUrl("example.com/delay.xml"), "http://example.com/delay.xml");
    EXPECT_EQ(engine::AbsoluteHttpUrl("https://example.com/a"), "https://example.com/a");
    EXPECT_EQ(engine::AbsoluteHttpUrl("ftp://example.com/a"), "ftp://example.com/a");
    // An empty address gets the prefix as well, so the result is not empty and a caller must test
    // for a missing address beforehand.
    EXPECT_EQ(engine::AbsoluteHttpUrl(""), "http://");
}

// --- off the main thread --------------------------------------------------------------------------

/// Fetches in a routine and keeps what arrived, as game components do.
class Fetcher : public engine::Component {
public:
    std::string url;
    std::vector<engine::HttpResponse> answers;
    long long answeredFrame = -1;
    std::thread::id answeredOn;

protected:
    // The url has to be filled in before Start runs; the tests do so between AddComponent and the
    // first step.
    void Start() override { StartRoutine(Fetch()); }

private:
    engine::Routine Fetch() {
        request_ = engine::HttpRequest::Start(url);
        // The component owns the request and the wait condition only borrows this pointer, so
        // request_ must not be replaced or reset while the routine waits.
        engine::HttpRequest* r = request_.get();
        co_await engine::WaitUntil([r] { return r->isDone(); });
        answers.push_back(r->response());
        // Taken after the wait, so frame and thread are those on which the routine resumed, not
        // those of the transfer.
        answeredFrame = engine().time().frameCount;
        answeredOn = std::this_thread::get_id();
    }
    std::unique_ptr<engine::HttpRequest> request_;
};

/// Steps frames until `done` holds; the worker thread runs meanwhile. False if it never did.
template <class Done>
bool StepUntil(engine::Engine& e, Done done, int maxFrames = 2'000'000) {
    // Bounded by a number of frames instead of a clock. Yielding after each step gives the worker
    // and server threads a chance to run.
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) {
            return true;
        }
        e.Step(1.0 / 60);
        std::this_thread::yield();
    }
    // The last step may have met the condition, so it is checked once more: with maxFrames 1 the
    // order is check, step, check.
    return done();
}

TEST_F(HttpTest, RequestsRunBesideTheFrameLoopAndAnswerOnTheMainThread) {
    engine::Engine e;
    auto& fetcher = e.CreateObject("Fetcher").AddComponent<Fetcher>();
    fetcher.url = server.Url("/hello");
    ASSERT_TRUE(StepUntil(e, [&] { return !fetcher.answers.empty(); }));
    ASSERT_EQ(fetcher.answers.size(), 1u);
    EXPECT_EQ(fetcher.answers[0].body, "hello ");
    // The test thread is the one stepping the engine, so the routine must have resumed on it and
    // not on a worker.
    EXPECT_EQ(fetcher.answeredOn, std::this_thread::get_id());
    EXPECT_GE(fetcher.answeredFrame, 1);
}

TEST_F(HttpTest, DestroyingARequestUnderWayCancelsItAtOnce) {
    std::unique_ptr<engine::HttpRequest> r = engine::HttpRequest::Start(server.Url("/slow"));
    EXPECT_FALSE(r->isDone());
    r.reset();  // returns without waiting for the held answer (or any time-out)
    SUCCEED();
}

TEST_F(HttpTest, DestroyingTheOwnerMidRequestIsSafe) {
    engine::Engine e;
    engine::GameObject& obj = e.CreateObject("Fetcher");
    auto& fetcher = obj.AddComponent<Fetcher>();
    fetcher.url = server.Url("/slow");
    // A few frames let the component start its request, so that the owner is destroyed while the
    // answer is still held back.
    e.StepFrames(3);
    e.Destroy(obj);
    e.StepFrames(1);
    EXPECT_EQ(e.Find("Fetcher"), nullptr);
}

}  // namespace
