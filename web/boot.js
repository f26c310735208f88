// Starts the page: checks what the lesson needs, begins loading the program and its glyphs, then
// runs the page's module; every failure on the way replaces the loading line with a message in
// Portuguese that says what happened and what to do. A plain script, so that it runs also where
// modules do not (a page opened from the disk).
(function boot() {
  const status = document.getElementById('status');
  const SERVE = 'Professor: sirva a pasta do site com um servidor web (por exemplo, dentro dela, ' +
      '“python3 -m http.server 8000”) e abra http://localhost:8000/ no navegador.';

  function fail(text) {
    status.textContent = text;
    status.className = 'message';
    status.hidden = false;
    document.body.classList.add('failed');
  }
  window.meridanteFail = fail;

  if (location.protocol === 'file:') {
    fail('Esta página foi aberta direto do disco (file://), e assim o navegador não carrega o programa. ' + SERVE);
    return;
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.compileStreaming !== 'function') {
    fail('Este navegador não executa WebAssembly, de que a lição precisa. Abra-a na versão atual de um navegador comum.');
    return;
  }

  // The type a file must be sent with, by its extension.
  const typeOf = (file) => (file.endsWith('.wasm') ? 'application/wasm' : /\.m?js$/.test(file) ? 'text/javascript' : null);

  // Why a file of the site did not load, found by asking the server for it again.
  async function explain(file, error) {
    let response;
    try {
      response = await fetch(file, { cache: 'no-store' });
    } catch (e) {
      return `Não foi possível buscar ${file}: o servidor não responde ou não há conexão. Verifique a rede e recarregue a página.`;
    }
    if (!response.ok) {
      return `Falta o arquivo ${file} no servidor (resposta ${response.status}). Professor: copie para o servidor a pasta do site inteira, como o build a deixa.`;
    }
    const type = (response.headers.get('Content-Type') || '').split(';')[0].trim();
    const wanted = typeOf(file);
    if (wanted && type !== wanted && !(wanted === 'text/javascript' && /^(application|text)\/(x-)?javascript$/.test(type))) {
      return `O servidor envia ${file} com o tipo “${type || 'nenhum'}”, e o navegador só o aceita como “${wanted}”. ` +
          'Professor: configure o servidor para enviar .wasm como application/wasm e .js e .mjs como text/javascript.';
    }
    return `A lição não pôde começar (${file}: ${error && error.message ? error.message : error}). Recarregue a página; se continuar, avise o professor.`;
  }
  window.meridanteExplain = explain;

  function load(file) {
    return fetch(file).then((response) => {
      if (!response.ok) throw new Error(`HTTP ${response.status}`);
      return response;
    });
  }
  window.meridanteProgram = WebAssembly.compileStreaming(load('meridante.wasm'))
    .catch(async (e) => { throw new Error(await explain('meridante.wasm', e)); });
  window.meridanteFont = load('unifont-cp860.bin').then((response) => response.arrayBuffer())
    .catch(async (e) => { throw new Error(await explain('unifont-cp860.bin', e)); });
  // Both are awaited by the page; a failure shows up there.
  window.meridanteProgram.catch(() => {});
  window.meridanteFont.catch(() => {});

  import('./page.js').catch(async (e) => {
    // The page's own modules, or the program's: whichever did not load.
    for (const file of ['page.js', 'meridante.mjs', 'bridge.js', 'input.js', 'keys.js', 'narration.js', 'text.js',
                        'touch.js', 'layout.js', 'controls.js', 'sound.js', 'surface.js', 'facts.js', 'font.js']) {
      const text = await explain(file, e);
      if (!text.startsWith('A lição não pôde começar')) return fail(text);
    }
    fail(await explain('page.js', e));
  });
}());
