#include "platform/terminal/TermEnv.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "platform/terminal/Curses.h"
#include <term.h>

namespace terminal {
namespace {

bool Utf8Locale() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

// The player's locale when it is UTF-8, else C.UTF-8: the glyphs need UTF-8 either way.
bool UseUtf8Locale() {
  if (std::setlocale(LC_ALL, "") && Utf8Locale()) return true;
  return std::setlocale(LC_ALL, "C.UTF-8") && Utf8Locale();
}

bool HasString(const char* cap) {
  const char* s = tigetstr(cap);
  return s != nullptr && s != reinterpret_cast<const char*>(-1) && *s != '\0';
}

// Looked up on its own first: a failed newterm keeps memory and says less about why.
std::string TerminalTypeProblem(const std::string& name) {
  int err = 0;
  if (setupterm(name.c_str(), STDOUT_FILENO, &err) != OK)
    return "terminal type '" + name + "' is unknown (no terminfo entry)";
  std::string problem;
  if (!HasString("cup"))
    problem = "terminal type '" + name + "' cannot place the cursor";
  else if (tigetnum("colors") < 8 || !HasString("setaf") || !HasString("setab"))
    problem = "terminal type '" + name + "' has no colours";
  del_curterm(cur_term);
  return problem;
}

}  // namespace

std::string EnvironmentProblem() {
  if (!isatty(STDIN_FILENO)) return "standard input is not a terminal";
  if (!isatty(STDOUT_FILENO)) return "standard output is not a terminal";
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return "TERM is not set; set it to your terminal's type";
  if (!UseUtf8Locale()) return "no UTF-8 locale is available (try LANG=C.UTF-8)";
  return TerminalTypeProblem(term);
}

}  // namespace terminal
