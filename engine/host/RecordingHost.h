#pragma once

#include "engine/host/Host.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

/// One call a host received.
struct HostCall {
    std::string method;
    std::optional<std::string> argument;  // none: called with no argument

    bool operator==(const HostCall&) const = default;
};

/// A host for tests: records every call and answers as it was told. An answer is a list of method names
/// sent, in order, to a named scene object in the first frame after the call (a host answers later,
/// never from inside the call).
class RecordingHost final : public Host {
public:
    explicit RecordingHost(Engine& engine);
    ~RecordingHost() override;

    std::shared_ptr<HostObject> GetStatic(std::string_view className, std::string_view fieldName) override;

    /// Every call so far, in order.
    const std::vector<HostCall>& calls() const { return calls_; }
    /// The methods called so far, in order.
    std::vector<std::string> Methods() const;
    int Count(std::string_view method) const;
    void ClearCalls() { calls_.clear(); }
    /// Static-field reads so far (each one hands out the activity object).
    int staticReads() const { return staticReads_; }

    /// The next call of `method` is answered by sending `replies` to `objectName`. Several answers for one
    /// method are used up one call at a time (scripted outcomes); a call with none left goes unanswered.
    void AnswerNext(std::string method, std::string objectName, std::vector<std::string> replies);
    /// Answers still waiting for their frame.
    size_t pendingReplies() const { return due_.size(); }

    /// While set, static-field reads yield nothing (a build without a host activity).
    bool noActivity = false;

private:
    struct Answer {
        std::string objectName;
        std::vector<std::string> replies;
    };
    struct Due {
        long long frame;  // the frame the call came in; sent in a later one
        Answer answer;
    };
    void OnCall(std::string_view method, std::optional<std::string_view> argument);
    void Deliver();

    Engine& engine_;
    std::shared_ptr<ForwardingHostObject> activity_;
    std::vector<HostCall> calls_;
    std::map<std::string, std::deque<Answer>, std::less<>> answers_;
    std::vector<Due> due_;
    int staticReads_ = 0;
    int hook_ = 0;
};

}  // namespace engine
