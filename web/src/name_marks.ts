// A symbolic program's names in the editor: the definition and the uses of the name under the
// cursor stand out, and F12 or Ctrl+click goes to its definition. Which spans and which line
// are the core's (NameSpans, DefinitionLine of the live check's lines); here they only become
// decorations and a move of the cursor.
import { type Extension, StateEffect, StateField } from "@codemirror/state";
import { Decoration, type DecorationSet, EditorView, keymap, ViewPlugin, type ViewUpdate } from "@codemirror/view";

import { live, refresh } from "./live_editor";

export interface NameQueries {
  // Four numbers a span: line, start, length, 1 for the definition.
  spans(line: number, column: number): Promise<Int32Array>;
  // -1 where no name the program defines stands.
  definition(line: number, column: number): Promise<number>;
  // The live check of the editor's text as it is now.
  checked(): Promise<void>;
  goToLine(line: number): void;
}

const setMarks = StateEffect.define<DecorationSet>();

const marks = StateField.define<DecorationSet>({
  create: () => Decoration.none,
  update(value, tr) {
    for (const effect of tr.effects) if (effect.is(setMarks)) return effect.value;
    return tr.docChanged ? value.map(tr.changes) : value;
  },
  provide: (field) => EditorView.decorations.from(field),
});

const useMark = Decoration.mark({ class: "cm-name-use" });
const definitionMark = Decoration.mark({ class: "cm-name-use cm-name-def" });

// Marking a name's uses translates the whole text: a long one waits until the cursor rests.
const kAtOnceLines = 5000;
const kRestMs = 150;

const symbolic = () => (live.lines?.errors ?? null) !== null;

// The line (from 0) and column of a position, as the live check counts them: its
// Windows-1251 lines have a byte for each of the editor's characters.
function placeOf(view: EditorView, pos: number): [number, number] {
  const line = view.state.doc.lineAt(pos);
  return [line.number - 1, pos - line.from];
}

async function goToDefinition(view: EditorView, pos: number, queries: NameQueries): Promise<void> {
  await queries.checked();
  const doc = view.state.doc;
  const line = await queries.definition(...placeOf(view, pos));
  // A reply about a text that has changed since goes nowhere.
  if (line >= 0 && view.state.doc === doc) queries.goToLine(line);
}

function markPlugin(queries: NameQueries) {
  return ViewPlugin.fromClass(
    class {
      asked = 0;
      timer = 0;
      seen: unknown = null; // the live check's lines last asked about
      constructor(readonly view: EditorView) {}
      update(update: ViewUpdate): void {
        // An edit is asked about once its live check is in, which redraws; the redraws of a
        // step, with the same lines, change no name.
        const checked = live.lines !== this.seen && update.transactions.some((t) => t.effects.some((e) => e.is(refresh)));
        if (!update.selectionSet && !checked) return;
        this.seen = live.lines;
        clearTimeout(this.timer);
        // Not within the update: asking may dispatch.
        if (update.state.doc.lines <= kAtOnceLines) {
          queueMicrotask(() => void this.ask());
          return;
        }
        // The marks of the place left go at once.
        const version = ++this.asked;
        queueMicrotask(() => this.show(version, Decoration.none));
        this.timer = window.setTimeout(() => void this.ask(), kRestMs);
      }
      async ask(): Promise<void> {
        const version = ++this.asked;
        if (!symbolic()) {
          this.show(version, Decoration.none);
          return;
        }
        await queries.checked();
        const state = this.view.state;
        const found = await queries.spans(...placeOf(this.view, state.selection.main.head));
        if (version !== this.asked || this.view.state.doc !== state.doc) return;
        const ranges = [];
        for (let k = 0; k + 3 < found.length; k += 4) {
          if (found[k] >= state.doc.lines) continue;
          const line = state.doc.line(found[k] + 1);
          const from = Math.min(line.from + found[k + 1], line.to);
          const to = Math.min(from + found[k + 2], line.to);
          if (to > from) ranges.push((found[k + 3] === 1 ? definitionMark : useMark).range(from, to));
        }
        this.show(version, Decoration.set(ranges, true));
      }
      show(version: number, value: DecorationSet): void {
        if (version !== this.asked) return;
        const shown = this.view.state.field(marks);
        if (shown.size === 0 && value.size === 0) return;
        this.view.dispatch({ effects: setMarks.of(value) });
      }
      destroy(): void {
        clearTimeout(this.timer);
      }
    },
  );
}

export function nameMarks(queries: NameQueries): Extension {
  return [
    marks,
    markPlugin(queries),
    keymap.of([{
      key: "F12",
      run: (view) => {
        if (!symbolic()) return false;
        void goToDefinition(view, view.state.selection.main.head, queries);
        return true;
      },
    }]),
    EditorView.domEventHandlers({
      // After the click has put the cursor there, as the window goes on the button's release.
      click(event, view) {
        if (!(event.ctrlKey || event.metaKey) || !symbolic()) return false;
        const pos = view.posAtCoords({ x: event.clientX, y: event.clientY });
        if (pos !== null) void goToDefinition(view, pos, queries);
        return false;
      },
    }),
  ];
}
