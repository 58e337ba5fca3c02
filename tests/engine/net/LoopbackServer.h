#pragma once

// An HTTP server on 127.0.0.1 at a port the system picks, for the network tests. Routes are set before
// it starts; it counts the requests it received per path. A handler that must outlast a client's
// time-out waits on `HoldUntilReleased`, which the server's end releases, so no test sleeps.

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace nettest {

class LoopbackServer {
public:
    explicit LoopbackServer(const std::function<void(httplib::Server&, LoopbackServer&)>& routes) {
        routes(server_, *this);
        // Counted before the answer is written, so a client that has its answer sees its request counted.
        server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard lock(mutex_);
            ++hits_[req.path];
            return httplib::Server::HandlerResponse::Unhandled;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        EXPECT_GT(port_, 0) << "no loopback port";
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the accept loop runs would be lost; the loop starts within a few yields.
        for (int i = 0; i < 10'000'000 && !server_.is_running(); ++i) {
            std::this_thread::yield();
        }
        EXPECT_TRUE(server_.is_running());
    }
    ~LoopbackServer() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        released_cv_.notify_all();
        server_.stop();
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }
    /// Requests received for `path` so far.
    int Hits(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }
    int TotalHits() const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& [path, count] : hits_) {
            n += count;
        }
        return n;
    }
    /// Blocks a handler until the server shuts down.
    void HoldUntilReleased() {
        std::unique_lock lock(mutex_);
        released_cv_.wait(lock, [this] { return released_; });
    }

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable released_cv_;
    bool released_ = false;
    std::map<std::string, int> hits_;
};

}  // namespace nettest
