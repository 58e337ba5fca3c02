// Feeds arbitrary text to the ad-delay document readers. The first bytes choose the app and platform
// names, so that the searches run over text the document shares with them.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "game/services/AdDelayDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\n');
    std::string_view names = cut == std::string_view::npos ? std::string_view{} : input.substr(0, cut);
    std::string_view xml = cut == std::string_view::npos ? input : input.substr(cut + 1);
    const size_t bar = names.find('|');
    std::string_view app = names.substr(0, bar);
    std::string_view platform =
        bar == std::string_view::npos ? std::string_view{"huawei"} : names.substr(bar + 1);

    const AdDelayReading reading = ReadAdDelayDocument(xml, app, platform);
    for (const AdDelayVerdict& v : reading.verdicts) {
        if (v.platform != platform) {
            __builtin_trap();  // only verdicts for this platform apply
        }
        (void)IsHideVerdict(v.text);
    }
    if (!reading.wellFormed() && !reading.verdicts.empty()) {
        __builtin_trap();
    }
    try {
        (void)ReadOldAdDelayDocument(xml, app);
    } catch (const std::runtime_error&) {
        // a refused document is an answer, not a fault
    }
    (void)ParseAdDelayDate(input.substr(0, 64));
    return 0;
}
