// Which language the game speaks: the player's locale as gettext reads it, or --lang.
#pragma once
#include <functional>
#include <optional>
#include <string_view>

#include "console/Catalogue.h"

namespace catalogue {

// The language a name asks for ("en", "en_US.UTF-8", "fr_CA@euro", "C", "POSIX"): French for
// fr*, C and POSIX, a catalogue by its code, nothing when no catalogue has that language.
std::optional<Language> LanguageNamed(std::string_view name);

// The language of the environment, read through get (getenv, or a test's table): each name of
// the colon list LANGUAGE in turn, then the first of LC_ALL, LC_MESSAGES, LANG that is set; the
// first that names a language the game has wins, French when none does.
Language LanguageOfEnvironment(const std::function<const char*(const char*)>& get);

// The codes --lang takes, "fr|en".
std::string LanguageCodes();

}  // namespace catalogue
