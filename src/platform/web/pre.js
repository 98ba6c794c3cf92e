// The program's files and what the page reads of it (emcc --pre-js: this runs inside the program's
// module, beside its file system). Nebulox.ini lives in /nebulox, the game's working directory,
// kept in the browser's IndexedDB: read from there while the program loads and written back
// whenever it changed, before the program next waits. The game's journal lives in /journal, saved
// apart by the page (only in the tab that holds its lock) at the same moments: what was added to
// it since, or the whole file when it was cut or replaced.
var nebuloxDir = '/nebulox';
var nebuloxRecordingDir = '/recording';  // the run's recording (main_web.cpp), in memory only
var nebuloxJournalDir = '/journal';
var nebuloxJournalName = /^Nebulox\.journal(\.(declined|unresumable))?$/;  // the journal and its last kept ones
var nebuloxStored = null;     // what the files were when last saved, or null without storage
var nebuloxSaving = Promise.resolve();
var nebuloxJournalSaved = {};  // name -> { id: its node, size } as the page holds it
var nebuloxJournalCuts = {};   // node id -> the shortest length it was cut to since last saved

// What changed in the journal's folder since it was last saved, as the page stores it: a name
// gone, or bytes from an offset (0: the file anew).
function nebuloxJournalChanges() {
  var names = FS.readdir(nebuloxJournalDir).filter(function (name) { return nebuloxJournalName.test(name); });
  var changes = [];
  Object.keys(nebuloxJournalSaved).forEach(function (name) {
    if (names.indexOf(name) >= 0) return;
    changes.push({ name: name, removed: true });
    delete nebuloxJournalSaved[name];
  });
  names.forEach(function (name) {
    var path = nebuloxJournalDir + '/' + name, node = FS.lookupPath(path).node, size = FS.stat(path).size;
    var saved = nebuloxJournalSaved[name], cut = nebuloxJournalCuts[node.id];
    var same = saved && saved.id === node.id && !(cut < saved.size) && size >= saved.size;
    if (same && size === saved.size) return;
    var from = same ? saved.size : 0, bytes = new Uint8Array(size - from);
    var stream = FS.open(path, 'r');
    try {
      FS.read(stream, bytes, 0, bytes.length, from);
    } finally {
      FS.close(stream);
    }
    changes.push({ name: name, from: from, bytes: bytes });
    nebuloxJournalSaved[name] = { id: node.id, size: size };
  });
  nebuloxJournalCuts = {};
  return changes;
}

// The files as they are now: a change of name, size, time or node (a rename) changes it.
function nebuloxFilesNow() {
  return FS.readdir(nebuloxDir).filter(function (name) {
    return name !== '.' && name !== '..';
  }).sort().map(function (name) {
    var st = FS.stat(nebuloxDir + '/' + name);
    return name + ':' + st.ino + ':' + st.size + ':' + new Date(st.mtime).getTime();
  }).join('/');
}

