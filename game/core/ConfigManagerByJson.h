#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/net/Json.h"

/// Reads JSON text resources into typed objects (fields matched by name, see engine/net/Json.h).
class ConfigManagerByJson {
public:
    /// The error message of a resource that is missing or does not map onto its type.
    static constexpr const char* kParseError = "JSon解析出错！ConfigManagerByJson/AnalysisJson";

    /// A new T filled from the JSON text resource at `jsonPath` ("Config/Oppo/SpreadUIConfig"). An empty
    /// path logs a warning and yields none; a missing resource or text that does not map raises a
    /// std::runtime_error with kParseError (the cause goes to the log).
    template <engine::JsonMapped T>
    static std::optional<T> AnalysisJson(const std::string& jsonPath) {
        if (jsonPath.empty()) {
            engine::Log::Warning("jsonPath IsNullOrEmpty");
            return std::nullopt;
        }
        try {
            return engine::FromJsonText<T>(LoadTextResource(jsonPath));
        } catch (const std::exception& e) {
            engine::Log::Error("{} {}: {}", kParseError, jsonPath, e.what());
            throw std::runtime_error(kParseError);
        }
    }

    /// The text of the resource at `path` under the engine's asset folder, tried as "<path>.json",
    /// "<path>.txt" and "<path>"; raises std::runtime_error when none exists.
    static std::string LoadTextResource(std::string_view path);
};
