#!/usr/bin/env python3
"""Every text of the program has its three columns: English, Russian and Portuguese.

The texts are TText values, {"English", "Russian", "Portuguese"}, written where they are used,
so the sources are read: every brace of exactly three string columns is a text, except an
array of names declared with const char*. No column may be empty; Russian
and Portuguese differ from English except for the words of the allow list; and the
placeholders (%1, addresses such as $3FF, keys such as F4 or Ctrl+O) are the same in every
column.

    three_languages_test.py SOURCE_ROOT
"""
import re
import sys
from pathlib import Path

FOLDERS = ["text", "grading", "cli", "session", "ui", "app", "web/binding"]

# Words that are the same in a language as in English.
SAME = {
    "Log", "Interface", "Hardcore", "Total", "Hexadecimal", "Hexadecimal: ", "Decimal: ",
    " bytes", " s", "AC", "MQ", " - %1", "%1 %", "100 %", "125 %", "150 %", "175 %", "200 %",
    "Português",
    # The captions and filters of the dialogs, which the Russian window shows in English.
    "Warning", "Error", "Information", "Confirm", "Open", "Save", "Text File (*.txt)",
    "Case File (*.toml)", "OK",
    # The About box's lines, which the Russian window shows in English; "Manual" is Portuguese.
    "Made by the Karvel developers for IAS classes", "v.1.0  (Final Release)", "MIT License",
    "Manual: %1 > %2 (F1)",
}

PLACEHOLDERS = re.compile(r"%\d|\$[0-9A-F]{3,}|\b(?:Ctrl|Shift)\+[^\s)]+|\bF\d+\b|\bEsc\b")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def tokens(src):
    """String literals, braces and commas; anything else as one token."""
    i, n = 0, len(src)
    while i < n:
        c = src[i]
        if src.startswith("//", i):
            end = src.find("\n", i)
            i = n if end < 0 else end
            continue
        if src.startswith("/*", i):
            i = src.find("*/", i) + 2
            continue
        if c == '"' and i > 0 and src[i - 1] == "R":
            delimiter = src[i + 1:src.find("(", i)]
            end = src.find(")" + delimiter + '"', i) + len(delimiter) + 2
            yield ("other", i, src[i:end])
            i = end
            continue
        if c == '"':
            m = LITERAL.match(src, i)
            yield ("string", i, m.group(1))
            i = m.end()
            continue
        if c == "'":
            j = i + 1
            while src[j] != "'":
                j += 2 if src[j] == "\\" else 1
            yield ("other", i, src[i:j + 1])
            i = j + 1
            continue
        if c in "{},;":
            yield (c, i, c)
            i += 1
            continue
        if c.isspace():
            i += 1
            continue
        j = i
        while j < n and not src[j].isspace() and src[j] not in "{},;\"'":
            j += 1
        yield ("other", i, src[i:j])
        i = j


def unescape(text):
    return text.encode("utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")


def texts(src):
    """(line, [columns]) of every brace that holds string columns only."""
    toks = list(tokens(src))
    for k, (kind, at, _) in enumerate(toks):
        if kind != "{":
            continue
        columns, current, j = [], None, k + 1
        while j < len(toks) and toks[j][0] in ("string", ","):
            if toks[j][0] == "string":
                current = (current or "") + unescape(toks[j][2])
            else:
                columns.append(current)
                current = None
            j += 1
        if j == len(toks) or toks[j][0] != "}" or current is None:
            continue
        columns.append(current)
        # Names declared as const char* arrays are no texts.
        start = max(src.rfind(";", 0, at), src.rfind("}", 0, at), src.rfind("{", 0, at))
        if "const char*" in src[start:at]:
            continue
        yield src.count("\n", 0, at) + 1, columns


def main(root):
    faults, count = [], 0
    for folder in FOLDERS:
        for path in sorted((Path(root) / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            src = path.read_text(encoding="utf-8")
            for line, columns in texts(src):
                # A text without a column does not build (missing fields are errors).
                if len(columns) != 3:
                    continue
                where = f"{path.relative_to(root)}:{line}"
                count += 1
                english, *others = columns
                for name, text in zip(("Russian", "Portuguese"), others):
                    if not text.strip():
                        faults.append(f"{where}: no {name} for {english!r}")
                    elif text == english and english not in SAME:
                        faults.append(f"{where}: {name} is the English {english!r}")
                    if sorted(PLACEHOLDERS.findall(text)) != sorted(PLACEHOLDERS.findall(english)):
                        faults.append(f"{where}: {name} {text!r} has other placeholders than "
                                      f"{english!r}")
    if count < 300:
        faults.append(f"only {count} texts found: the sources have moved or the reader broke")
    for fault in faults:
        print("FAIL:", fault)
    print(f"{count} texts, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
