// The colour table: what each scheme gives the editor, the grids and the current-cell label.

export type Scheme = "Classic" | "Simple" | "Hardcore";

interface Colours {
  editorBackground: string;
  editorText: string;
  gridCells: string;
  gridFixed: string;
  gridText: string;
  labelText: string;
}

export const schemes: Record<Scheme, Colours> = {
  Classic: {
    editorBackground: "#000080",
    editorText: "#FFFF00",
    gridCells: "#000080",
    gridFixed: "#0000AA",
    gridText: "#FFFF00",
    labelText: "#000080",
  },
  Simple: {
    editorBackground: "#FFFFFF",
    editorText: "#000000",
    gridCells: "#FFFFFF",
    gridFixed: "#C0C0C0",
    gridText: "#000000",
    labelText: "#000000",
  },
  Hardcore: {
    editorBackground: "#000000",
    editorText: "#00FF00",
    gridCells: "#000000",
    gridFixed: "#004400",
    gridText: "#00FF00",
    labelText: "#004400",
  },
};

export function applyScheme(root: HTMLElement, scheme: Scheme): void {
  const c = schemes[scheme];
  root.style.setProperty("--editor-background", c.editorBackground);
  root.style.setProperty("--editor-text", c.editorText);
  root.style.setProperty("--grid-cells", c.gridCells);
  root.style.setProperty("--grid-fixed", c.gridFixed);
  root.style.setProperty("--grid-text", c.gridText);
  root.style.setProperty("--label-text", c.labelText);
}
