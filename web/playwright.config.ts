// Browser tests on the system's Chromium: Playwright downloads no browser of its own.
import { execSync } from "node:child_process";
import { defineConfig } from "@playwright/test";

const chromium = process.env.KARVEL_CHROMIUM ?? execSync("command -v chromium").toString().trim();
const port = Number(process.env.KARVEL_WEB_PORT ?? 8931);

export default defineConfig({
  testDir: "tests/browser",
  timeout: 60_000,
  workers: 2,
  reporter: [["list"]],
  outputDir: "test-results",
  webServer: {
    command: `node serve.mjs ../build-web/site ${port}`,
    url: `http://127.0.0.1:${port}/`,
    reuseExistingServer: false,
  },
  use: {
    baseURL: `http://127.0.0.1:${port}/`,
    viewport: { width: 820, height: 600 },
    acceptDownloads: true,
    launchOptions: {
      executablePath: chromium,
      // Playwright gives every run a fresh profile of its own.
      args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
        "--disable-component-update", "--disable-sync"],
    },
    headless: true,
  },
});
