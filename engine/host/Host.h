#pragma once

// The platform the game runs inside (the Android activity on a phone, a desktop stand-in elsewhere),
// reached through one narrow interface: a static-field read yields the running activity object, and
// methods are called on it by name with no argument or one string.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The host class whose static field holds the running activity, and that field.
inline constexpr std::string_view kHostPlayerClass = "happyteeth.engine.HostPlayer";
inline constexpr std::string_view kHostActivityField = "currentActivity";

/// An object of the host whose methods are called by name. Calls run on the main thread, return nothing
/// and return at once; whatever goes wrong on the host's side is never reported back. The host answers,
/// if at all, later, by sending a method name to a named scene object (`Engine::SendMessageTo`).
class HostObject {
public:
    virtual ~HostObject() = default;
    void Call(std::string_view method) { Invoke(method, std::nullopt); }
    void Call(std::string_view method, std::string_view argument) { Invoke(method, argument); }

protected:
    virtual void Invoke(std::string_view method, std::optional<std::string_view> argument) = 0;
};

/// A host. Making one makes it the current host (one at a time); destroy it before the engine. Objects
/// it handed out stay safe to call after it is gone: their calls are logged and dropped.
class Host {
public:
    Host();
    virtual ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    /// The host being served, or null when none was made.
    static Host* Current();

    /// What a static field of a host class holds: the activity for (kHostPlayerClass,
    /// kHostActivityField); null for anything else.
    virtual std::shared_ptr<HostObject> GetStatic(std::string_view className, std::string_view fieldName) = 0;
};

/// A host object that hands each call to a function of its host until the host detaches it.
class ForwardingHostObject final : public HostObject {
public:
    using Handler = std::function<void(std::string_view method, std::optional<std::string_view> argument)>;

    explicit ForwardingHostObject(Handler handler) : handler_(std::move(handler)) {}
    /// Later calls are logged and dropped (the host is going away).
    void Detach() { handler_ = nullptr; }

protected:
    void Invoke(std::string_view method, std::optional<std::string_view> argument) override;

private:
    Handler handler_;
};

/// "ShowVideoAD()" or "PageBegin(Lotus1_Shoot)", for log lines.
std::string DescribeHostCall(std::string_view method, std::optional<std::string_view> argument);

}  // namespace engine
