#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

#include "support/temp_dir.h"
#include "text/file_io.h"

namespace karvel {
namespace {

using testing::TTempDir;

// More than a pipe holds, so that the reader has to wait for the writer between reads.
TEST(ReadFileBytes, FifoIsReadToTheEndOfItsWriter) {
  const TTempDir dir;
  const std::string path = dir.File("fifo");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  std::string sent;
  for (int k = 0; sent.size() < 300000; ++k)
    sent += "LOAD M($" + std::to_string(k % 1000) + ")\r\n";
  std::thread writer([&] {
    const int fd = ::open(path.c_str(), O_WRONLY);  // waits for the reader
    std::string_view rest = sent;
    while (fd >= 0 && !rest.empty()) {
      const ssize_t put = ::write(fd, rest.data(), rest.size());
      if (put <= 0) break;
      rest.remove_prefix(static_cast<std::size_t>(put));
    }
    if (fd >= 0) ::close(fd);
  });
  std::string text;
  const TIoStatus status = ReadFileBytes(path, text);
  writer.join();
  EXPECT_TRUE(status.Ok()) << status.Error;
  EXPECT_EQ(text, sent);
}

// A script's pipe may be slow to start writing; only a pipe nobody opens ends early.
TEST(ReadFileBytes, SlowWriterIsWaitedFor) {
  const TTempDir dir;
  const std::string path = dir.File("fifo");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  std::thread writer([&] {
    const int fd = ::open(path.c_str(), O_WRONLY);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    if (fd >= 0 && ::write(fd, "HALT\n", 5) == 5) ::close(fd);
  });
  std::string text;
  const TIoStatus status = ReadFileBytes(path, text);
  writer.join();
  EXPECT_TRUE(status.Ok()) << status.Error;
  EXPECT_EQ(text, "HALT\n");
}

// Opening it used to wait for a writer for ever, and the window with it.
TEST(ReadFileBytes, FifoThatNobodyWritesToEndsWithTheReason) {
  const TTempDir dir;
  const std::string path = dir.File("fifo");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  std::string text = "kept";
  auto reading = std::async(std::launch::async, [&] { return ReadFileBytes(path, text); });
  if (reading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));  // lets the stuck read end
    FAIL() << "reading a FIFO without a writer does not end";
  }
  EXPECT_EQ(reading.get().Error,
            "Cannot read file \"" + path + "\": Resource temporarily unavailable");
  EXPECT_EQ(text, "kept");
}

}  // namespace
}  // namespace karvel
