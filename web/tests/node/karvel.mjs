// The module as the page's worker loads it, and the native runner to hold it against.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

export const root = join(dirname(fileURLToPath(import.meta.url)), "../../..");
const moduleDir = process.env.KARVEL_MODULE ?? join(root, "build-wasm/bin");
export const runner = process.env.KARVEL_RUN ?? join(root, "build-web/native/bin/karvel-run");
export const data = (name) => join(root, "tests/cli/data", name);
export const bytes = (path) => new Uint8Array(readFileSync(path));

export async function loadKarvel() {
  const createKarvel = createRequire(import.meta.url)(join(moduleDir, "karvel.js"));
  return createKarvel({ wasmBinary: readFileSync(join(moduleDir, "karvel.wasm")) });
}

// Runs karvel-run on the program bytes; the dump and the log it wrote, and its output.
export function runNative(program, args = []) {
  const dir = mkdtempSync(join(tmpdir(), "karvel-web-"));
  try {
    const file = join(dir, "p.txt");
    writeFileSync(file, program);
    let status = 0;
    let stdout = Buffer.alloc(0);
    let stderr = "";
    try {
      stdout = execFileSync(runner, [...args, "--dump", join(dir, "d"), "--log", join(dir, "l"), file], { stdio: ["ignore", "pipe", "pipe"] });
    } catch (error) {
      status = error.status;
      stdout = error.stdout;
      stderr = error.stderr.toString("latin1");
    }
    const read = (name) => { try { return readFileSync(join(dir, name)); } catch { return null; } };
    return { status, stdout, stderr, dump: read("d"), log: read("l") };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The runner's output for --check or --normalize.
export function runNativeText(program, args) {
  const dir = mkdtempSync(join(tmpdir(), "karvel-web-"));
  try {
    const file = join(dir, "p.txt");
    writeFileSync(file, program);
    try {
      return execFileSync(runner, [...args, file], { stdio: ["ignore", "pipe", "pipe"] });
    } catch (error) {
      return error.stdout;
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
