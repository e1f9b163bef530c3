#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/io_status.h"
#include "text/save_file.h"

namespace karvel {

// Save names: used as chosen when they contain ".txt" anywhere, else ".txt" is appended.
std::string ApplyTxtRule(std::string name);

TIoStatus ReadFileBytes(const std::string& path, std::string& bytes);
// As above, but a file of more than maxSize bytes is not read ("File too large").
TIoStatus ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxSize);
// Creates or replaces the file with the bytes, whole or not at all (TSaveFile).
TIoStatus WriteFileBytes(const std::string& path, std::string_view bytes);

// Buffered output that replaces the file whole on Close (TSaveFile); the first failure sticks.
class TFileWriter {
public:
  explicit TFileWriter(const std::string& path);
  ~TFileWriter();
  TFileWriter(const TFileWriter&) = delete;
  TFileWriter& operator=(const TFileWriter&) = delete;

  void Write(std::string_view bytes);
  // False once open or a write has failed; later writes are dropped.
  bool Ok() const { return error_.empty(); }
  // Flushes and puts the file in place; reports the first failure of open, write or close,
  // after which the previous file is as it was. A writer destroyed unclosed changes nothing.
  TIoStatus Close();

private:
  void Flush();
  void WriteAll(std::string_view bytes);

  std::string path_;
  TSaveFile file_;
  std::string buffer_;
  std::string error_;
};

}  // namespace karvel
