#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

/// A listener of the brush-stroke drawer, called with a world position (x, y). Copies of one handler are
/// the same handler: unsubscribing a copy removes the one subscribed.
class DrawHandler {
public:
    DrawHandler() = default;
    explicit DrawHandler(std::function<void(engine::Vec2)> fn)
        : fn_(std::make_shared<const std::function<void(engine::Vec2)>>(std::move(fn))) {}

    void operator()(engine::Vec2 worldPosition) const {
        if (fn_ && *fn_) {
            (*fn_)(worldPosition);
        }
    }
    bool operator==(const DrawHandler& other) const { return fn_ == other.fn_; }

private:
    std::shared_ptr<const std::function<void(engine::Vec2)>> fn_;
};

/// Handlers subscribed to one notification, called in subscription order. A handler may subscribe or
/// unsubscribe handlers while it is called; the change counts from the next notification on.
class DrawHandlerList {
public:
    void Subscribe(DrawHandler handler) { handlers_.push_back(std::move(handler)); }
    /// Removes the last subscription of `handler`, if any.
    void Unsubscribe(const DrawHandler& handler) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (*it == handler) {
                handlers_.erase(std::next(it).base());
                return;
            }
        }
    }
    void Notify(engine::Vec2 worldPosition) const {
        if (handlers_.empty()) {
            return;
        }
        const std::vector<DrawHandler> now = handlers_;
        for (const DrawHandler& h : now) {
            h(worldPosition);
        }
    }
    std::size_t size() const { return handlers_.size(); }

private:
    std::vector<DrawHandler> handlers_;
};
