// The session of the module as the page drives it: commands by the table's index, inputs by
// name, effects as values, and files through the page's uploads and downloads.
import assert from "node:assert/strict";
import { before, describe, test } from "node:test";

import { bytes, data, loadKarvel } from "./karvel.mjs";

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

const kinds = (effects) => effects.list.map((e) => e.kind);
const eq = (actual, expected) => assert.ok(Buffer.from(actual).equals(Buffer.from(expected)), "bytes differ");

function opened(s, name) {
  assert.equal(s.perform(C("Open1")).question.kind, "OpenName");
  s.giveFile(name, bytes(data(name)));
  return s.input(I.Answer, 0, name);
}
function runToEnd(s, slice) {
  let effects = s.perform(C("Run2"));
  assert.ok(s.running());
  while (s.running()) effects = s.input(I.Slice, slice, "");
  return effects;
}

describe("the session in the module", () => {
  test("a file opened, run and its dump saved: the runner's golden dump", () => {
    const s = new K.Session();
    assert.deepEqual(kinds(opened(s, "example.txt")), ["Text", "Title"]);
    assert.equal(s.fileName(), "example.txt");
    assert.ok(s.text().startsWith("LOAD M($002)\nSTOR M($003)"));
    assert.ok(kinds(s.perform(C("Load1"))).includes("Loaded"));
    const end = runToEnd(s, 1);
    assert.deepEqual(end.list.at(-1), { kind: "Box", highlight: false, box: "Information", panel: "None", number: 0,
      text: "Program was successfully executed" });
    // The text is locked while steps are recorded.
    assert.equal(s.available(C("Open1")), false);
    assert.equal(s.readOnly(), true);
    assert.equal(s.perform(C("Save2")).question.kind, "SaveName");
    const saved = s.input(I.Answer, 0, "d.txt");
    assert.deepEqual(saved.files.map((f) => f.name), ["d.txt"]);
    eq(Buffer.concat(saved.files[0].parts), bytes(data("example_dump.txt")));
  });

  test("a file the page was not given: the box says so and the text stays", () => {
    const s = new K.Session();
    s.input(I.SetText, 0, "HALT");
    assert.equal(s.perform(C("Open1")).question.kind, "SaveChanges");
    assert.equal(s.input(I.Answer, 1, "").question.kind, "OpenName"); // discarded
    const effects = s.input(I.Answer, 0, "none.txt");
    assert.deepEqual(effects.list.map((e) => [e.kind, e.box, e.text]),
      [["Box", "Error", 'Cannot open file "none.txt": No such file or directory']]);
    assert.equal(s.text(), "HALT");
    // A given file is read once.
    s.input(I.SetText, 0, "");
    opened(s, "example.txt");
    s.perform(C("Open1"));
    assert.equal(s.input(I.Answer, 0, "example.txt").list[0].box, "Error");
  });

  test("a picked file is read when the session reads it; one the editor cannot hold, or unreadable, is refused", () => {
    const s = new K.Session();
    let reads = 0;
    const open = (name, size, read) => {
      s.offerFile(name, size, read);
      s.perform(C("Open1"));
      return s.input(I.Answer, 0, name).list.map((e) => [e.kind, e.text]);
    };
    assert.deepEqual(open("huge.txt", 16 * 1024 * 1024 + 1, () => ++reads && new Uint8Array(0)),
      [["Box", 'Cannot open file "huge.txt": it is larger than 16 MB, more than the editor can hold.']]);
    assert.equal(reads, 0);
    assert.deepEqual(open("gone.txt", 4, () => "NotReadableError: gone"),
      [["Box", 'Cannot open file "gone.txt": NotReadableError: gone']]);
    assert.deepEqual(open("limit.txt", 16 * 1024 * 1024, () => ++reads && new Uint8Array([0x48, 0x41, 0x4c, 0x54, 0x0d, 0x0a, 0x0d, 0x0a])),
      [["Text", ""], ["Title", ""]]);
    assert.equal(reads, 1);
    // An empty last line keeps its break in the editor.
    assert.equal(s.text(), "HALT\n\n");
    assert.equal(s.fileName(), "limit.txt");
  });

  test("a failed run asks for its box to be closed, then reloads", () => {
    const s = new K.Session();
    opened(s, "div.txt");
    s.perform(C("Load1"));
    const end = runToEnd(s, 1 << 20);
    assert.equal(end.question.kind, "Acknowledge");
    assert.equal(end.question.box, "Error");
    assert.match(end.question.text, /DIVISION_BY_ZERO .* \$000:R/);
    assert.ok(kinds(s.input(I.Answer, 0, "")).includes("Loaded"));
    assert.equal(s.display().steps, 0);
  });

  test("Stop between slices ends the run where it stands, and the status says so", () => {
    const s = new K.Session();
    s.input(I.SetText, 0, "JUMP M($000,0:19)");
    s.perform(C("Load1"));
    s.perform(C("Run2"));
    s.input(I.Slice, 1000, "");
    assert.equal(s.status(), "Executing... 1000 steps done");
    const stopped = s.input(I.Stop, 0, "");
    assert.equal(s.running(), false);
    assert.deepEqual(stopped.list.filter((e) => e.kind === "RunLook").map((e) => e.number), [0]);
    assert.match(s.status(), /1000/);
    assert.equal(s.display().steps, 1000);
  });

  test("breakpoints, time travel and the display's marks", () => {
    const s = new K.Session();
    opened(s, "example.txt");
    s.perform(C("Load1"));
    // The gutter of line 2 (from 0: the third line) sets a breakpoint on its half.
    s.input(I.Gutter, 1, "");
    const marks = s.display().marks;
    assert.equal(marks[0] & 2, 2); // kMarkBreakRight: $000:R
    runToEnd(s, 1 << 20);
    const at = s.display();
    assert.equal(at.label, "$000:R");
    assert.equal(at.steps, 1);
    s.perform(C("Step1"));
    assert.equal(s.display().steps, 2);
    s.input(I.GoToStep, 0, "");
    assert.equal(s.display().label, "$000:L");
    s.perform(C("StepForward1"));
    assert.equal(s.display().label, "$000:R");
  });
  // A symbolic program is UTF-8 through the page as through the window: read, typed, saved and
  // exported by the session's rules.
  test("a symbolic program's file is UTF-8, its exported notation Windows-1251", () => {
    const s = new K.Session();
    const acao = new TextEncoder().encode("soma: HALT ; ação\r\n");
    assert.equal(s.perform(C("Open1")).question.kind, "OpenName");
    s.giveFile("soma.ias", acao);
    s.input(I.Answer, 0, "soma.ias");
    assert.equal(s.text(), "soma: HALT ; ação");
    s.perform(C("Save1"));
    eq(Buffer.concat(s.input(I.Answer, 0, "again.ias").files[0].parts), acao);
    s.input(I.SetText, 0, "soma: HALT ; ação é");
    s.perform(C("ExportNotation1"));
    const exported = s.input(I.Answer, 0, "soma");
    assert.deepEqual(exported.files.map((f) => f.name), ["soma.txt"]);
    eq(Buffer.concat(exported.files[0].parts), new TextEncoder().encode("; a??o ?\r\n; soma:\r\nHALT\r\n"));
    assert.deepEqual(exported.list.map((e) => [e.kind, e.box]), [["Box", "Warning"]]);
    // As the notation it cannot be saved, and the refusal says how it can.
    s.perform(C("Save1"));
    const refused = s.input(I.Answer, 0, "soma.txt");
    assert.deepEqual(refused.files, []);
    assert.match(refused.list[0].text, /^Line 1 holds .* save the text as a symbolic program \(\.ias, UTF-8\)/);
  });

  // Save starts on the text's file and its kind's filter; a state line would become a comment
  // in a symbolic program, so that Save asks first, with the session's named answers.
  test("saving the notation as a symbolic program that loads otherwise asks first", () => {
    const s = new K.Session();
    s.perform(C("Open1"));
    s.giveFile("st.txt", new TextEncoder().encode(";@S$000R\r\nHALT\r\nLOAD M($002)\r\nHALT\r\n$0000000009\r\n"));
    s.input(I.Answer, 0, "st.txt");
    const dialog = s.perform(C("Save1")).question;
    assert.equal(dialog.text, "st.txt");
    assert.deepEqual(dialog.choices, ["Text File (*.txt)", "Symbolic program (*.ias)"]);
    const asked = s.input(I.Answer, 0, "st.ias").question;
    assert.equal(asked.kind, "Confirm");
    assert.match(asked.text, /: line 1 is a state line of the notation; in a symbolic program it is a comment\. /);
    assert.deepEqual(asked.choices, ["Save anyway", "Cancel"]);
    assert.deepEqual(s.input(I.Answer, 1, "").files, []);
    assert.equal(s.fileName(), "st.txt");
    s.perform(C("Save1"));
    s.input(I.Answer, 0, "st.ias");
    assert.deepEqual(s.input(I.Answer, 0, "").files.map((f) => f.name), ["st.ias"]);
    assert.equal(s.fileName(), "st.ias");
  });
});
