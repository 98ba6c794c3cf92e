#include "screens/Help.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "console/Cp437.h"
#include "console/Palette.h"
#include "console/PathText.h"
#include "console/ScanCodes.h"
#include "console/Text.h"
#include "screens/Drawings.h"
#include "screens/Layout.h"
#include "screens/Messages.h"

namespace {

constexpr std::size_t kMaxLines = 500;
constexpr std::size_t kLineWidth = 80;

std::string ExpandTabs(const std::string& line) {
  std::string out;
  for (char c : line) {
    if (c == '\t')
      out.append(8 - out.size() % 8, ' ');
    else
      out += c;
  }
  return out;
}

// A line as shown: UTF-8 text is taken as well as CP437, tabs expanded, 80 characters kept.
std::string ShownLine(std::string raw) {
  if (cp437::LooksLikeUtf8(raw)) raw = cp437::FromUtf8(raw);
  return ExpandTabs(raw).substr(0, kLineWidth);
}

// Up to 500 lines; reading stops there, and a line's bytes beyond what can be shown are skipped,
// so a huge file costs no memory. Nor time: reading also stops after the bytes that 500 full
// lines take, since a gigabyte without a line end would otherwise be read to its end.
std::vector<std::string> ReadHelpText(FileReader& in) {
  constexpr std::size_t kRawLimit = kLineWidth * 8;  // room for UTF-8 and tabs
  constexpr std::size_t kReadLimit = kMaxLines * (kRawLimit + 2);
  std::vector<std::string> lines;
  std::string raw;
  bool any = false;
  std::size_t read = 0;
  for (int c = in.Take(); lines.size() < kMaxLines; c = in.Take()) {
    if (c == FileReader::kEnd || ++read > kReadLimit) {
      if (any) lines.push_back(ShownLine(raw));
      break;
    }
    if (c == '\r' || c == '\n') {
      if (c == '\r' && in.Peek() == '\n') in.Take();
      lines.push_back(ShownLine(raw));
      raw.clear();
      any = false;
      continue;
    }
    any = true;
    if (raw.size() < kRawLimit) raw += static_cast<char>(c);
  }
  return lines;
}

int LastTop(int count) {
  return std::max(count - 23, 1);
}

}  // namespace

std::string HelpFileName(catalogue::Language language) {
  return language ? "Nebulox." + std::string(catalogue::Code(language)) + ".doc" : "Nebulox.doc";
}

std::vector<std::string> HelpFilePlaces(Files& files, catalogue::Language language) {
  std::vector<std::string> places;
  const std::vector<std::string> dirs = files.DataDirectories();
  for (catalogue::Language each : {language, catalogue::Language{}}) {
    const std::string name = HelpFileName(each);
    places.push_back(name);
    for (const std::string& dir : dirs) places.push_back(pathtext::Join(dir, name));
    if (!each) break;
  }
  return places;
}

void DrawHelpPage(GameState& g, const std::vector<std::string>& text, int& top) {
  Console& con = g.con;
  int count = static_cast<int>(text.size());
  con.ClearScreen();
  if (top > count - 23) top = LastTop(count);
  for (int r = 1; r <= 24; ++r) {
    int i = top + r - 1;
    con.MoveCursor(1, r);
    if (i <= count) con.WriteText(text[static_cast<std::size_t>(i - 1)]);
    con.MoveCursor(79, r);
    con.WriteChar(r == 1 ? 30 : r == 24 ? 31 : 177);
  }
  int p = count <= 23 ? 1 : static_cast<int>(std::round(22.0 * top / (count - 23)));
  if (p == 0) p = 1;
  con.MoveCursor(79, p + 1);
  con.SetForeground(kLightBlue);
  con.WriteChar(177);
  con.SetForeground(kLightGrey);
  for (int i = 0; i < 3; ++i) con.WaitRetrace();
}

void HelpCommand(GameState& g) {
  Console& con = g.con;
  std::unique_ptr<FileReader> in;
  for (const std::string& path : HelpFilePlaces(con.FileSystem(), con.Language())) {
    // Only a plain file is a help text: a directory reads as nothing and a pipe would never end.
    if (con.FileSystem().KindOf(path) != Files::Kind::kPlain) continue;
    std::string reason;
    if ((in = con.FileSystem().Open(path, reason))) break;
  }
  if (!in) {
    SetPendingMessage(g, g.con.Say(Tr("col 40 centred", "Aide introuvable"_cp)));
    return;
  }
  std::vector<std::string> text = ReadHelpText(*in);
  in.reset();
  int count = static_cast<int>(text.size());

  con.SetScreenMode(80);
  int top = 1;
  DrawHelpPage(g, text, top);
  uint8_t key;
  do {
    con.FlushKeys();
    key = con.LastKeyEvent();
    switch (key) {
      case scan::kHome:
        top = 1;
        DrawHelpPage(g, text, top);
        break;
      case scan::kEnd:
        top = LastTop(count);
        DrawHelpPage(g, text, top);
        break;
      case scan::kUp:
        if (top > 1) {
          --top;
          DrawHelpPage(g, text, top);
        }
        break;
      case scan::kDown:
        ++top;
        DrawHelpPage(g, text, top);
        break;
      case scan::kPgUp:
        // Near the top a page up shows the first page at once.
        top = top > 24 ? top - 24 : 1;
        DrawHelpPage(g, text, top);
        con.Pause(10);
        break;
      case scan::kPgDn:
        top += 24;
        DrawHelpPage(g, text, top);
        con.Pause(10);
        break;
      default:
        break;
    }
  } while (key != scan::kEscape + scan::kRelease);
  con.ConsumeKey(scan::kEscape);  // it closed the help, and is not the turn's last key action

  con.SetScreenMode(40);
  ApplyDrawings(g);
  FullRedraw(g);
}
