/*
 * Writes the error line for a listener call that threw, leaving out the "of" part when no name is
 * given.
 */
#include "engine/core/CallListeners.h"

#include "engine/core/Log.h"

namespace engine::listener_detail {

void ReportFailure(std::string_view what, std::string_view whose, std::string_view reason) {
    if (whose.empty()) {
        Log::Error("{} failed: {}", what, reason);
    } else {
        Log::Error("{} of {} failed: {}", what, whose, reason);
    }
}

}  // namespace engine::listener_detail
