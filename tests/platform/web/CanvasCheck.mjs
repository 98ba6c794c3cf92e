// Compares every pixel of the page's canvas with the screen model the page says it drew: each
// cell's glyph from the model's glyph table in the PC's colours, blinking text and the cursor at
// the drawn phase, 40-column cells twice as wide, the 640 x 400 picture scaled to the canvas as
// the renderer scales (nearest column; rows blended by how much of them an output row covers).
// Runs inside the page; returns the cells that differ.
export function checkCanvasInPage() {
  const PALETTE = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF];
  const model = window.nebulox.screen();
  const canvas = document.getElementById('screen');
  if (!model) return { error: 'the page has drawn nothing' };
  const W = canvas.width, H = canvas.height;
  if (W !== model.canvasWidth || H !== model.canvasHeight)
    return { error: 'canvas ' + W + 'x' + H + ' but the program drew ' + model.canvasWidth + 'x' + model.canvasHeight };
  const cellWidth = 640 / model.columns, scale = cellWidth / 8;

  // The 640 x 400 picture of the model.
  const frame = new Uint32Array(640 * 400);
  for (let row = 1; row <= 25; ++row) {
    for (let col = 1; col <= model.columns; ++col) {
      const at = ((row - 1) * 80 + (col - 1)) * 4;
      const ch = model.cells[at], fg = PALETTE[model.cells[at + 1] & 15], bg = PALETTE[model.cells[at + 2] & 7];
      const blink = model.cells[at + 3] !== 0;
      const cursor = model.cursorVisible && model.cursorShown && col === model.cursorColumn && row === model.cursorRow;
      for (let line = 0; line < 16; ++line) {
        let bits = blink && !model.textShown ? 0 : model.glyphs[ch * 16 + line];
        if (cursor && (line === 13 || line === 14)) bits = 0xFF;
        for (let px = 0; px < 8; ++px) {
          const colour = bits & (0x80 >> px) ? fg : bg;
          for (let k = 0; k < scale; ++k) frame[((row - 1) * 16 + line) * 640 + (col - 1) * cellWidth + px * scale + k] = colour;
        }
      }
    }
  }

  const shown = canvas.getContext('2d').getImageData(0, 0, W, H).data;
  const column = new Int32Array(W);
  for (let x = 0; x < W; ++x) column[x] = Math.floor((2 * x + 1) * 640 / (2 * W));
  const wrong = new Map();  // "col,row" -> first pixel found wrong there
  for (let y = 0; y < H; ++y) {
    const from = y * 400, to = (y + 1) * 400;
    const first = Math.floor(from / H), last = Math.floor((to - 1) / H);
    for (let x = 0; x < W; ++x) {
      const sx = column[x];
      let r = 0, g = 0, b = 0;
      for (let s = first; s <= last; ++s) {
        const weight = Math.min(to, (s + 1) * H) - Math.max(from, s * H);
        const p = frame[s * 640 + sx];
        r += weight * (p >> 16 & 0xFF);
        g += weight * (p >> 8 & 0xFF);
        b += weight * (p & 0xFF);
      }
      r = Math.floor((r + 200) / 400);
      g = Math.floor((g + 200) / 400);
      b = Math.floor((b + 200) / 400);
      const i = (y * W + x) * 4;
      if (shown[i] !== r || shown[i + 1] !== g || shown[i + 2] !== b || shown[i + 3] !== 255) {
        const key = (Math.floor(sx / cellWidth) + 1) + ',' + (Math.floor(first / 16) + 1);
        if (!wrong.has(key)) wrong.set(key, { x, y, shown: [shown[i], shown[i + 1], shown[i + 2], shown[i + 3]], expected: [r, g, b, 255] });
      }
    }
  }
  return { canvas: [W, H], columns: model.columns, cells: 25 * model.columns, wrongCells: wrong.size,
    firstWrong: [...wrong.entries()].slice(0, 5) };
}
