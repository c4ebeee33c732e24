// What the build writes into the page gzip-compressed, in base64, as the
// text of a <script type="application/gzip"> element (assemble_page.mjs):
// the program's WebAssembly and the page's words. Read back decompressed,
// natively, as a stream.

// The element's bytes as they stand, as a stream: a response's body, which
// costs the page's thread little (a Blob cost it several times what the
// decompression does).
function compressedBytes(id) {
  const text = document.getElementById(id).textContent;
  if (Uint8Array.fromBase64) return Promise.resolve(new Response(Uint8Array.fromBase64(text)).body);
  return fetch(`data:application/octet-stream;base64,${text}`).then((response) => response.body);
}

// The element's bytes, as a stream.
export async function embeddedStream(id) {
  return (await compressedBytes(id)).pipeThrough(new DecompressionStream('gzip'));
}

// The element's bytes, as UTF-8 text.
export async function embeddedText(id) {
  return new Response(await embeddedStream(id)).text();
}
