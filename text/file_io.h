#pragma once

#include <string>
#include <string_view>

namespace karvel {

// Outcome of a file operation: empty Error means success, else the system's message.
struct TIoStatus {
  std::string Error;
  bool Ok() const { return Error.empty(); }
};

// Save names: used as chosen when they contain ".txt" anywhere, else ".txt" is appended.
std::string ApplyTxtRule(std::string name);

TIoStatus ReadFileBytes(const std::string& path, std::string& bytes);
// As above, but a file of more than maxSize bytes is not read ("File too large").
TIoStatus ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxSize);
// Creates or truncates the file and writes the bytes; what was written stays on failure.
TIoStatus WriteFileBytes(const std::string& path, std::string_view bytes);

// Buffered output to a created or truncated file; the first failure sticks.
class TFileWriter {
public:
  explicit TFileWriter(const std::string& path);
  ~TFileWriter();
  TFileWriter(const TFileWriter&) = delete;
  TFileWriter& operator=(const TFileWriter&) = delete;

  void Write(std::string_view bytes);
  // False once open or a write has failed; later writes are dropped.
  bool Ok() const { return error_.empty(); }
  // Flushes and closes; reports the first failure of open, write or close.
  TIoStatus Close();

private:
  void Flush();
  void WriteAll(std::string_view bytes);

  std::string path_;
  int fd_ = -1;
  std::string buffer_;
  std::string error_;
};

}  // namespace karvel
