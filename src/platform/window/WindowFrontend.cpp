#include "platform/window/WindowFrontend.h"

#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <string_view>

#include "console/Cp437.h"
#include "console/Printable.h"
#include "console/ScanCodes.h"
#include "platform/window/KeyMap.h"

namespace {
constexpr int kMinWidth = 320, kMinHeight = 240;
constexpr int64_t kLongestSleep = 60 * 1000;  // ms; a wait for ever sleeps in slices this long
// A title in plain ASCII: X sets a window's title through the C library's locale, which is "C"
// in this program, and drops one that does not fit it. Accented letters lose their accents.
std::string AsciiTitle(std::string_view utf8) {
  struct Plain {
    char32_t from;
    const char* to;
  };
  static constexpr Plain kPlain[] = {
      {U'\u00D7', "x"}, {U'\u2190', "<-"}, {U'\u2192', "->"}, {U'\u2014', "-"}, {U'\u00E0', "a"},
      {U'\u00E2', "a"}, {U'\u00E7', "c"},  {U'\u00E8', "e"},  {U'\u00E9', "e"}, {U'\u00EA', "e"},
      {U'\u00EB', "e"}, {U'\u00EE', "i"},  {U'\u00EF', "i"},  {U'\u00F4', "o"}, {U'\u00F9', "u"},
      {U'\u00FB', "u"}, {U'\u00FC', "u"},  {U'\u00C9', "E"},  {U'\u00C0', "A"}, {U'\u00C7', "C"},
  };
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t u = cp437::DecodeUtf8(utf8, i);
    if (u >= 0x20 && u < 0x7F) {
      out += static_cast<char>(u);
      continue;
    }
    const char* to = "?";
    for (const Plain& p : kPlain)
      if (p.from == u) to = p.to;
    out += to;
  }
  return out;
}

// SDL turns SIGINT and SIGTERM into a request to quit, which wakes its wait; the handler put in
// front of SDL's notes which signal it was, so that the window ends with 128 + the signal, as
// the terminal does, where a close of the window ends with 0. A handler reaches only globals.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM};
struct sigaction gSdlHandlers[std::size(kEndingSignals)];
volatile sig_atomic_t gEndingSignal = 0;

void OnEndingSignal(int sig) {
  if (gEndingSignal == 0) gEndingSignal = sig;
  const struct sigaction& sdl = gSdlHandlers[sig == SIGTERM ? 1 : 0];
  if (!(sdl.sa_flags & SA_SIGINFO) && sdl.sa_handler != SIG_DFL && sdl.sa_handler != SIG_IGN)
    sdl.sa_handler(sig);
}

void NoteEndingSignals() {
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    struct sigaction sdl {};
    sigaction(kEndingSignals[i], nullptr, &sdl);
    // Where SDL left the default (asked not to handle signals), the default ends the process.
    if ((sdl.sa_flags & SA_SIGINFO) || sdl.sa_handler == SIG_DFL || sdl.sa_handler == SIG_IGN)
      continue;
    gSdlHandlers[i] = sdl;
    struct sigaction ours {};
    sigemptyset(&ours.sa_mask);
    ours.sa_handler = OnEndingSignal;
    ours.sa_flags = SA_RESTART;
    sigaction(kEndingSignals[i], &ours, nullptr);
  }
  // A write over the file-size limit fails (EFBIG) and is reported as a full disk is, instead of
  // ending the program halfway through rewriting Nebulox.ini.
  signal(SIGXFSZ, SIG_IGN);
}
}  // namespace

std::unique_ptr<WindowFrontend> WindowFrontend::Open(std::string& error) {
  std::unique_ptr<WindowFrontend> w(new WindowFrontend);
  auto fail = [&](const char* what) {
    error = std::string(what) + " (" + SDL_GetError() +
            "). Without a display, play in the terminal: run nebulox without --window.";
    return nullptr;
  };
  // Without a display SDL would settle for drawing nowhere; a driver asked for by name is kept.
  const bool driverAsked = std::getenv("SDL_VIDEODRIVER") != nullptr;
  if (!driverAsked && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    SDL_SetError("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    return fail("cannot open a window");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot open a window");
  w->sdlStarted_ = true;
  NoteEndingSignals();
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (!driverAsked && (driver == "offscreen" || driver == "dummy")) {
    SDL_SetError("no display to show a window on");
    return fail("cannot open a window");
  }
  // The largest whole multiple of 640 x 480 that leaves room on the desktop.
  int factor = 2;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
    factor = std::max(1, std::min(usable.w * 9 / 10 / 640, usable.h * 9 / 10 / 480));
  w->window_ =
      SDL_CreateWindow("Nebulox", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * factor,
                       480 * factor, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) return fail("cannot open a window");
  SDL_SetWindowMinimumSize(w->window_, kMinWidth, kMinHeight);
  // The picture is drawn and scaled here: the window's own pixels are all it needs, and only
  // the areas that change are sent to the display. SDL would otherwise put those pixels in a
  // texture of a 3D renderer and present the whole of it at each change, which with no
  // graphics card (a software OpenGL) costs as much as all the rest. Where the system has no
  // such pixels of its own (Wayland), SDL's texture it is; SDL_FRAMEBUFFER_ACCELERATION set in
  // the environment decides instead.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (!SDL_GetWindowSurface(w->window_)) {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1", SDL_HINT_DEFAULT);
    if (!SDL_GetWindowSurface(w->window_)) return fail("cannot draw in the window");
  }
  SDL_StartTextInput();
  return w;
}

