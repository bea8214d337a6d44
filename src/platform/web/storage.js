// Keeps the game's preference folder (/prefs) in the browser's IndexedDB.
// Before the game starts, the folder is filled from the store; after every
// file the game renames into it (each save ends with that rename), the folder
// is written back once the save is over (a save renames twice: the backup,
// then the new file), one write at a time and once more if another save came
// in meanwhile.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var dir = '/prefs';
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('prefs');
  FS.syncfs(true, function (err) {
    if (err) console.error('web: preferences could not be read from the browser storage: ' + err);
    removeRunDependency('prefs');
  });

  var writing = false, again = false, timer = null;
  function persist() {
    if (writing) { again = true; return; }
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) console.error('web: preferences could not be stored in the browser: ' + err);
      else console.log('web: preferences stored in the browser');
      if (again) { again = false; persist(); }
    });
  }
  function persistSoon() {
    if (timer === null) timer = setTimeout(function () { timer = null; persist(); }, 0);
  }
  var rename = FS.rename;
  FS.rename = function (from, to) {
    var r = rename.apply(this, arguments);
    if (String(to).indexOf(dir + '/') === 0) persistSoon();
    return r;
  };
});
