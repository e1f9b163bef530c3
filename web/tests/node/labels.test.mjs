// What the page's panels get of a symbolic program's labels, and a memory map opened, through
// the session of the module's machine.
import assert from "node:assert/strict";
import { before, describe, test } from "node:test";

import { loadKarvel } from "./karvel.mjs";

let K, I, C;
before(async () => {
  K = await loadKarvel();
  I = K.sessionInputs();
  const items = K.commands().commands.map((c) => c.menuItem);
  C = (item) => {
    assert.ok(items.includes(item), item);
    return items.indexOf(item);
  };
});

const encoded = (text) => new TextEncoder().encode(text);

function opened(m, name, text) {
  assert.equal(m.perform(C("Open1")).question.kind, "OpenName");
  m.giveFile(name, encoded(text));
  return m.input(I.Answer, 0, name);
}

describe("labels and memory maps in the module", () => {
  test("the trace, the writes and the explanation name the labels of the program loaded", () => {
    const m = new K.Machine();
    opened(m, "down.ias",
      "loop: LOAD M(count)\nSUB M(one)\nSTOR M(count)\nJUMP+ M(loop)\nHALT\ncount: .word 2\none: .word 1\n");
    m.perform(C("Load1"));
    for (let k = 0; k < 3; ++k) m.perform(C("Step1"));
    assert.deepEqual(m.traceRows(1, 3), [
      ["1", "loop ($000:L)", "LOAD M(count)", "0000000002", "0000000000", ""],
      ["2", "$000:R", "SUB M(one)", "0000000001", "0000000000", ""],
      ["3", "$001:L", "STOR M(count)", "0000000001", "0000000000", "count ($003): 0000000002 -> 0000000001"],
    ]);
    assert.deepEqual(m.writes(3), [[3, "$001:L", "STOR M(count)", "0000000002 -> 0000000001"]]);
    assert.equal(m.writeTargetName(3), "count ($003)");
    assert.equal(m.writeTargetName(5), "$005");
    assert.equal(m.writeTargetName(-2), "MQ");
    assert.equal(m.explanation(false, 0),
      "STOR M(count): M(count) = AC = 1\nAC = $0000000001; M(count): $0000000002 -> $0000000001\n");
  });

  test("a memory map with the course's opcode 8 asks, then loads as a new notation text", () => {
    const m = new K.Machine();
    const asked = opened(m, "sub.map", "000 01 005 08 006\n001 08 007 FF 000\n005 00 000 00 009\n");
    assert.equal(asked.question.kind, "Confirm");
    assert.ok(asked.question.text.includes("\n$000:R SUB |M($006)|\n$001:L SUB |M($007)|\n"));
    const effects = m.input(I.Answer, 0, "");
    assert.ok(effects.list.some((e) => e.kind === "Loaded"));
    assert.equal(m.text(), "$0100511006\n$11007FF000\n$0000000000\n$0000000000\n$0000000000\n$0000000009");
    assert.equal(m.fileName(), "sub.txt");
    assert.equal(m.modified(), true);
  });

  test("the editor's name marks, F12 and Next error come from the live check of its lines", () => {
    const live = new K.LiveText();
    live.setText("start: LOAD M(Sum)\nJUMP M(start)\nsum: .word 0\n");
    // No symbolic program: no names.
    assert.deepEqual([...live.nameSpans(0, 14)], []);
    assert.equal(live.definitionLine(1, 7), -1);
    live.setSymbolic(true);
    // Line, start, length, definition: the definition first, then the uses, whatever their case.
    assert.deepEqual([...live.nameSpans(0, 14)], [2, 0, 3, 1, 0, 14, 3, 0]);
    assert.deepEqual([...live.nameSpans(0, 17)], [2, 0, 3, 1, 0, 14, 3, 0]); // just behind it
    assert.deepEqual([...live.nameSpans(0, 8)], []); // LOAD
    assert.equal(live.definitionLine(1, 7), 0);
    assert.equal(live.definitionLine(0, 9), -1);
    assert.equal(live.definitionLine(9, 0), -1); // past the end
    live.setSymbolic(false);
    live.setText("HALT\nFOO\nHALT\n");
    assert.equal(live.nextFaulty(1), 1); // round to itself, past the empty last line
    assert.equal(live.nextFaulty(3), 1);
    live.setText("HALT\n");
    assert.equal(live.nextFaulty(0), -1);
  });

  test("a symbolic program's live errors quote its own letters; columns stay the editor's", () => {
    const live = new K.LiveText();
    live.setSymbolic(true);
    live.setText("x: ação LOAD\nsoma: HALT # ação\nJUMP M(soma)\n");
    const lines = live.lines();
    assert.equal(lines.errors[0], "line 1, column 4: not an instruction: 'ação LOAD'");
    assert.equal(lines.errors[1], "");
    assert.deepEqual([...live.nameSpans(2, 8)], [1, 0, 4, 1, 2, 7, 4, 0]);
    // Read again as the notation, the same lines are Windows-1251 and checked as such.
    live.setSymbolic(false);
    assert.equal(live.lines().errors, null);
  });

  test("Open takes the kinds of file of the window's Open filters", () => {
    assert.equal(K.commands().openAccept, ".txt,.ias,.map,.hex");
  });
});
