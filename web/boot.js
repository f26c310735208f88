// Starts the page: checks what the lesson needs, begins loading the program and its glyphs, then
// runs the page's module; every failure on the way replaces the loading line with a message in
// Portuguese that says what happened and what to do. A plain script, so that it runs also where
// modules do not (a page opened from the disk). In the lesson's single file the program and the
// glyphs are blocks of base64 text in the page and the page's module is in it too.
(function boot() {
  const status = document.getElementById('status');
  const SERVE = 'Professor: sirva a pasta do site com um servidor web (por exemplo, dentro dela, ' +
      '“python3 -m http.server 8000”) e abra http://localhost:8000/ no navegador. Sem servidor, use o ' +
      'arquivo meridante.html, a lição inteira num arquivo só, que o build deixa ao lado da pasta do site.';

  function fail(text) {
    status.textContent = text;
    status.className = 'message';
    status.hidden = false;
    document.body.classList.add('failed');
  }
  window.meridanteFail = fail;

  const single = document.getElementById('meridante-program');
  if (location.protocol === 'file:' && !single) {
    fail('Esta página foi aberta direto do disco (file://), e assim o navegador não carrega o programa. ' + SERVE);
    return;
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.compileStreaming !== 'function') {
    fail('Este navegador não executa WebAssembly, de que a lição precisa. Abra-a na versão atual de um navegador comum.');
    return;
  }

  if (single) {
    const bytes = (id) => {
      const text = document.getElementById(id).textContent.trim();
      if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(text);
      const binary = atob(text);
      const out = new Uint8Array(binary.length);
      for (let i = 0; i < binary.length; ++i) out[i] = binary.charCodeAt(i);
      return out;
    };
    // Awaited by the page, which shows a failure.
    window.meridanteProgram = WebAssembly.compile(bytes('meridante-program')).catch((e) => {
      throw new Error(`A lição não pôde começar (${e.message}). Avise o professor.`);
    });
    window.meridanteProgram.catch(() => {});
    window.meridanteFont = Promise.resolve(bytes('meridante-glyphs').buffer);
    return;
  }

  // The type a file must be sent with, by its extension.
  const typeOf = (file) => (/\.m?js$/.test(file) ? 'text/javascript' : null);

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
    if (wanted && type !== wanted && !/^(application|text)\/(x-)?javascript$/.test(type)) {
      return `O servidor envia ${file} com o tipo “${type || 'nenhum'}”, e o navegador só o aceita como “${wanted}”. ` +
          'Professor: configure o servidor para enviar .js como text/javascript.';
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
  // Compiled while it arrives when the server sends it as WebAssembly; from its bytes when the
  // server gives it another type, as servers without that type do.
  function compile(response) {
    const type = (response.headers.get('Content-Type') || '').split(';')[0].trim();
    if (type === 'application/wasm') return WebAssembly.compileStreaming(response);
    return response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
  }
  window.meridanteProgram = load('meridante.wasm').then(compile)
    .catch(async (e) => { throw new Error(await explain('meridante.wasm', e)); });
  window.meridanteFont = load('unifont-cp860.bin').then((response) => response.arrayBuffer())
    .catch(async (e) => { throw new Error(await explain('unifont-cp860.bin', e)); });
  // Both are awaited by the page; a failure shows up there.
  window.meridanteProgram.catch(() => {});
  window.meridanteFont.catch(() => {});

  import('./page.js').catch(async (e) => {
    // The page's own modules, or the program's, as index.html preloads them: whichever did not load.
    const modules = [...document.querySelectorAll('link[rel="modulepreload"]')].map((link) => link.getAttribute('href'));
    for (const file of modules) {
      const text = await explain(file, e);
      if (!text.startsWith('A lição não pôde começar')) return fail(text);
    }
    fail(await explain('page.js', e));
  });
}());
