// Starts fetching and compiling the program first, so that the browser compiles it while it
// reads the terminal's scripts.
'use strict';
window.meridanteProgram = WebAssembly.compileStreaming(fetch('meridante.wasm'));
