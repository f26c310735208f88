// The bridge to the program: creates it from the bytes boot.js began compiling, hands it the
// object through which it shows frames, takes keys and waits, and says in Portuguese when it
// stops by a failure of its own.
import createMeridante from './meridante.js';

const STOPPED = 'A lição parou por um erro interno do programa. Recarregue a página para começar de novo; ' +
    'se acontecer outra vez, avise o professor.';

// `page`: what the page does for the program: frame(description), screen(description),
// closingLine(text), beep(); `input`: the key queue (input.js). Resolves to the module.
export async function startProgram({ page, input }) {
  let stopped = false;
  const stop = (what) => {
    if (stopped) return;
    stopped = true;
    console.error('meridante:', what);
    window.meridanteFail(STOPPED);
  };
  // A failure of the page's own code is reported and the program goes on: it must not reach the
  // program's stack.
  const guarded = (name, call) => (...args) => {
    try {
      return call(...args);
    } catch (e) {
      console.error(`meridante: the page's ${name}:`, e);
      return undefined;
    }
  };
  const meridante = {
    frame: guarded('frame', page.frame),
    screen: guarded('screen', page.screen),
    closingLine: guarded('closing line', page.closingLine),
    beep: guarded('beep', page.beep),
    pendingKeys: () => input.pending(),
    takeKeys: (heap, out, capacity) => input.take(heap, out, capacity),
    waitForKeys: (timeoutMs) => input.waitForKeys(timeoutMs),
  };
  // A trap of the program's code while it runs on from a wait comes as an error of the window.
  window.addEventListener('error', (e) => {
    if (e.error instanceof WebAssembly.RuntimeError) stop(e.error);
  });
  window.addEventListener('unhandledrejection', (e) => {
    if (e.reason instanceof WebAssembly.RuntimeError) stop(e.reason);
  });
  return createMeridante({
    meridante,
    onAbort: stop,
    // The program as boot.js began compiling it.
    instantiateWasm(imports, receive) {
      window.meridanteProgram
        .then((program) => WebAssembly.instantiate(program, imports).then((instance) => receive(instance, program)))
        .catch((e) => window.meridanteFail(e.message));
      return {};
    },
  });
}
