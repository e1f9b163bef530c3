#pragma once

class QPlainTextEdit;

namespace karvel {

class TIAS;
class TMainActions;

// Makes each command available by the machine: the text commands only while no step is
// recorded (the editor is read-only otherwise), undo, reload and the log commands only while
// one is, and stepping and executing only while the current cell is in memory and the
// history has room.
void UpdateCommands(const TMainActions& actions, QPlainTextEdit& editor, const TIAS& machine);

// During a run only Execute (then Stop) and the commands that leave the machine and the text
// alone stay available.
void DisableForRun(const TMainActions& actions, QPlainTextEdit& editor);

}  // namespace karvel
