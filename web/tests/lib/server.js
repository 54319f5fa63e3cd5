// server.js: the site served for a test by the players' own server, with each request counted, path by path.
import { serve as serveSite } from '../../tools/serve.mjs';

// Resolves to { url, requests, close() }.
export async function serve(root) {
  const requests = new Map();
  const served = await serveSite(root, {
    onRequest(req) {
      const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
      requests.set(path, (requests.get(path) ?? 0) + 1);
      return false;
    },
  });
  return { ...served, requests };
}
