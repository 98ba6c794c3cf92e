/*
 * Turns locale names into a catalogue pointer, where null stands for French and an empty optional
 * for a name that matches no language here. The environment's variables go through the same
 * lookup.
 */
#include "console/LanguageChoice.h"

#include <string>

namespace catalogue {

std::optional<Language> LanguageNamed(std::string_view name) {
  if (name == "C" || name == "POSIX" || name.starts_with("C.") || name.starts_with("POSIX."))
    return Language{nullptr};
  std::string_view local = name.substr(0, name.find_first_of(".@"));  // "pt_BR"
  std::string_view language = local.substr(0, local.find('_'));       // "pt"
  if (language == "fr") return Language{nullptr};
  // The regional code goes first, so a "pt_BR" catalogue would win over a "pt" one.
  for (std::string_view wanted : {local, language})
    for (const Catalogue& c : Catalogues())
      if (c.code == wanted) return &c;
  return std::nullopt;
}

Language LanguageOfEnvironment(const std::function<const char*(const char*)>& get) {
  auto value = [&](const char* variable) -> std::string_view {
    const char* text = get(variable);
    return text ? text : "";
  };
  std::string_view list = value("LANGUAGE");
  while (!list.empty()) {
    std::string_view name = list.substr(0, list.find(':'));
    // The last name has no colon after it, so its size plus one would pass the end of list.
    list.remove_prefix(std::min(list.size(), name.size() + 1));
    if (!name.empty())
      if (std::optional<Language> found = LanguageNamed(name)) return *found;
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string_view locale = value(variable);
    if (locale.empty()) continue;
    // The first variable set decides alone: if LC_ALL names an unknown language the result is
    // French, and LANG is not asked.
    return LanguageNamed(locale).value_or(nullptr);
  }
  return nullptr;
}

std::string LanguageCodes() {
  std::string codes = "fr";
  for (const Catalogue& c : Catalogues()) codes += "|" + std::string(c.code);
  return codes;
}

}  // namespace catalogue