WindowFrontend::~WindowFrontend() {
  Close();
}

void WindowFrontend::Close() {
  if (source_) SDL_FreeSurface(source_);
  if (window_) SDL_DestroyWindow(window_);
  source_ = nullptr;
  window_ = nullptr;
  if (sdlStarted_) SDL_Quit();  // all of it: D-Bus, which SDL starts with the video, too
  sdlStarted_ = false;
}

void WindowFrontend::SetStatus(std::string_view text) {
  if (!window_) return;
  std::string title = "Nebulox";
  if (!text.empty()) title += " - " + AsciiTitle(printable::Printable(text, true));
  SDL_SetWindowTitle(window_, title.c_str());
}

int64_t WindowFrontend::Now() {
  return static_cast<int64_t>(SDL_GetTicks64());
}

ClockTime WindowFrontend::WallClock() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return {static_cast<uint8_t>(local.tm_hour), static_cast<uint8_t>(local.tm_min),
          static_cast<uint8_t>(std::min(local.tm_sec, 59)), static_cast<uint16_t>(ms)};
}

// SDL stamps events with the low 32 bits of its millisecond clock.
int64_t WindowFrontend::EventTime(uint32_t timestamp) {
  int64_t now = Now();
  int64_t t = now - static_cast<uint32_t>(static_cast<uint32_t>(now) - timestamp);
  lastEventTime_ = std::clamp(t, lastEventTime_, now);
  return lastEventTime_;
}

void WindowFrontend::Push(KeyAction action, bool takesText) {
  keys_.push_back(action);
  textGoesToLastPress_ = takesText;
}

void WindowFrontend::KeyDown(const SDL_Event& event) {
  const SDL_Scancode key = event.key.keysym.scancode;
  const bool enter = key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER;
  if (enter && (event.key.keysym.mod & KMOD_ALT)) {
    if (!event.key.repeat)
      SDL_SetWindowFullscreen(window_, FullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    swallowed_.set(static_cast<std::size_t>(key) % swallowed_.size());
    fullDraw_ = true;
    return;
  }
  uint8_t scan = Set1ScanCode(key);
  if (scan == 0) return;
  // These type a character on the PC but come through no text input.
  int ch = ControlCharOfScan(scan);
  Push({EventTime(event.key.timestamp), scan, ch, false}, ch < 0);
}

void WindowFrontend::KeyUp(const SDL_Event& event) {
  const SDL_Scancode key = event.key.keysym.scancode;
  if (swallowed_.test(static_cast<std::size_t>(key) % swallowed_.size())) {
    swallowed_.reset(static_cast<std::size_t>(key) % swallowed_.size());
    return;
  }
  uint8_t scan = Set1ScanCode(key);
  if (scan != 0)
    Push({EventTime(event.key.timestamp), static_cast<uint8_t>(scan + scan::kRelease), -1, false},
         false);
}

// The text a key typed follows its press: it becomes that press's character. Text with no press
// of its own (an input method's) is a tap of the key that types it.
void WindowFrontend::Text(const SDL_Event& event) {
  std::string_view text = event.text.text;
  for (std::size_t i = 0; i < text.size();) {
    int c = cp437::FromUnicode(cp437::DecodeUtf8(text, i));
    if (c < 32) continue;  // not in code page 437, or a control character
    if (textGoesToLastPress_ && !keys_.empty()) {
      keys_.back().ch = c;
      textGoesToLastPress_ = false;
    } else {
      Push({EventTime(event.text.timestamp), ScanCodeOfChar(c), c, true}, false);
    }
  }
}

void WindowFrontend::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      if (gEndingSignal != 0) {
        Close();
        std::fflush(stdout);
        std::exit(128 + gEndingSignal);
      }
      closeRequested_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE)
        closeRequested_ = true;
      else
        fullDraw_ = true;  // resized, shown again, uncovered
      break;
    case SDL_KEYDOWN:
      KeyDown(event);
      break;
    case SDL_KEYUP:
      KeyUp(event);
      break;
    case SDL_TEXTINPUT:
      Text(event);
      break;
    default:
      break;
  }
}

