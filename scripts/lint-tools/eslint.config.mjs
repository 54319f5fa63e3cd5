// eslint.config.mjs: ESLint's recommended rules over the project's JavaScript, with the globals of where each file runs.
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['**/node_modules/', 'build*/'] },
  js.configs.recommended,
  {
    rules: {
      // An unused argument may name what a callback is given; a leading _ marks one kept on purpose.
      'no-unused-vars': ['error', { args: 'after-used', argsIgnorePattern: '^_', caughtErrors: 'none' }],
      eqeqeq: ['error', 'always', { null: 'ignore' }],
      'no-var': 'error',
      'prefer-const': 'error',
    },
  },
  // The page and the scripts the tests and benchmarks put into it run in the browser.
  {
    files: ['web/page/**', 'bench/page/bare.js', 'bench/page/floor.js', 'web/testkit/test_entry.js'],
    languageOptions: { globals: globals.browser },
  },
  { files: ['web/page/sw.js'], languageOptions: { globals: globals.serviceworker } },
  // Everything else runs under node; the page tests also hand functions to the page to run there.
  {
    files: ['**/*.mjs', 'web/tests/**', 'web/testkit/**', 'bench/**/*.mjs'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
];
