// Loads the page's Recast/Detour module (recast-navigation.wasm.js and .wasm,
// beside the game's own files) into Module.recast before the game starts:
// the game's navigation (NavPort.js) runs on it. On node (the navigation
// tests) the module's wasm is read from the file beside the test.
Module['preRun'] = [].concat(Module['preRun'] || [], [function () {
  if (Module['recast']) return;
  addRunDependency('stowaway-navigation');
  var options = {};
  var where;
  if (typeof process === 'object' && typeof require === 'function' && process.versions && process.versions.node) {
    var path = require('path');
    var dir = typeof __dirname === 'string' ? __dirname : process.cwd();
    options.wasmBinary = require('fs').readFileSync(path.join(dir, 'recast-navigation.wasm.wasm'));
    where = require('url').pathToFileURL(path.join(dir, 'recast-navigation.wasm.js')).href;
  } else {
    // Under the page's own naming of its files (its build's version), when it has one.
    var named = function (file) {
      return new URL(Module['locateFile'] ? Module['locateFile'](file, '') : file, document.baseURI).href;
    };
    where = named('recast-navigation.wasm.js');
    options.locateFile = named;
  }
  import(where).then(function (m) { return m.default(options); }).then(function (recast) {
    Module['recast'] = recast;
    removeRunDependency('stowaway-navigation');
  }, function (e) {
    (Module['printErr'] || console.error)('navigation: the Recast/Detour module did not load (' + e + ')');
    abort('the navigation module did not load');
  });
}]);