bool WindowFrontend::FullScreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// Reading the display's new events costs several system calls; a loop that polls every 70th of
// a second after a wait (which has just read them) would pay it twice a tick for nothing.
void WindowFrontend::TakeEvents(bool readDisplay) {
  if (readDisplay) SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Handle(event);
}

void WindowFrontend::Poll(std::vector<KeyAction>& out) {
  TakeEvents(Now() != readAt_);
  out.insert(out.end(), keys_.begin(), keys_.end());
  keys_.clear();
  textGoesToLastPress_ = false;
}

void WindowFrontend::Wait(int64_t deadline, bool) {
  for (;;) {
    if (!keys_.empty() || closeRequested_) return;
    int64_t now = Now();
    if (now >= deadline) return;
    // Blinking wakes the wait at each change of phase it shows; nothing else does but SDL's events.
    int64_t wake = model_ ? std::min(deadline, look_.NextChange(*model_, now)) : deadline;
    int timeout = static_cast<int>(std::clamp<int64_t>(wake - now, 1, kLongestSleep));
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeout)) Handle(event);
    TakeEvents(false);
    readAt_ = Now();
    Draw();
  }
}

void WindowFrontend::Present(const Screen& screen) {
  if (model_ != &screen) fullDraw_ = true;
  model_ = &screen;
  Draw();
}

void WindowFrontend::Draw() {
  if (!model_ || !window_) return;
  const BlinkPhase phase = look_.PhaseAt(*model_, Now());
  if (!fullDraw_ && !look_.Changed(*model_, phase)) return;
  SDL_Surface* window = SDL_GetWindowSurface(window_);
  if (!window) return;
  look_.MarkDrawn(*model_, phase);
  const std::vector<PixelRect>& changed = painter_.Paint(*model_, phase, frame_);

  Placement place = PlacePicture(window->w, window->h);
  if (place != placement_ || window != windowPixels_) fullDraw_ = true;
  if (!source_ || shown_.width != place.width || shown_.height != place.height) {
    if (source_) SDL_FreeSurface(source_);
    shown_.Resize(place.width, place.height);
    source_ = SDL_CreateRGBSurfaceWithFormatFrom(shown_.argb.data(), shown_.width, shown_.height,
                                                 32, shown_.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!source_) return;
    SDL_SetSurfaceBlendMode(source_, SDL_BLENDMODE_NONE);  // copied as it is, alpha and all
    fullDraw_ = true;
  }
  placement_ = place;
  windowPixels_ = window;

  // Only the scaled areas of the cells that changed are copied and sent again.
  updates_.clear();
  if (fullDraw_) {
    StretchArea(frame_, shown_, {0, 0, kScreenWidth, kScreenHeight});
    SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
    updates_.push_back({0, 0, window->w, window->h});
    SDL_Rect all{0, 0, shown_.width, shown_.height},
        to{place.x, place.y, place.width, place.height};
    SDL_BlitSurface(source_, &all, window, &to);
  } else {
    for (const PixelRect& area : changed) {
      PixelRect out = StretchArea(frame_, shown_, area);
      SDL_Rect from{out.x, out.y, out.width, out.height},
          to{place.x + out.x, place.y + out.y, 0, 0};
      SDL_BlitSurface(source_, &from, window, &to);
      updates_.push_back({place.x + out.x, place.y + out.y, out.width, out.height});
    }
  }
  fullDraw_ = false;
  if (!updates_.empty())
    SDL_UpdateWindowSurfaceRects(window_, updates_.data(), static_cast<int>(updates_.size()));
}

void ShowReportInABox(std::string_view report) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Nebulox - erreur",
                           printable::Printable(report).c_str(), nullptr);
}

void WindowFrontend::Exit(int code, std::string_view report) {
  Close();
  if (!report.empty()) printable::ToStderr(report);
  if (!report.empty() && reportsInABox_) ShowReportInABox(report);
  std::fflush(stdout);
  std::exit(code);
}
