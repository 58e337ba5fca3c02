/*
 * Looks up the host activity object and forwards named calls to it, with or without one string.
 * Without a host, GetActivity gives null and both Call overloads turn that null into a log line
 * and a dropped call, so callers can pass on what they got without checking it.
 */
#include "game/services/HostBridge.h"

#include "engine/core/Log.h"

std::shared_ptr<engine::HostObject> HostBridge::GetActivity() {
    engine::Host* host = engine::Host::Current();
    if (host == nullptr) {
        engine::Log::Warning("HostBridge: no host activity");
        return nullptr;
    }
    // Looked up afresh on every request, so a caller that got null earlier can ask again.
    std::shared_ptr<engine::HostObject> activity =
        host->GetStatic(engine::kHostPlayerClass, engine::kHostActivityField);
    if (!activity) {
        engine::Log::Warning("HostBridge: no host activity");
    }
    return activity;
}

void HostBridge::Call(const std::shared_ptr<engine::HostObject>& ajc, std::string_view method) {
    if (!ajc) {
        engine::Log::Debug("HostBridge: {} dropped, no host activity", method);
        return;
    }
    ajc->Call(method);
}

void HostBridge::Call(const std::shared_ptr<engine::HostObject>& ajc, std::string_view method,
                      std::string_view argument) {
    if (!ajc) {
        engine::Log::Debug("HostBridge: {}({}) dropped, no host activity", method, argument);
        return;
    }
    ajc->Call(method, argument);
}
