// What the page needs of a browser beyond ES modules: WebAssembly, and its
// exception handling, which the engine's failures travel by. Browsers that
// lack ES modules run the template's nomodule script instead. The template
// names the versions that work: esbuild's targets (CMakeLists.txt), the
// first with WebAssembly exception handling.

// The smallest module with a try block and a catch_all: valid only where
// exception handling is implemented (as wasm-feature-detect checks it).
const TryCatchModule = new Uint8Array([
  0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, // "\0asm", version 1
  0x01, 0x04, 0x01, 0x60, 0x00, 0x00, // a type: () -> ()
  0x03, 0x02, 0x01, 0x00, // one function of that type
  0x0a, 0x08, 0x01, 0x06, 0x00, 0x06, 0x40, 0x19, 0x0b, 0x0b, // try, catch_all, end, end
]);

// The names of what a browser may lack, in the window's language and in
// English.
const FeatureNames = {
  ja: {wasm: 'WebAssembly', exceptions: 'WebAssembly の例外処理 (exception handling)'},
  en: {wasm: 'WebAssembly', exceptions: 'WebAssembly exception handling'},
};

// What the browser lacks, in words for the user in the language given, or
// null when it has all.
export function missingFeature(language = 'ja') {
  const wasm = globalThis.WebAssembly;
  if (typeof wasm?.validate !== 'function' || typeof wasm.instantiate !== 'function')
    return FeatureNames[language].wasm;
  if (!wasm.validate(TryCatchModule))
    return FeatureNames[language].exceptions;
  return null;
}
