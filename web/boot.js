// Starts compiling the program before the terminal's modules run, so that the browser compiles
// it while they do.
window.meridanteProgram = WebAssembly.compileStreaming(fetch('meridante.wasm'));
