#pragma once

#include <string>

namespace engine {

/// The game's language for a POSIX locale: "en" when the locale that decides messages (LC_ALL, else
/// LC_MESSAGES, else LANG; the first that is set and not empty) starts with "en", "zh" for any other or
/// none. Null arguments count as unset.
std::string LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);

/// The same for this process's environment.
std::string SystemLanguage();

}  // namespace engine
