// The editor's debugger view: the gutter with each line's place, breakpoints and error marks,
// the spans of the core's highlighter, and the line of the current instruction. Everything it
// shows comes from the core's live check (LiveLines); here it only becomes decorations.
import { type Extension, RangeSetBuilder, StateEffect, StateField, type Text } from "@codemirror/state";
import { Decoration, type DecorationSet, EditorView, gutter, GutterMarker } from "@codemirror/view";

import type { LiveLines } from "./protocol";

export const enum Fill {
  None = 0,
  Half = 1,
  Word = 2,
}

// What the decorations need beyond the text, kept by the page.
export interface LiveView {
  lines: LiveLines | null;
  starts: number[]; // index into lines.tokens of each line's spans
  breakpoints: Uint8Array | null; // one a half
  currentLine: number; // -1 for none
  errorText: (code: number) => string;
}

export const live: LiveView = { lines: null, starts: [], breakpoints: null, currentLine: -1, errorText: () => "" };

export function setLines(lines: LiveLines): void {
  live.lines = lines;
  live.starts = [];
  for (let at = 0, i = 0; i < lines.gutter.length; ++i) {
    live.starts.push(at);
    at += 1 + 3 * lines.tokens[at];
  }
}

export function placeOf(line: number): { fill: Fill; cell: number; half: number } | null {
  const l = live.lines;
  if (!l || line >= l.gutter.length) return null;
  return { fill: l.places[3 * line] as Fill, cell: l.places[3 * line + 1], half: l.places[3 * line + 2] };
}

// A faulty line's tooltip: a symbolic program's error, or the syntax check's code.
const errorTip = (line: number, code: number) => live.lines?.errors?.[line] || live.errorText(code);

// Any change of the view above: the page dispatches it so that marks and spans are redrawn.
export const refresh = StateEffect.define<null>();

const kTokenClasses = ["tk-mnemonic", "tk-address", "tk-data", "tk-state", "tk-comment", "tk-error"];
const tokenMarks = kTokenClasses.map((c) => Decoration.mark({ class: c }));
const currentLine = Decoration.line({ class: "cm-current-instr" });

function decorations(doc: Text): DecorationSet {
  const builder = new RangeSetBuilder<Decoration>();
  const l = live.lines;
  // Spans from an older text than the editor's wait for the live check of the new one.
  if (!l || l.gutter.length !== doc.lines) return builder.finish();
  for (let i = 0; i < doc.lines; ++i) {
    const line = doc.line(i + 1);
    const code = l.codes[i];
    if (i === live.currentLine) builder.add(line.from, line.from, currentLine);
    if (code > 0) {
      builder.add(line.from, line.from, Decoration.line({ class: "cm-error-line", attributes: { title: errorTip(i, code) } }));
    }
    let at = live.starts[i];
    const count = l.tokens[at++];
    for (let k = 0; k < count; ++k, at += 3) {
      // Offsets count Windows-1251 bytes, one a character of the line.
      const from = Math.min(line.from + l.tokens[at], line.to);
      const to = Math.min(from + l.tokens[at + 1], line.to);
      if (to > from) builder.add(from, to, tokenMarks[l.tokens[at + 2]]);
    }
  }
  return builder.finish();
}

const spans = StateField.define<DecorationSet>({
  create: (state) => decorations(state.doc),
  update(value, tr) {
    if (tr.effects.some((e) => e.is(refresh))) return decorations(tr.state.doc);
    return tr.docChanged ? value.map(tr.changes) : value;
  },
  provide: (field) => EditorView.decorations.from(field),
});

class PlaceMarker extends GutterMarker {
  constructor(readonly text: string, readonly breakpoint: boolean, readonly error: string) {
    super();
  }
  eq(other: PlaceMarker): boolean {
    return other.text === this.text && other.breakpoint === this.breakpoint && other.error === this.error;
  }
  toDOM(): Node {
    const e = document.createElement("span");
    e.className = "place" + (this.breakpoint ? " bp" : "") + (this.error ? " err" : "");
    e.textContent = this.text;
    if (this.error) e.title = this.error;
    return e;
  }
}

function markerOf(line: number): PlaceMarker | null {
  const l = live.lines;
  if (!l || line >= l.gutter.length) return null;
  const place = placeOf(line)!;
  const breakpoint = place.fill === Fill.Half && live.breakpoints !== null && live.breakpoints[place.cell * 2 + place.half] === 1;
  const code = l.codes[line];
  if (!l.gutter[line] && !breakpoint && code === 0) return null;
  return new PlaceMarker(l.gutter[line], breakpoint, code > 0 ? errorTip(line, code) : "");
}

// onGutterClick(line) for a click on the gutter beside a line (0-based).
export function liveEditor(onGutterClick: (line: number) => void): Extension {
  return [
    spans,
    gutter({
      class: "cm-placement",
      lineMarker: (view, block) => markerOf(view.state.doc.lineAt(block.from).number - 1),
      lineMarkerChange: (update) => update.docChanged || update.transactions.some((t) => t.effects.some((e) => e.is(refresh))),
      initialSpacer: () => new PlaceMarker("$000:L", false, ""),
      domEventHandlers: {
        mousedown(view, block) {
          onGutterClick(view.state.doc.lineAt(block.from).number - 1);
          return true;
        },
      },
    }),
  ];
}
