#pragma once

#include <emscripten/val.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "session/file_seam.h"
#include "session/session.h"

namespace karvel {

// The page has no file system: a file the session reads is one the page was given (an
// upload), and a file it writes comes back with the effects (a download).
class TPageFiles : public TFileSeam {
public:
  // The next read of the name takes these bytes, once.
  void Give(const std::string& name, const std::string& bytes);
  // A file the user picked or dropped, read only when the session reads it, and refused as
  // the window's files are when the editor cannot hold it. read() gives a Uint8Array, or the
  // browser's reason as a string.
  void Offer(const std::string& name, double size, emscripten::val read);
  TIoStatus Read(const std::string& name, std::string& bytes) override;
  // In pieces of JavaScript bytes, so that a long log never is one string of the heap.
  TIoStatus Write(const std::string& name, const TProduce& produce) override;
  // [{name, parts: [Uint8Array]}], since the last call.
  emscripten::val TakeWritten();
  // The refusals are in the user's language.
  void SetLanguage(TLanguage language) { language_ = language; }

private:
  struct TGiven {
    std::string Bytes;
    double Size = 0;
    emscripten::val Reader = emscripten::val::undefined();
  };
  std::map<std::string, TGiven> given_;
  emscripten::val written_ = emscripten::val::array();
  TLanguage language_ = TLanguage::English;
};

// The session as the page drives it: commands by their index in the command table, inputs by
// TInput's index, the effects as JavaScript values.
class TWebSession {
public:
  TWebSession() : session_(files_) {}
  // Works on the machine of the page's other calls.
  explicit TWebSession(TIAS& machine) : session_(machine, files_) {}

  TSession& Session() { return session_; }
  const TSession& Session() const { return session_; }

  emscripten::val Perform(int command) { return Effects(Run(command)); }
  emscripten::val Input(int input, double number, const std::string& text) {
    return Effects(Run(input, number, text));
  }
  TEffects Run(int command);
  // text: UTF-8; SetText and ReplaceText take it as the editor's text.
  TEffects Run(int input, double number, const std::string& text);
  // {list: [{kind, highlight, box, panel, number, text}], question: {kind, text, choices,
  // box} or null, files: [{name, bytes}]} with the kinds by name.
  emscripten::val Effects(const TEffects& effects);

  void GiveFile(const std::string& name, const std::string& bytes) { files_.Give(name, bytes); }
  void OfferFile(const std::string& name, double size, emscripten::val read) {
    files_.Offer(name, size, std::move(read));
  }
  bool Running() const { return session_.Running(); }
  bool Available(int command) const { return session_.Available(static_cast<TCommand>(command)); }
  bool ReadOnly() const { return session_.ReadOnly(); }
  emscripten::val Status() const { return emscripten::val(session_.Status()); }
  // The program text as the editor shows it: lines joined by LF.
  emscripten::val Text() const;
  emscripten::val FileName() const { return emscripten::val(session_.Text().FileName()); }
  bool Modified() const { return session_.Text().Modified(); }
  bool Symbolic() const { return session_.Text().Symbolic(); }
  // What the display shows: {ac, mq, label, code, command, steps, cells (texts in the
  // view), marks (a byte a cell, TMarkBit), changed (a byte a cell)}.
  emscripten::val Display() const;

private:
  TPageFiles files_;
  TSession session_;
};

}  // namespace karvel
