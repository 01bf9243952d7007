// Serves folders over HTTP on 127.0.0.1, on a port the system picks: the page, its wasm and its packed assets at
// the root, the scenario files beside the page. `folders` maps a path prefix ("/", "/scenarios/") to a folder.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";

const Types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".json": "application/json",
  ".data": "application/octet-stream",
};

export async function serveFolder(folders) {
  const prefixes = Object.keys(folders).sort((a, b) => b.length - a.length);
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname));
    if (path.includes("..")) {
      response.writeHead(403).end();
      return;
    }
    const file = path.endsWith("/") ? path + "index.html" : path;
    const prefix = prefixes.find((candidate) => file.startsWith(candidate));
    try {
      const body = await readFile(join(folders[prefix], file.slice(prefix.length)));
      response.writeHead(200, {
        "Content-Type": Types[extname(file)] ?? "application/octet-stream",
        "Cache-Control": "no-store",
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
