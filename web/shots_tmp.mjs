import { chromium } from "@playwright/test";
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--disable-gpu","--disable-quic","--no-first-run","--disable-background-networking","--disable-component-update","--disable-sync"] });
const page = await browser.newPage({ viewport: { width: 820, height: 560 } });
page.on("pageerror", e => console.log("pageerror:", e.message));
await page.goto("http://127.0.0.1:8932/");
await page.waitForSelector("body[data-ready]");
const chooser = page.waitForEvent("filechooser");
await page.click("#OpenButton");
await (await chooser).setFiles("../Samples/07_factorial.txt");
await page.keyboard.press("F5");
for (let i = 0; i < 5; ++i) await page.keyboard.press("F7");
await page.waitForTimeout(200);
for (const [lang, langItem] of [["en", "English"], ["ru", "Russian"]]) {
  await page.click("#LanguageButton"); await page.click(`#${langItem}`);
  for (const s of ["Classic", "Simple", "Hardcore"]) {
    await page.click("#InterfaceButton"); await page.click(`#${s}`);
    await page.waitForTimeout(50);
    await page.screenshot({ path: `/tmp/shot_${lang}_${s}.png` });
  }
}
await page.click("#Run1"); await page.waitForTimeout(100);
await page.screenshot({ path: `/tmp/shot_menu.png` });
await page.keyboard.press("Escape");
await page.click("#CheckButton").catch(()=>{});
await page.click("#InfoButton"); await page.waitForTimeout(100);
await page.screenshot({ path: `/tmp/shot_about.png` });
await browser.close();
