// policy.mjs: the page's security policy, the one text that index.html, help.html and the server give.

// Nothing but the site's own files, wasm compiled by the page, and no inline
// script or style.
export const ContentSecurityPolicy =
  "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; " +
  "connect-src 'self'; worker-src 'self'; manifest-src 'self'; object-src 'none'; base-uri 'none'; " +
  "form-action 'none'";

// What a server sends with every file besides: the policy once more, with
// what a policy in the page itself cannot say (no other site may frame the
// game), and no guessing of a file's type from its bytes.
export const Headers = {
  'Content-Security-Policy': `${ContentSecurityPolicy}; frame-ancestors 'none'`,
  'X-Content-Type-Options': 'nosniff',
};
