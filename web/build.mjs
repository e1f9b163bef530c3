// Bundles the page and puts it with the module, the pictures and the manual into one folder.
import * as esbuild from "esbuild";
import { cpSync, mkdirSync, copyFileSync, existsSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { createHash } from "node:crypto";
import { dirname, join, relative, sep } from "node:path";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";

const web = dirname(fileURLToPath(import.meta.url));
const root = join(web, "..");
const [moduleDir = join(root, "build-wasm/bin"), site = join(root, "build-web/site")] = process.argv.slice(2);

for (const f of ["karvel.js", "karvel.wasm"]) {
  if (!existsSync(join(moduleDir, f))) throw new Error(`${join(moduleDir, f)} is missing: build the module first`);
}
mkdirSync(site, { recursive: true });
// The one text the page needs when the module cannot start comes from the module, read here.
const createKarvel = createRequire(import.meta.url)(join(moduleDir, "karvel.js"));
const K = await createKarvel({ wasmBinary: readFileSync(join(moduleDir, "karvel.wasm")) });
const workerFailed = Object.fromEntries(K.commands().languages.map((code, i) => [code, K.texts(i).page.WorkerFailed]));
const common = {
  bundle: true, minify: true, target: "es2022", legalComments: "none", logLevel: "warning",
  define: { KARVEL_WORKER_FAILED: JSON.stringify(workerFailed) },
};
await esbuild.build({ ...common, entryPoints: [join(web, "src/main.ts")], outfile: join(site, "app.js"), format: "iife" });
await esbuild.build({ ...common, entryPoints: [join(web, "src/worker.ts")], outfile: join(site, "worker.js"), format: "iife" });
cpSync(join(web, "static"), site, { recursive: true });
for (const f of ["karvel.js", "karvel.wasm"]) copyFileSync(join(moduleDir, f), join(site, f));
cpSync(join(root, "resources/icons"), join(site, "icons"), { recursive: true });
copyFileSync(join(root, "resources/logo.jpg"), join(site, "logo.jpg"));
copyFileSync(join(root, "resources/karvel.png"), join(site, "karvel.png"));
cpSync(join(root, "Help"), join(site, "Help"), { recursive: true });
cpSync(join(root, "Samples"), join(site, "Samples"), { recursive: true });

// The samples as File > Open sample and the Tests panel list them: each file with its first
// comment line as its description, and its case file when it has one. A symbolic program's
// file is UTF-8, its case file named after the whole file name ("01_sum.ias.toml").
const samples = join(root, "Samples");
const cases = new Set(readdirSync(join(samples, "cases")));
const index = readdirSync(samples).filter((f) => f.endsWith(".txt") || f.endsWith(".ias")).sort().map((file) => {
  const symbolic = file.endsWith(".ias");
  const first = new TextDecoder(symbolic ? "utf-8" : "windows-1251").decode(readFileSync(join(samples, file))).split(/\r?\n/)[0];
  const toml = symbolic ? `${file}.toml` : file.replace(/\.txt$/, ".toml");
  return { file, description: first.replace(/^[;#]\s*/, ""), cases: cases.has(toml) ? `cases/${toml}` : null };
});
writeFileSync(join(site, "Samples/index.json"), JSON.stringify(index, null, 1));

// The icon at any size for installing the page: the window's icon, its pixels kept sharp.
const png = readFileSync(join(root, "resources/karvel.png")).toString("base64");
writeFileSync(join(site, "karvel.svg"), `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32" width="512" height="512">` +
  `<image href="data:image/png;base64,${png}" width="32" height="32" style="image-rendering:pixelated"/></svg>\n`);

// The service worker keeps every file of this build under one version, so that the page works
// offline after one visit and a new build replaces the old one whole on the next visit.
const files = [];
const walk = (dir) => {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) walk(path);
    else if (entry.name !== "sw.js") files.push(relative(site, path).split(sep).join("/"));
  }
};
walk(site);
files.sort();
const hash = createHash("sha256");
for (const f of files) hash.update(f).update(readFileSync(join(site, f)));
const version = `karvel-${hash.digest("hex").slice(0, 16)}`;
writeFileSync(join(site, "sw.js"), readFileSync(join(web, "src/sw.js"), "utf8")
  .replace('"@VERSION@"', JSON.stringify(version))
  .replace('["@FILES@"]', JSON.stringify(["./", ...files])));
