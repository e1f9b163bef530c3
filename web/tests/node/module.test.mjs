// The module against the runner's golden files, and on random programs against the runner:
// the session as the page drives it, and the module's own functions.
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { before, describe, test } from "node:test";

import { bytes, data, loadKarvel, runNative, runNativeText, runner } from "./karvel.mjs";

let K, I, C;
before(async () => {
  K = await loadKarvel();
  I = K.sessionInputs();
  const items = K.commands().commands.map((c) => c.menuItem);
  C = (item) => items.indexOf(item);
});

const eq = (actual, expected) => assert.ok(Buffer.from(actual).equals(Buffer.from(expected)), "bytes differ");
const boxes = (effects) => effects.list.filter((e) => e.kind === "Box").map((e) => ({ kind: e.box, text: e.text }));

// A session with the text typed, or with the file's bytes opened by its name.
function typed(text, language = 0) {
  const s = new K.Session();
  s.input(I.Language, language, "");
  s.input(I.SetText, 0, text);
  return s;
}
function opened(name, file = bytes(data(name)), language = 0) {
  const s = new K.Session();
  s.input(I.Language, language, "");
  s.giveFile(name, file);
  s.input(I.OpenFile, 0, name);
  return s;
}
function loaded(name, language = 0) {
  const s = opened(name, bytes(data(name)), language);
  assert.deepEqual(boxes(s.perform(C("Load1"))), []);
  return s;
}
// Execute to its end in slices; the effects of the last one.
function runToEnd(s, command = "Run2") {
  let effects = s.perform(C(command));
  while (s.running()) effects = s.input(I.Slice, 2 ** 30, "");
  return effects;
}
// The file a save command writes, answered with the name: its name, bytes and the effects.
function saved(s, item, name = "f.txt") {
  assert.equal(s.perform(C(item)).question?.kind, "SaveName", item);
  const effects = s.input(I.Answer, 0, name);
  const file = effects.files[0];
  return { effects, name: file?.name, bytes: file ? Buffer.concat(file.parts) : null };
}
const dumpOf = (s) => saved(s, "Save2").bytes;
const logOf = (s) => saved(s, "Save3").bytes;
// The dump as its format has it, from what the display shows in hex: the machine's state line,
// then each word, so that a machine a failure box holds can be held to the runner's dump.
function shownDump(s) {
  const d = s.display();
  const word = (text) => text.replace(/ /g, "");
  const lines = [`;@S${d.label.replace(":", "")}@A$${word(d.ac)}@M$${word(d.mq)}`, ...d.cells.map((c) => `$${c}`)];
  return Buffer.from(lines.map((l) => `${l}\r\n`).join(""), "latin1");
}

