// The save folder /zentaro lives in the page's memory. After every write of the game
// its files are copied into the browser's localStorage under one key, in one
// synchronous call: the browser holds either the whole previous copy or the whole new
// one, and a copy made as the page closes is kept (an IndexedDB write begun then may
// be dropped with the page). A page that opens restores the folder before the game
// starts. What became of a write goes to the game (zentaro_storage_state), which tells
// the player: 0 saved, 1 failed, 2 storage full, 3 no storage at all.
Module.zentaroStorage = (function () {
  var KEY = 'zentaro-save', DIR = '/zentaro';
  var storage = null, state = 0;

  function tell(s) {
    if (s === state) return;
    state = s;
    if (Module._zentaro_storage_state) Module._zentaro_storage_state(s);
  }
  function files() {
    return FS.readdir(DIR).filter(function (name) {
      return name !== '.' && name !== '..' && FS.isFile(FS.stat(DIR + '/' + name).mode);
    });
  }
  function toBase64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function fromBase64(text) {
    var raw = atob(text), bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }
  function persist() {
    if (!storage) return;
    var copy = {};
    files().forEach(function (name) { copy[name] = toBase64(FS.readFile(DIR + '/' + name)); });
    try {
      storage.setItem(KEY, JSON.stringify({ version: 1, files: copy }));
    } catch (e) {
      tell(e && (e.name === 'QuotaExceededError' || e.code === 22) ? 2 : 1);
      return;
    }
    Module.zentaroStorage.writes++;
    tell(0);
  }
  function restore() {
    try {
      storage = window.localStorage;
      storage.getItem(KEY);  // a browser that refuses storage throws here
    } catch (e) {
      storage = null;
      state = 3;
      return;
    }
    var saved = null;
    try {
      saved = JSON.parse(storage.getItem(KEY) || 'null');
    } catch (e) {
      saved = null;  // not ours: the game starts anew and the next save replaces it
    }
    if (!saved || typeof saved.files !== 'object') return;
    Object.keys(saved.files).forEach(function (name) {
      if (/^[A-Za-z0-9._-]+$/.test(name) && typeof saved.files[name] === 'string')
        FS.writeFile(DIR + '/' + name, fromBase64(saved.files[name]));
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(DIR);
    restore();
  });
  addEventListener('pagehide', function () {
    if (Module._zentaro_page_hidden) Module._zentaro_page_hidden();
  });
  return {
    persist: persist,
    // the state once more, for the game that has just started
    report: function () { if (state !== 0 && Module._zentaro_storage_state) Module._zentaro_storage_state(state); },
    writes: 0,  // finished writes, for the tests
  };
})();
