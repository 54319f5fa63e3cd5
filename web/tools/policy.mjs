// policy.mjs: the page's security policy, the one text that index.html, help.html and the server give, and its writing into a page.

// Nothing but the site's own files, wasm compiled by the page, and no inline
// script or style.
export const ContentSecurityPolicy =
  "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; " +
  "connect-src 'self'; worker-src 'self'; manifest-src 'self'; object-src 'none'; base-uri 'none'; " +
  "form-action 'none'";

// What a server sends with every file besides: the policy once more, with
// what a policy in the page itself cannot say (no other site may frame the
// game), and no guessing of a file's type from its bytes.
export const PolicyHeaders = {
  'Content-Security-Policy': `${ContentSecurityPolicy}; frame-ancestors 'none'`,
  'X-Content-Type-Options': 'nosniff',
};

// The policy as the meta element a page carries.
export const PolicyMeta = `<meta http-equiv="Content-Security-Policy" content="${ContentSecurityPolicy}">`;

// html with the policy's meta element, and any lines given, each on a line
// of its own right after its charset's, where the browser meets the policy
// before anything it governs. Throws when html has no <meta charset="utf-8">.
export function withPolicy(html, ...lines) {
  const charset = /<meta charset="utf-8">(\n?)/i.exec(html);
  if (!charset) throw new Error('no <meta charset="utf-8"> to put the policy after');
  const at = charset.index + charset[0].length;
  const added = [PolicyMeta, ...lines].map((line) => `${line}\n`).join('');
  return html.slice(0, at) + (charset[1] ? '' : '\n') + added + html.slice(at);
}