describe("golden files of the runner", () => {
  test("dump and log of a run that halts", () => {
    const s = loaded("example.txt");
    assert.deepEqual(boxes(runToEnd(s)), [{ kind: "Information", text: "Program was successfully executed" }]);
    eq(dumpOf(s), bytes(data("example_dump.txt")));
    eq(shownDump(s), bytes(data("example_dump.txt")));
    eq(logOf(s), bytes(data("example_log.txt")));
  });

  test("a failed step leaves the machine on it until its box is closed, and its message names the cell", () => {
    const failure = (language) => {
      const s = loaded("div.txt", language);
      const end = runToEnd(s);
      assert.equal(end.question.kind, "Acknowledge");
      return { s, text: end.question.text };
    };
    const { s, text } = failure(0);
    assert.equal(text, "Runtime error DIVISION_BY_ZERO has been found in the cell $000:R. The execution will be terminated!");
    eq(shownDump(s), runNative(bytes(data("div.txt"))).dump);
    assert.equal(failure(1).text,
      "Ошибка времени выполнения DIVISION_BY_ZERO была обнаружена в ячейке $000:R. Выполнение будет прекращено!");
  });

  test("syntax report in both languages", () => {
    const text = opened("syntax.txt").text();
    // The runner ends the report with a line feed.
    const golden = (name) => new TextDecoder("windows-1251").decode(bytes(data(name)));
    assert.equal(K.checkText(text, 0) + "\n", golden("syntax_en.out"));
    assert.equal(K.checkText(text, 1) + "\n", golden("syntax_ru.out"));
    // The box's headline and rows are the report's, without its blank line.
    for (const language of [0, 1]) {
      const { headline, entries } = K.checkReport(text, language);
      const [first, , ...rest] = K.checkText(text, language).split("\n");
      assert.equal(headline, first);
      assert.equal(entries, rest.join("\n").replace(/\r/g, ""));
    }
    const correct = K.checkReport("HALT", 0);
    assert.deepEqual([correct.headline, correct.entries, [...correct.lines]], ["The text of program is correct", "", []]);
    // Each entry names the line (from 0) that the report panel goes to.
    assert.deepEqual([...K.checkReport("HALT\nFOO\nHALT\nBAR M($001)", 0).lines], [1, 3]);
  });

  test("normalize", () => {
    const s = opened("messy.txt");
    const effects = s.perform(C("Normalize1"));
    // One step of the editor's undo, with the title's changed mark.
    assert.deepEqual(effects.list.filter((e) => e.kind === "Text").map((e) => e.number), [1]);
    assert.equal(s.text(), ["LOAD M($00A)", "$0000000005", ";  a  Comment", "HALT"].join("\n"));
    assert.equal(s.modified(), true);
  });
});

describe("texts", () => {
  test("every byte but the line breaks survives opening and saving", () => {
    const all = Uint8Array.from({ length: 256 }, (_, b) => b).filter((b) => b !== 10 && b !== 13);
    eq(saved(opened("all.txt", all), "Save1").bytes, [...all, 13, 10]);
  });

  test("line breaks as the window's editor keeps them", () => {
    const cases = [
      ["A\r\nB\r\n", "A\nB", "A\r\nB\r\n"],
      ["A\nB", "A\nB", "A\r\nB\r\n"],
      ["A\r\rB\r", "A\n\nB", "A\r\n\r\nB\r\n"],
      ["A\r\n\r\n", "A\n\n", "A\r\n\r\n"],
      ["", "", ""],
    ];
    for (const [file, editor, written] of cases) {
      const s = opened("f.txt", new TextEncoder().encode(file));
      assert.equal(s.text(), editor, JSON.stringify(file));
      eq(saved(s, "Save1").bytes, new TextEncoder().encode(written));
      // The editor's text, told back, is the text as it was saved.
      s.input(I.SetText, 0, s.text());
      assert.equal(s.modified(), false, JSON.stringify(file));
    }
  });

  test("a character without a Windows-1251 form is found by its line, and nothing is written", () => {
    const s = typed("HALT\n; Я €\n; ✓");
    const asNotation = saved(s, "Save1", "p.txt");
    assert.equal(asNotation.name, undefined);
    assert.deepEqual(boxes(asNotation.effects), [{ kind: "Warning", text:
      "Line 3 holds characters that cannot be written in the Windows-1251 code page. The text of program has not been saved: replace those characters, or save the text as a symbolic program (.ias, UTF-8), which can hold them." }]);
    // A symbolic program's file is UTF-8 and holds them.
    eq(saved(s, "Save1", "p.ias").bytes, Buffer.from("HALT\r\n; Я €\r\n; ✓\r\n"));
    const normalized = typed("✓").perform(C("Normalize1"));
    assert.deepEqual(boxes(normalized).map((b) => b.text.slice(0, 7)), ["Line 1 "]);
    assert.equal(normalized.list.some((e) => e.kind === "Text"), false);
  });

  test("the loader's conversion failure is a message, and the lines before it stay", () => {
    const s = typed("$0000000007\nLOAD M($5))");
    assert.deepEqual(boxes(s.perform(C("Load1"))), [{ kind: "Error", text: "'$5))' is not a valid integer value" }]);
    assert.equal(s.display().cells[0], "00 00 00 00 07");
  });

  test("too large a text", () => {
    assert.deepEqual(boxes(typed(Array(1025).fill("$0000000001").join("\n")).perform(C("Load1"))),
      [{ kind: "Warning", text: "The text of program is too large. Some commands have not been loaded to memory!" }]);
  });

  test("the file-name rule of saving", () => {
    for (const [name, written] of [["prog", "prog.txt"], ["a.txt.bak", "a.txt.bak"], ["A.TXT", "A.TXT.txt"]]) {
      const s = typed("HALT");
      assert.equal(saved(s, "Save1", name).name, written);
      assert.equal(s.fileName(), written);
    }
  });
});

