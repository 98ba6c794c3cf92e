#include "platform/web/WebFrontend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "console/Cp437.h"
#include "console/Printable.h"
#include "console/ScanCodes.h"
#include "platform/web/WebPage.h"

namespace {
// The page's layout of DrawnScreen (pre.js reads it at these offsets).
static_assert(offsetof(DrawnScreen, cells) == 36 &&
              offsetof(DrawnScreen, glyphs) == 36 + 25 * 80 * 4);

// A pixel of the renderer (0xAARRGGBB) as the canvas takes it: R, G, B, A in memory.
uint32_t Rgba(uint32_t argb) {
  return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
}

// Crisp: every pixel of the 640 x 400 picture a whole block of the canvas, its rows about 1.2
// times its columns (the 4:3 look); when not even 640 x 400 fits, the picture fills the area.
Placement CrispPlacement(int areaWidth, int areaHeight) {
  Placement p;
  for (int across = 1;; ++across) {
    const int down = (across * 6 + 2) / 5;
    if (across * kScreenWidth > areaWidth || down * kScreenHeight > areaHeight) break;
    p.width = across * kScreenWidth;
    p.height = down * kScreenHeight;
  }
  if (p.width == 0) return FillWithPicture(areaWidth, areaHeight);
  p.x = (areaWidth - p.width) / 2;
  p.y = (areaHeight - p.height) / 2;
  return p;
}
}  // namespace

int64_t WebFrontend::Now() {
  return static_cast<int64_t>(std::floor(nebulox_page_now()));
}

ClockTime WebFrontend::WallClock() {
  int32_t t[4];
  nebulox_page_wall_clock(t);
  return {static_cast<uint8_t>(t[0]), static_cast<uint8_t>(t[1]),
          static_cast<uint8_t>(std::min(t[2], 59)), static_cast<uint16_t>(t[3])};
}

void WebFrontend::Poll(std::vector<KeyAction>& out) {
  double time = 0;
  int32_t scan = 0, codePoint = -1;
  while (nebulox_page_take_key(&time, &scan, &codePoint)) {
    // The page's events are stamped on Now()'s clock; keep them in order and never ahead of it.
    lastKeyTime_ = std::clamp(static_cast<int64_t>(std::floor(time)), lastKeyTime_, Now());
    KeyAction a{lastKeyTime_, static_cast<uint8_t>(scan), -1, false};
    if (scan == 0 || scan > 255) {
      // A character from no key the PC had (an input method's, say): a tap of the key typing it.
      int c = cp437::FromUnicode(static_cast<char32_t>(std::max(codePoint, 0)));
      if (c < 32) continue;
      a = {lastKeyTime_, ScanCodeOfChar(c), c, true};
    } else if (a.scan < scan::kRelease) {
      a.ch = ControlCharOfScan(a.scan);
      if (a.ch < 0 && codePoint >= 32) {
        int c = cp437::FromUnicode(static_cast<char32_t>(codePoint));
        a.ch = c >= 32 ? c : -1;
      }
    }
    out.push_back(a);
  }
}

void WebFrontend::Wait(int64_t deadline, bool wantsInput) {
  // At a pause too: a message shown only for a pause reaches the page's text.
  ShowText();
  for (;;) {
    const int64_t now = Now();
    if (now >= deadline) return;
    // A shown page wakes at each change of blink phase it shows; a hidden one only for the
    // deadline, a key or being shown again.
    const int64_t wake =
        hidden_ || !model_ ? deadline : std::min(deadline, look_.NextChange(*model_, now));
    const bool keys = nebulox_page_wait(wake == kForever ? -1.0 : static_cast<double>(wake - now),
                                        wantsInput) != 0;
    Draw();
    if (keys) return;
  }
}

void WebFrontend::Present(const Screen& screen) {
  if (model_ != &screen) fullDraw_ = true;
  model_ = &screen;
  Draw();
}

