#include "platform/window/WindowFrontend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "core/Cp437.h"
#include "platform/window/KeyMap.h"
#include "ui/ScanCodes.h"

namespace {
constexpr int kMinWidth = 320, kMinHeight = 240;
constexpr int64_t kLongestSleep = 60 * 1000;  // ms; a wait for ever sleeps in slices this long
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
  w->window_ = SDL_CreateWindow("Nebulox", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * factor,
                                480 * factor, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) return fail("cannot open a window");
  SDL_SetWindowMinimumSize(w->window_, kMinWidth, kMinHeight);
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, 0);
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) return fail("cannot draw in the window");
  SDL_StartTextInput();
  return w;
}

WindowFrontend::~WindowFrontend() { Close(); }

void WindowFrontend::Close() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  if (sdlStarted_) SDL_Quit();  // all of it: D-Bus, which SDL starts with the video, too
  sdlStarted_ = false;
}

int64_t WindowFrontend::Now() { return static_cast<int64_t>(SDL_GetTicks64()); }

ClockTime WindowFrontend::WallClock() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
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
  int ch = enter ? 13 : key == SDL_SCANCODE_BACKSPACE ? 8 : key == SDL_SCANCODE_ESCAPE ? 27 : -1;
  Push({EventTime(event.key.timestamp), scan, ch, false}, ch < 0);
}

void WindowFrontend::KeyUp(const SDL_Event& event) {
  const SDL_Scancode key = event.key.keysym.scancode;
  if (swallowed_.test(static_cast<std::size_t>(key) % swallowed_.size())) {
    swallowed_.reset(static_cast<std::size_t>(key) % swallowed_.size());
    return;
  }
  uint8_t scan = Set1ScanCode(key);
  if (scan != 0) Push({EventTime(event.key.timestamp), static_cast<uint8_t>(scan + scan::kRelease), -1, false}, false);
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

void WindowFrontend::Poll(std::vector<KeyAction>& out) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  out.insert(out.end(), keys_.begin(), keys_.end());
  keys_.clear();
  textGoesToLastPress_ = false;
}

bool WindowFrontend::Blinks() {
  if (!model_) return false;
  if (model_->Version() != blinkVersion_) {
    blinkVersion_ = model_->Version();
    cellsBlink_ = HasBlinkingText(*model_);
  }
  return cellsBlink_ || model_->CursorVisible();
}

void WindowFrontend::Wait(int64_t deadline, bool) {
  for (;;) {
    if (!keys_.empty() || closeRequested_) return;
    int64_t now = Now();
    if (now >= deadline) return;
    // Blinking wakes the wait at each change of phase; nothing else does but SDL's events.
    int64_t wake = Blinks() ? std::min(deadline, NextBlinkChange(now)) : deadline;
    int timeout = static_cast<int>(std::clamp<int64_t>(wake - now, 1, kLongestSleep));
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeout)) {
      Handle(event);
      while (SDL_PollEvent(&event)) Handle(event);
    }
    Draw();
  }
}

void WindowFrontend::Present(const Screen& screen) {
  if (model_ != &screen) fullDraw_ = true;
  model_ = &screen;
  Draw();
}

void WindowFrontend::Draw() {
  if (!model_ || !renderer_) return;
  BlinkPhase phase = BlinkPhaseAt(Now());
  Blinks();
  if (!cellsBlink_) phase.textShown = true;  // no change of phase then changes nothing shown
  if (!model_->CursorVisible()) phase.cursorShown = true;
  if (!fullDraw_ && model_->Version() == drawnVersion_ && phase == drawnPhase_ &&
      model_->CursorVisible() == drawnCursor_)
    return;
  drawnVersion_ = model_->Version();
  drawnPhase_ = phase;
  drawnCursor_ = model_->CursorVisible();
  RenderScreen(*model_, phase, frame_);

  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  Placement place = PlacePicture(width, height);
  if (!texture_ || place.width != placement_.width || place.height != placement_.height) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 place.width, place.height);
    if (!texture_) return;
    shown_.Resize(place.width, place.height);
    fullDraw_ = true;
  }
  if (place != placement_) fullDraw_ = true;
  placement_ = place;

  // Only the pixel rows that changed are scaled and sent again.
  int first = 0, end = kScreenHeight;
  if (!fullDraw_ && previous_.argb.size() == frame_.argb.size()) {
    auto rowSame = [&](int y) {
      return std::equal(frame_.argb.begin() + y * kScreenWidth, frame_.argb.begin() + (y + 1) * kScreenWidth,
                        previous_.argb.begin() + y * kScreenWidth);
    };
    while (first < end && rowSame(first)) ++first;
    while (end > first && rowSame(end - 1)) --end;
    if (first == end) return;
  }
  fullDraw_ = false;
  std::swap(previous_, frame_);
  auto [top, bottom] = StretchRows(previous_, shown_, first, end);
  SDL_Rect rows{0, top, shown_.width, bottom - top};
  if (rows.h > 0)
    SDL_UpdateTexture(texture_, &rows, &shown_.argb[static_cast<std::size_t>(top) * shown_.width],
                      shown_.width * 4);
  SDL_Rect dest{place.x, place.y, place.width, place.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
  SDL_RenderPresent(renderer_);
}

void WindowFrontend::Exit(int code, std::string_view report) {
  Close();
  if (!report.empty()) {
    std::fprintf(stderr, "%.*s%s", static_cast<int>(report.size()), report.data(),
                 report.back() == '\n' ? "" : "\n");
  }
  std::fflush(stdout);
  std::exit(code);
}