describe("machine", () => {
  test("step, undo and the state the display shows", () => {
    const s = loaded("example.txt");
    assert.deepEqual(boxes(s.perform(C("Step1"))), []);
    let d = s.display();
    assert.deepEqual([d.label, d.steps, d.command, d.ac], ["$000:R", 1, "STOR M($003)", "00 00 00 00 05"]);
    s.perform(C("Undo1"));
    d = s.display();
    assert.deepEqual([d.label, d.steps, d.command, d.ac], ["$000:L", 0, "LOAD M($002)", "00 00 00 00 00"]);
    // Nothing to take back: no effect.
    assert.equal(s.available(C("Undo1")), false);
    assert.deepEqual(s.perform(C("Undo1")).list, []);
    assert.equal(s.display().steps, 0);
    runToEnd(s);
    assert.equal(s.display().command, "END_OF_MEMORY");
  });

  test("a slice stops a run where it is, and the next slice goes on", () => {
    const s = loaded("loop.txt");
    s.perform(C("Run2"));
    s.input(I.Slice, 1000, "");
    assert.equal(s.display().steps, 1000);
    assert.equal(s.running(), true);
    s.input(I.Slice, 24, "");
    assert.equal(s.display().steps, 1024);
  });

  test("a long log joins to the runner's log", { skip: !existsSync(runner) && "no native runner" }, () => {
    const program = "LOAD M($003)\nSUB M($004)\nSTOR M($003)\nJUMP +M($000,0:19)\nHALT\n$0000007530\n$0000000001\n";
    const s = typed(program);
    s.perform(C("Load1"));
    runToEnd(s);
    assert.equal(s.display().steps, 4 * 30001 + 1);
    const native = runNative(program);
    eq(logOf(s), native.log);
    eq(dumpOf(s), native.dump);
  });
});

// ---- random programs ----

function random(seed) {
  let s = seed >>> 0;
  return (n) => {
    s = (Math.imul(s, 1664525) + 1013904223) >>> 0;
    return s % n;
  };
}

const mnemonics = [
  "LOAD MQ", "LOAD MQ,M($A)", "STOR M($A)", "LOAD M($A)", "LOAD -M($A)", "LOAD |M($A)|",
  "LOAD -|M($A)|", "JUMP M($A,0:19)", "JUMP M($A,20:39)", "JUMP +M($A,0:19)", "JUMP +M($A,20:39)",
  "ADD M($A)", "ADD |M($A)|", "SUB M($A)", "SUB |M($A)|", "MUL M($A)", "DIV M($A)", "LSH", "RSH",
  "STOR M($A,8:19)", "STOR M($A,28:39)", "HALT",
];

function randomProgram(next) {
  const lines = [];
  const hex = (n, digits) => n.toString(16).toUpperCase().padStart(digits, "0");
  const count = 4 + next(40);
  for (let i = 0; i < count; ++i) {
    const kind = next(10);
    if (kind < 6) {
      const address = next(20) === 0 ? 1000 + next(200) : next(48);
      lines.push(mnemonics[next(mnemonics.length)].replace("$A", "$" + hex(address, 3)));
    } else if (kind < 8) {
      lines.push("$" + hex(next(2 ** 20), 5) + hex(next(2 ** 20), 5));
    } else if (kind < 9) {
      lines.push("; comment " + i);
    } else {
      // Text the check reports: bad forms, odd spacing, lower case.
      // Now and then an address that is no number, which ends the load.
      if (next(60) === 0) lines.push("LOAD M($5))");
      lines.push(["load m($007)", "  ADD   M($010) ", "FOO", "$12", ";@A$0000000003@S$004R", "$00000000GG"][next(6)]);
    }
  }
  return lines.join("\r\n") + "\r\n";
}

