// The site's scripts made smaller for the wire (SiteFolder.cmake): local names shortened, dead
// code and comments gone, with Debian's terser (NODE_PATH=/usr/share/nodejs). Names at the top
// level and every property stay as they are: the page's scripts and the program's find each other
// by them.
//   node Minify.mjs FROM TO [FROM TO ...]
import { createRequire } from 'node:module';
import { existsSync, readFileSync, renameSync, statSync, writeFileSync } from 'node:fs';

const { minify } = createRequire(import.meta.url)('terser');
const files = process.argv.slice(2);
if (files.length === 0 || files.length % 2 !== 0) {
  console.error('usage: node Minify.mjs FROM TO [FROM TO ...]');
  process.exit(2);
}
// (A script minified since it and this file last changed is left as it is: the site is put
// together at every build.)
const newer = (a, b) => statSync(a).mtimeMs >= statSync(b).mtimeMs;
const self = new URL(import.meta.url).pathname;
for (let i = 0; i < files.length; i += 2) {
  const [from, to] = [files[i], files[i + 1]];
  if (existsSync(to) && newer(to, from) && newer(to, self)) continue;
  const result = await minify(readFileSync(from, 'utf8'), {
    compress: { passes: 2 },
    mangle: true,
    format: { comments: false },
  });
  writeFileSync(to + '.tmp', result.code);
  renameSync(to + '.tmp', to);
}
