#include "text/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace karvel {
namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 16;
// Far above the longest text the system writes (the log of a full history, about 1.3 GB),
// so that reading a device such as /dev/zero ends instead of filling the memory.
constexpr std::size_t kMaxReadSize = std::size_t{1} << 31;
// How long a FIFO may go without any program opening it for writing. A writer that is there
// may take as long as it likes; waiting for one that nobody starts would never end.
constexpr int kPipeWaitMs = 1000;
constexpr int kPipePollMs = 20;

std::string Failure(const char* what, const std::string& path, int error) {
  return std::string("Cannot ") + what + " file \"" + path + "\": " + std::strerror(error);
}

// Closes on every path out, so a failed read leaks no descriptor.
class TFd {
public:
  explicit TFd(int fd) : fd_(fd) {}
  ~TFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return fd_; }

private:
  int fd_;
};

}  // namespace

TIoStatus IoFailure(const char* what, const std::string& path, int error) {
  return {Failure(what, path, error)};
}

std::string ApplyTxtRule(std::string name) {
  if (name.find(".txt") == std::string::npos) name += ".txt";
  return name;
}

TIoStatus ReadFileBytes(const std::string& path, std::string& bytes) {
  return ReadFileBytes(path, bytes, kMaxReadSize);
}

TIoStatus ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxSize) {
  // Opening a FIFO without O_NONBLOCK waits for a writer; the flag goes once it is open.
  const TFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.Get() < 0) return {Failure("open", path, errno)};
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) return {Failure("read", path, errno)};
  // Reading a directory would otherwise give an empty text or a late EISDIR.
  if (S_ISDIR(info.st_mode)) return {Failure("read", path, EISDIR)};
  if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > maxSize) {
    return {Failure("read", path, EFBIG)};
  }
  std::string text;
  if (S_ISREG(info.st_mode) && info.st_size > 0)
    text.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[kBufferSize];
  if (S_ISFIFO(info.st_mode)) {
    // Without blocking, an empty pipe says EAGAIN while a writer has it open and reports its
    // end while none has.
    for (int waited = 0;; waited += kPipePollMs) {
      const ssize_t got = ::read(fd.Get(), chunk, sizeof chunk);
      if (got > 0) {
        text.append(chunk, static_cast<std::size_t>(got));
        break;
      }
      if (got < 0 && errno == EAGAIN) break;
      if (got < 0 && errno != EINTR) return {Failure("read", path, errno)};
      if (got == 0 && waited >= kPipeWaitMs) return {Failure("read", path, EAGAIN)};
      if (got == 0) ::usleep(kPipePollMs * 1000);
    }
  }
  // Regular files read the same either way; many of them are read by parallel graders.
  if (!S_ISREG(info.st_mode)) {
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
      return {Failure("read", path, errno)};
    }
  }

  for (;;) {
    const ssize_t got = ::read(fd.Get(), chunk, sizeof chunk);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return {Failure("read", path, errno)};
    }
    if (text.size() + static_cast<std::size_t>(got) > maxSize) {
      return {Failure("read", path, EFBIG)};
    }
    text.append(chunk, static_cast<std::size_t>(got));
  }
  bytes = std::move(text);
  return {};
}

TIoStatus WriteFileBytes(const std::string& path, std::string_view bytes) {
  TFileWriter writer(path);
  writer.Write(bytes);
  return writer.Close();
}

TFileWriter::TFileWriter(const std::string& path) : path_(path) {
  error_ = file_.Open(path).Error;
  buffer_.reserve(kBufferSize);
}

// The save file, unless committed, leaves the previous file as it was.
TFileWriter::~TFileWriter() = default;

void TFileWriter::Write(std::string_view bytes) {
  if (!error_.empty()) return;
  if (buffer_.size() + bytes.size() > kBufferSize) {
    Flush();
    // Large pieces go straight out rather than through the buffer.
    if (bytes.size() >= kBufferSize) {
      WriteAll(bytes);
      return;
    }
  }
  buffer_ += bytes;
}

void TFileWriter::Flush() {
  WriteAll(buffer_);
  buffer_.clear();
}

void TFileWriter::WriteAll(std::string_view bytes) {
  while (error_.empty() && !bytes.empty()) {
    const ssize_t put = ::write(file_.Fd(), bytes.data(), bytes.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      error_ = Failure("write", path_, errno);
    } else {
      bytes.remove_prefix(static_cast<std::size_t>(put));
    }
  }
}

TIoStatus TFileWriter::Close() {
  if (file_.Fd() >= 0) {
    Flush();
    if (error_.empty()) {
      error_ = file_.Commit().Error;
    } else {
      file_.Discard();
    }
  }
  return {error_};
}

}  // namespace karvel