describe("debugger", () => {
  // The grid's context menu on the cell, answered with its item: 0 and 1 the halves'
  // breakpoints, 2 the watch.
  const gridMenu = (s, cell, item) => {
    assert.equal(s.input(I.GridMenu, cell, "").question.kind, "Choose");
    return s.input(I.Answer, item, "");
  };

  test("a breakpoint stops Execute before its instruction, and the next run moves on", () => {
    for (const [language, stopped] of [[0, "Stopped at breakpoint $001:L"], [1, "Остановка в точке останова $001:L"]]) {
      const s = loaded("example.txt", language);
      gridMenu(s, 1, 0);
      assert.equal(s.display().marks[1] & 1, 1); // kMarkBreakLeft
      runToEnd(s);
      assert.equal(s.running(), false);
      assert.equal(s.status(), stopped);
      const d = s.display();
      assert.deepEqual([d.label, d.steps], ["$001:L", 2]);
      // Word 3 changed in that run, the rest did not.
      assert.deepEqual([...d.changed.slice(0, 5)], [0, 0, 0, 1, 0]);
      if (language === 0) {
        assert.deepEqual(boxes(runToEnd(s, "Continue1")), [{ kind: "Information", text: "Program was successfully executed" }]);
        s.perform(C("Load1"));
        assert.deepEqual([...s.display().changed.slice(0, 5)], [0, 0, 0, 0, 0]);
      }
    }
  });

  test("a watched cell stops the run right after the store", () => {
    const s = loaded("example.txt");
    gridMenu(s, 3, 2);
    assert.equal(s.display().marks[3] & 16, 16); // kMarkWatched
    runToEnd(s);
    assert.equal(s.status(), "Cell $003 written by $000:R");
    gridMenu(s, 3, 2);
    assert.equal(s.display().marks[3] & 16, 0);
  });

  test("value views and the tooltip", () => {
    const words = new Uint8Array([0x80, 0, 0, 0, 0, 0x01, 0x00, 0x20, 0x50, 0x03]);
    assert.deepEqual(K.valueTexts(words, 0), ["80 00 00 00 00", "01 00 20 50 03"]);
    assert.deepEqual(K.valueTexts(words, 1), ["-0", "4297084931"]);
    assert.deepEqual(K.valueTexts(words.slice(5), 2), ["LOAD M($002) | ADD M($003)"]);
    assert.match(K.valueTooltip(words, 1), /^Шестнадцатеричное: 80 00 00 00 00\nДесятичное: -0\n/);
  });

  test("the live text places, checks and highlights the lines edit by edit", () => {
    const live = new K.LiveText();
    live.setText("LOAD M($002)\nload m($5)\n; hi\n$0000000005");
    let r = live.lines();
    assert.deepEqual(r.gutter, ["$000:L", "", "", ""]);
    assert.deepEqual([...r.codes], [0, 2, 0, 0]);
    // The first line: its mnemonic, address and mnemonic spans.
    assert.deepEqual([...r.tokens.slice(0, 10)], [3, 0, 7, 0, 7, 4, 1, 11, 1, 0]);
    live.replace(1, 1, "ADD M($002)\nSTOR M($003)");
    r = live.lines();
    assert.deepEqual(r.gutter, ["$000:L", "$000:R", "$001:L", "", "$002"]);
    assert.deepEqual([...r.places.slice(12, 15)], [2, 2, 0]); // a whole word
    assert.deepEqual([live.lineOf(0, 1), live.lineOf(2, 1), live.lineOf(5, 0)], [1, 4, -1]);
    // Lines as the editor has them: a final line break makes an empty last line.
    live.setText("HALT\n");
    assert.deepEqual(live.lines().gutter, ["$000:L", ""]);
    assert.equal(K.lineErrorText(2, 0), "Error 2: INVALID_COMMAND_FORMAT");
    // The empty last line is no line of the text: no error for it.
    assert.deepEqual([...live.lines().codes], [0, 0]);
  });

  test("the tables and texts in each language, named by the language's index", () => {
    const tables = K.commands();
    assert.deepEqual(tables.languages, ["en", "ru", "pt"]);
    const caption = (language, object) => K.texts(language).window.find((t) => t.object === object && t.kind === 0).text;
    assert.deepEqual([0, 1, 2].map((l) => caption(l, "File1")), ["File", "Файл", "Arquivo"]);
    assert.deepEqual([0, 1, 2].map((l) => K.texts(l).page.TraceTitle), ["Trace", "Трасса", "Rastreamento"]);
    assert.equal(K.lineErrorText(2, 2), "Erro 2: INVALID_COMMAND_FORMAT");
    // An index the core does not have reads English.
    assert.equal(K.lineErrorText(2, 7), "Error 2: INVALID_COMMAND_FORMAT");
    // Every colour of every scheme, as the style sheet takes it.
    const schemes = K.schemes();
    assert.equal(schemes.length, tables.choices[0].items.length);
    for (const colours of schemes) for (const colour of Object.values(colours)) assert.match(colour, /^#[0-9A-F]{6}$/);
    assert.equal(schemes[0]["editor-background"], "#000080");
  });
});

describe("random programs against the native runner", { skip: !existsSync(runner) && "no native runner" }, () => {
  test("dump, log and messages after the same steps", () => {
    const seen = new Set();
    let failures = 0;
    for (let seed = 1; seed <= 60; ++seed) {
      const next = random(seed);
      const program = randomProgram(next);
      const steps = 1 + next(3000);
      const native = runNative(Buffer.from(program, "latin1"), ["--steps", String(steps)]);
      seen.add(native.status);
      const s = typed(program);
      const load = boxes(s.perform(C("Load1")));
      if (native.status === 3) {
        assert.match(load[0].text, /is not a valid integer value/, `seed ${seed}`);
        continue;
      }
      s.perform(C("Run2"));
      const end = s.input(I.Slice, steps, "");
      if (s.running()) s.input(I.Stop, 0, "");
      // A failure's box holds the machine on the failed step; the reload follows its closing.
      if (end.question?.kind === "Acknowledge") {
        assert.equal(native.stderr, end.question.text + "\n", `seed ${seed}`);
        eq(shownDump(s), native.dump);
        ++failures;
        continue;
      }
      eq(dumpOf(s), native.dump);
      eq(logOf(s), native.log);
    }
    // Halts or budgets, run-time errors and conversion failures all came up.
    assert.deepEqual([...seen].sort(), [0, 2, 3]);
    assert.ok(failures > 0);
  });

  test("syntax report and normalized text", () => {
    for (let seed = 100; seed <= 140; ++seed) {
      const program = randomProgram(random(seed));
      const input = Buffer.from(program, "latin1");
      for (const [lang, language] of [["en", 0], ["ru", 1]]) {
        const expected = new TextDecoder("windows-1251").decode(runNativeText(input, ["--check", "--lang", lang, "--encoding", "cp1251"]));
        assert.equal(K.checkText(program, language) + "\n", expected, `seed ${seed} ${lang}`);
      }
      const normalized = runNativeText(input, ["--normalize"]).toString("latin1");
      const s = typed(program);
      s.perform(C("Normalize1"));
      assert.equal(s.text().split("\n").map((l) => l + "\n").join(""), normalized, `seed ${seed}`);
    }
  });
});
