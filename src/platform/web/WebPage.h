// What the page (the JavaScript around the program: page.js, by way of library.js and pre.js) does
// for the web front-end. Times are milliseconds on the page's clock, performance.now().
#pragma once
#include <cstdint>

extern "C" {
double nebulox_page_now();
// Local time: hours, minutes, seconds, milliseconds.
void nebulox_page_wall_clock(int32_t parts[4]);
// The oldest key action the page holds: its time, its set-1 scan code (a release + 128) and the
// code point of the character it types (-1 for none); 0 when it holds none.
int32_t nebulox_page_take_key(double* time, int32_t* scan, int32_t* codePoint);
// Saves the files when they changed since last saved, then sleeps until a key action, a change
// of the page (its size, shown or hidden) or timeoutMs (none when negative); 1 when key actions
// wait to be taken. Asynchronous: the program sleeps in it without holding the page.
int32_t nebulox_page_wait(double timeoutMs, int32_t wantsInput);
// The screen's area in device pixels (0 x 0 until the page has laid its box out), whether the
// page is hidden, whether the player wants crisp pixels and whether the page has shown a first
// picture: width, height, hidden, crisp, shown.
void nebulox_page_area(int32_t parts[5]);
// Sizes the canvas (device pixels) and copies onto it, from rows (RGBA, canvasWidth pixels a
// row) that are the canvas's rows y to y + height, the part from x to x + width. The canvas is
// shown at shownWidth x shownHeight device pixels (0 x 0: at its own size), stretched when the
// two differ.
void nebulox_page_draw(const uint8_t* rows, int32_t y, int32_t height, int32_t x, int32_t width,
                       int32_t canvasWidth, int32_t canvasHeight, int32_t shownWidth,
                       int32_t shownHeight);
// What was drawn last, for tests and tools (the layout is WebFrontend's DrawnScreen).
void nebulox_page_drawn(const void* drawn);
// The screen's text, rows of UTF-8 joined by line feeds.
void nebulox_page_text(const char* utf8, int32_t length);
// The replay's status line (position, speed, keys), shown in the page's status line.
void nebulox_page_status(const char* utf8, int32_t length);
// A line about the journal of the game (kept, given up, set aside), shown beside the screen.
void nebulox_page_say(const char* utf8, int32_t length);
// The program has ended: the files are saved and the page offers to start again. After it the
// program only redraws its last screen; the page gives it no more keys.
void nebulox_page_exit(int32_t code, const char* report, int32_t length);
}
