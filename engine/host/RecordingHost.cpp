/*
 * Records the calls made on a host object and answers them with scripted messages. GetStatic hands
 * out one shared activity that forwards each call to OnCall, which stores it and moves the next
 * scripted answer into due_. Deliver, hooked in after each update, sends the answers whose frame
 * has passed.
 */
#include "engine/host/RecordingHost.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

RecordingHost::RecordingHost(Engine& engine)
    : engine_(engine),
      activity_(std::make_shared<ForwardingHostObject>(
          [this](std::string_view method, std::optional<std::string_view> argument) {
              OnCall(method, argument);
          })) {
    hook_ = engine_.AddPhaseHook(FramePhase::AfterUpdate, [this] { Deliver(); });
}

RecordingHost::~RecordingHost() {
    // Both the hook and the activity call back into this object. The activity is shared and may
    // outlive it, so it is detached rather than just released.
    engine_.RemovePhaseHook(hook_);
    activity_->Detach();
}

std::shared_ptr<HostObject> RecordingHost::GetStatic(std::string_view className, std::string_view fieldName) {
    // Counted before the checks, so a read that yields nothing counts too.
    ++staticReads_;
    if (noActivity || className != kHostPlayerClass || fieldName != kHostActivityField) {
        return nullptr;
    }
    return activity_;
}

std::vector<std::string> RecordingHost::Methods() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const HostCall& c : calls_) {
        out.push_back(c.method);
    }
    return out;
}

int RecordingHost::Count(std::string_view method) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [method](const HostCall& c) { return c.method == method; }));
}

void RecordingHost::AnswerNext(std::string method, std::string objectName, std::vector<std::string> replies) {
    answers_[std::move(method)].push_back({std::move(objectName), std::move(replies)});
}

void RecordingHost::OnCall(std::string_view method, std::optional<std::string_view> argument) {
    calls_.push_back({std::string(method), argument ? std::optional<std::string>(*argument) : std::nullopt});
    Log::Debug("recording host: {}", DescribeHostCall(method, argument));
    auto it = answers_.find(method);
    if (it == answers_.end() || it->second.empty()) {
        return;
    }
    // Stamped with the current frame, which Deliver compares against.
    due_.push_back({engine_.time().frameCount, std::move(it->second.front())});
    it->second.pop_front();
}

void RecordingHost::Deliver() {
    const long long now = engine_.time().frameCount;
    // Replies may make further calls that queue answers; those wait for a later frame.
    std::vector<Due> ready;
    for (auto it = due_.begin(); it != due_.end();) {
        // Strictly earlier: a call made in frame 10 is answered in frame 11 at the soonest, even
        // if this hook still runs in frame 10.
        if (it->frame < now) {
            ready.push_back(std::move(*it));
            it = due_.erase(it);
        } else {
            ++it;
        }
    }
    // Sending can lead back into OnCall, which grows due_; looping over a separate list keeps the
    // iterators valid.
    for (const Due& d : ready) {
        for (const std::string& reply : d.answer.replies) {
            engine_.SendMessageTo(d.answer.objectName, reply);
        }
    }
}

}  // namespace engine
