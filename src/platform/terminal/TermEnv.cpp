/*
 * Runs the checks in order and returns the first problem as a sentence in the requested language,
 * or an empty string. EnvironmentProblem tests the two standard streams, TERM and the locale
 * itself, then leaves the terminfo queries to TerminalTypeProblem. The locale it selects stays in
 * force for the whole process, while the terminfo entry is released again.
 */
#include "platform/terminal/TermEnv.h"

#include <langinfo.h>
#include <term.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "console/Text.h"
#include "platform/terminal/Curses.h"

namespace terminal {

using catalogue::SayOutside;

namespace {

bool Utf8Locale() {
  // This describes the current locale, so it means something only after setlocale has run.
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// The player's locale when it is UTF-8, else C.UTF-8: the glyphs need UTF-8 either way.
bool UseUtf8Locale() {
  // A Latin-1 locale sets successfully but fails the second test, and so falls through to C.UTF-8.
  if (std::setlocale(LC_ALL, "") && Utf8Locale()) return true;
  return std::setlocale(LC_ALL, "C.UTF-8") && Utf8Locale();
}

bool HasString(const char* cap) {
  const char* s = tigetstr(cap);
  // tigetstr gives null for an absent capability and -1 for a name that is no string capability;
  // both must be ruled out before the first character is read.
  return s != nullptr && s != reinterpret_cast<const char*>(-1) && *s != '\0';
}

// Looked up on its own first: a failed newterm keeps memory and says less about why.
std::string TerminalTypeProblem(catalogue::Language language, const std::string& name) {
  int err = 0;
  // Passing err makes setupterm return on failure; with a null pointer it would print a message
  // and end the process.
  if (setupterm(name.c_str(), STDOUT_FILENO, &err) != OK)
    return SayOutside(
        language, Tr("free", "le type de terminal « %s » est inconnu (pas d'entrée terminfo)"_cp),
        {name});
  std::string problem;
  if (!HasString("cup"))
    problem = SayOutside(language,
                         Tr("free", "le type de terminal « %s » ne sait pas placer le curseur"_cp),
                         {name});
  else if (tigetnum("colors") < 8 || !HasString("setaf") || !HasString("setab"))
    problem = NoColours(language, name);
  // The queries above read the entry setupterm loaded, so it can be freed only after the last of
  // them.
  del_curterm(cur_term);
  return problem;
}

}  // namespace

std::string NoColours(catalogue::Language language, const std::string& name) {
  return SayOutside(language, Tr("free", "le type de terminal « %s » n'a pas de couleurs"_cp),
                    {name});
}

std::string EnvironmentProblem(catalogue::Language language) {
  if (!isatty(STDIN_FILENO))
    return SayOutside(language, Tr("free", "l'entrée standard n'est pas un terminal"_cp));
  if (!isatty(STDOUT_FILENO))
    return SayOutside(language, Tr("free", "la sortie standard n'est pas un terminal"_cp));
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0')
    return SayOutside(
        language, Tr("free", "TERM n'est pas défini ; donnez-lui le type de votre terminal"_cp));
  if (!UseUtf8Locale())
    return SayOutside(language,
                      Tr("free", "aucune locale UTF-8 n'est disponible (essayez LANG=C.UTF-8)"_cp));
  return TerminalTypeProblem(language, term);
}

}  // namespace terminal