void WebFrontend::Draw() {
  if (!model_) return;
  int32_t area[5];
  nebulox_page_area(area);
  hidden_ = area[2] != 0;
  if (hidden_) {  // nothing to see: drawn afresh when shown again
    fullDraw_ = true;
    return;
  }
  const Placement box = area[0] <= 0 || area[1] <= 0 ? Placement{}
                        : area[3] != 0               ? CrispPlacement(area[0], area[1])
                                                     : FillWithPicture(area[0], area[1]);
  // Until the page has shown a first picture it gets the screen's own 640 x 400, which it
  // stretches to the box: seen sooner, drawn again at the box's size at once after.
  const Placement place =
      area[4] != 0 && box.width > 0 ? box : Placement{0, 0, kScreenWidth, kScreenHeight};
  if (place.width != placement_.width || place.height != placement_.height ||
      box.width != box_.width || box.height != box_.height)
    fullDraw_ = true;
  box_ = box;
  const BlinkPhase phase = look_.PhaseAt(*model_, Now());
  if (!fullDraw_ && !look_.Changed(*model_, phase)) return;
  const bool newCells = fullDraw_ || look_.CellsChanged(*model_);
  look_.MarkDrawn(*model_, phase);
  const std::vector<PixelRect>& changed = painter_.Paint(*model_, phase, frame_);
  // At the screen's own size the picture goes to the canvas as it is, unscaled.
  const bool ownSize = place.width == kScreenWidth && place.height == kScreenHeight;
  if (!ownSize && (shown_.width != place.width || shown_.height != place.height))
    shown_.Resize(place.width, place.height);
  placement_ = place;
  const Picture& out = ownSize ? canvasFrame_ : shown_;

  // The picture's pixels in the canvas's byte order, before scaling: the scaler treats red and
  // blue alike, so what it makes of them is in that order too, and no more than the screen's
  // 640 x 400 pixels are reordered.
  auto reorder = [this](PixelRect a) {
    for (int y = a.y; y < a.y + a.height; ++y)
      for (int x = a.x; x < a.x + a.width; ++x) {
        const std::size_t at =
            static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
        canvasFrame_.argb[at] = Rgba(frame_.argb[at]);
      }
  };
  // The canvas takes whole rows of the scaled picture in place and copies the part that changed.
  auto send = [&](PixelRect rect) {
    if (rect.width <= 0 || rect.height <= 0) return;
    nebulox_page_draw(
        reinterpret_cast<const uint8_t*>(&out.argb[static_cast<std::size_t>(rect.y) * out.width]),
        rect.y, rect.height, rect.x, rect.width, out.width, out.height, box.width, box.height);
  };
  auto scale = [&](PixelRect a) { return ownSize ? a : StretchArea(canvasFrame_, shown_, a); };
  if (canvasFrame_.width != kScreenWidth) canvasFrame_.Resize(kScreenWidth, kScreenHeight);
  if (fullDraw_) {
    reorder({0, 0, kScreenWidth, kScreenHeight});
    send(scale({0, 0, kScreenWidth, kScreenHeight}));
  } else {
    for (const PixelRect& a : changed) {
      reorder(a);
      send(scale(a));
    }
  }

  if (newCells) {
    for (int r = 1; r <= Screen::kRows; ++r)
      for (int c = 1; c <= Screen::kMaxColumns; ++c) {
        const Cell& cell = model_->At(c, r);
        uint8_t* d = drawn_.cells[(r - 1) * Screen::kMaxColumns + (c - 1)];
        d[0] = cell.ch;
        d[1] = cell.fg;
        d[2] = cell.bg;
        d[3] = cell.blink ? 1 : 0;
      }
    for (int code = 0; code < 256; ++code)
      drawn_.glyphs[code] = model_->GlyphOf(static_cast<uint8_t>(code));
  }
  drawn_.columns = model_->Columns();
  drawn_.cursorColumn = model_->CursorColumn();
  drawn_.cursorRow = model_->CursorRow();
  drawn_.cursorVisible = model_->CursorVisible() ? 1 : 0;
  drawn_.textShown = phase.textShown ? 1 : 0;
  drawn_.cursorShown = phase.cursorShown ? 1 : 0;
  drawn_.canvasWidth = out.width;
  drawn_.canvasHeight = out.height;
  ++drawn_.draws;
  nebulox_page_drawn(&drawn_);

  fullDraw_ = false;
}

void WebFrontend::ShowText() {
  if (!model_ || model_->Version() == textVersion_) return;
  textVersion_ = model_->Version();
  std::string text;
  for (int r = 1; r <= Screen::kRows; ++r) {
    std::string row = model_->RowText(r);
    row.erase(row.find_last_not_of(' ') + 1);
    text += row;
    if (r < Screen::kRows) text += '\n';
  }
  nebulox_page_text(text.data(), static_cast<int32_t>(text.size()));
}

void WebFrontend::SetStatus(std::string_view text) {
  nebulox_page_status(text.data(), static_cast<int32_t>(text.size()));
}

void WebFrontend::Exit(int code, std::string_view report) {
  fullDraw_ = true;
  Draw();
  ShowText();
  const std::string shown = printable::Printable(report);
  nebulox_page_exit(code, shown.data(), static_cast<int32_t>(shown.size()));
  // The closing screen stays on the page, drawn again whenever the page's size changes; the
  // page gives it no more keys.
  for (;;) {
    Draw();
    Wait(kForever, false);
  }
}