// (Before the program's instance is made, so that the read and the compiling overlap; what the
// callback writes is closed again before the runtime opens its standard streams.)
Module.preInit = [].concat(Module.preInit || [], function () {
  var page = Module.nebuloxPage;
  FS.mkdir(nebuloxDir);
  FS.mount(IDBFS, {}, nebuloxDir);
  FS.mkdir(nebuloxRecordingDir);
  FS.mkdir(nebuloxJournalDir);
  // A cut shows in no file's size once the file has grown again: noted as it is made.
  var truncate = FS.truncate;
  FS.truncate = function (path, length) {
    var node = typeof path === 'string' ? FS.lookupPath(path, { follow: true }).node : path;
    truncate(path, length);
    var before = nebuloxJournalCuts[node.id];
    nebuloxJournalCuts[node.id] = before === undefined ? length : Math.min(before, length);
  };
  addRunDependency('nebulox-journal');
  page.journalLoad().then(function (bytes) {
    if (!bytes) return;
    var path = nebuloxJournalDir + '/Nebulox.journal';
    FS.writeFile(path, bytes);
    nebuloxJournalSaved['Nebulox.journal'] = { id: FS.lookupPath(path).node.id, size: bytes.length };
  }).catch(function (error) {
    page.journalFailed(error);
  }).then(function () {
    nebuloxJournalCuts = {};
    removeRunDependency('nebulox-journal');
  });
  addRunDependency('nebulox-files');
  FS.syncfs(true, function (error) {
    if (error) {
      page.storageFailed(error);
    } else {
      nebuloxStored = nebuloxFilesNow();
    }
    // An import or a reset takes effect before the game reads the file.
    var change = page.fileChange();
    try {
      if (change && change.bytes) FS.writeFile(nebuloxDir + '/Nebulox.ini', change.bytes);
      if (change && change.replay) FS.writeFile(nebuloxRecordingDir + '/watched.rec', change.replay);
      if (change && change.reset && FS.analyzePath(nebuloxDir + '/Nebulox.ini').exists)
        FS.unlink(nebuloxDir + '/Nebulox.ini');
    } catch (e) {
      page.storageFailed(e);
    }
    FS.chdir(nebuloxDir);
    removeRunDependency('nebulox-files');
  });
});

// Saves the files when they changed since last saved (called before every wait and at the end).
Module.nebuloxSaveFiles = function () {
  var journal = nebuloxJournalChanges();
  if (journal.length) {
    nebuloxSaving = nebuloxSaving.then(function () {
      return Module.nebuloxPage.journalSave(journal);
    });
  }
  if (nebuloxStored === null) return nebuloxSaving;
  var now = nebuloxFilesNow();
  if (now === nebuloxStored) return nebuloxSaving;
  nebuloxSaving = nebuloxSaving.then(function () {
    return new Promise(function (resolve) {
      FS.syncfs(false, function (error) {
        if (error) Module.nebuloxPage.storageFailed(error);
        else nebuloxStored = now;
        Module.nebuloxPage.filesSaved(now);
        resolve();
      });
    });
  });
  return nebuloxSaving;
};

Module.nebuloxReadFile = function (name) {
  var path = nebuloxDir + '/' + name;
  return FS.analyzePath(path).exists ? FS.readFile(path) : null;
};

// The recording of the run so far, up to its last wait, or null.
Module.nebuloxRecording = function () {
  var path = nebuloxRecordingDir + '/Nebulox.rec';
  return FS.analyzePath(path).exists ? FS.readFile(path) : null;
};

// Whether bytes can be Nebulox.ini, by the game's own rule: 0 yes, 1 no text, 2 too large.
Module.nebuloxCheckConfig = function (bytes) {
  var at = Module._malloc(Math.max(bytes.length, 1));
  HEAPU8.set(bytes, at);
  var check = Module._nebulox_check_config(at, bytes.length);
  Module._free(at);
  return check;
};
Module.nebuloxConfigLimit = function () {
  return Module._nebulox_config_limit();
};

// What the canvas shows (WebFrontend's DrawnScreen): the model's cells and glyphs as last drawn.
Module.nebuloxScreen = function () {
  var at = Module.nebuloxDrawn;
  if (!at) return null;
  var i = at >> 2;
  var cells = at + 36, glyphs = cells + 25 * 80 * 4;
  return {
    columns: HEAP32[i], cursorColumn: HEAP32[i + 1], cursorRow: HEAP32[i + 2],
    cursorVisible: HEAP32[i + 3] !== 0, textShown: HEAP32[i + 4] !== 0, cursorShown: HEAP32[i + 5] !== 0,
    canvasWidth: HEAP32[i + 6], canvasHeight: HEAP32[i + 7], draws: HEAPU32[i + 8],
    cells: HEAPU8.slice(cells, cells + 25 * 80 * 4), glyphs: HEAPU8.slice(glyphs, glyphs + 4096),
  };
};
