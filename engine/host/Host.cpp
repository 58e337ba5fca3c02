/*
 * Keeps the pointer to the current host and passes named calls on to a handler, or logs and drops
 * them once that handler is cleared.
 */
#include "engine/host/Host.h"

#include "engine/core/Log.h"

#include <cassert>

namespace engine {
namespace {

Host* g_current = nullptr;

}  // namespace

Host::Host() {
    assert(g_current == nullptr && "one host at a time");
    g_current = this;
}

Host::~Host() {
    // Where asserts are compiled out, a second host may have taken over the pointer; its
    // registration must survive this one's end.
    if (g_current == this) {
        g_current = nullptr;
    }
}

Host* Host::Current() {
    return g_current;
}

void ForwardingHostObject::Invoke(std::string_view method, std::optional<std::string_view> argument) {
    if (!handler_) {
        Log::Warning("host gone: {} dropped", DescribeHostCall(method, argument));
        return;
    }
    handler_(method, argument);
}

std::string DescribeHostCall(std::string_view method, std::optional<std::string_view> argument) {
    return fmt::format("{}({})", method, argument ? *argument : std::string_view{});
}

}  // namespace engine
