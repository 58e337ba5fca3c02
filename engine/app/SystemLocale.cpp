/*
 * Chooses between "en" and "zh" from the locale variables of the environment.
 */
#include "engine/app/SystemLocale.h"

#include <cstdlib>
#include <string_view>

namespace engine {

std::string LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        // The first value set decides alone: "de_DE" before "en_US" gives "zh".
        if (value != nullptr && *value != '\0') {
            return std::string_view(value).starts_with("en") ? "en" : "zh";
        }
    }
    return "zh";
}

std::string SystemLanguage() {
    return LanguageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace engine
