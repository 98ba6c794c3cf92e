// The page's side of WebPage.h, linked into the program (emcc --js-library). Each call goes to
// the running program's link with the page (Module.nebuloxPage, made by page.js) or to its files
// (pre.js).
mergeInto(LibraryManager.library, {
  nebulox_page_now: function () {
    return performance.now();
  },

  nebulox_page_wall_clock: function (parts) {
    var d = new Date();
    HEAP32[parts >> 2] = d.getHours();
    HEAP32[(parts >> 2) + 1] = d.getMinutes();
    HEAP32[(parts >> 2) + 2] = d.getSeconds();
    HEAP32[(parts >> 2) + 3] = d.getMilliseconds();
  },

  nebulox_page_take_key: function (time, scan, codePoint) {
    var key = Module.nebuloxPage.takeKey();
    if (!key) return 0;
    HEAPF64[time >> 3] = key.time;
    HEAP32[scan >> 2] = key.scan;
    HEAP32[codePoint >> 2] = key.codePoint;
    return 1;
  },

  nebulox_page_wait__deps: ['$Asyncify'],
  nebulox_page_wait: function (timeoutMs, wantsInput) {
    return Asyncify.handleAsync(function () {
      return Module.nebuloxSaveFiles().then(function () {
        return Module.nebuloxPage.wait(timeoutMs, wantsInput !== 0);
      });
    });
  },

  nebulox_page_area: function (parts) {
    var area = Module.nebuloxPage.area();
    HEAP32[parts >> 2] = area.width;
    HEAP32[(parts >> 2) + 1] = area.height;
    HEAP32[(parts >> 2) + 2] = area.hidden ? 1 : 0;
    HEAP32[(parts >> 2) + 3] = area.crisp ? 1 : 0;
    HEAP32[(parts >> 2) + 4] = area.shown ? 1 : 0;
  },

  nebulox_page_draw: function (rows, y, height, x, width, canvasWidth, canvasHeight, shownWidth, shownHeight) {
    // A view of the program's memory, used at once: nothing is copied but what the canvas takes.
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rows, canvasWidth * height * 4);
    Module.nebuloxPage.draw(pixels, y, height, x, width, canvasWidth, canvasHeight, shownWidth, shownHeight);
  },

  nebulox_page_drawn: function (drawn) {
    Module.nebuloxDrawn = drawn;
  },

  nebulox_page_text: function (utf8, length) {
    Module.nebuloxPage.text(UTF8ToString(utf8, length));
  },

  nebulox_page_status: function (utf8, length) {
    Module.nebuloxPage.status(UTF8ToString(utf8, length));
  },

  nebulox_page_say: function (utf8, length) {
    Module.nebuloxPage.journalSays(UTF8ToString(utf8, length));
  },

  nebulox_page_exit__deps: ['$Asyncify'],
  nebulox_page_exit: function (code, report, length) {
    var text = UTF8ToString(report, length);
    return Asyncify.handleAsync(function () {
      return Module.nebuloxSaveFiles().then(function () {
        Module.nebuloxPage.ended(code, text);
      });
    });
  },
});
