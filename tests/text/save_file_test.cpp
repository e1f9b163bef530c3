// Saves replace a file whole or not at all: what a fault leaves, what a save keeps of the old
// file, and the targets that are written directly.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <thread>

#include "support/temp_dir.h"
#include "text/file_io.h"

namespace karvel {
namespace {

using testing::Slurp;
using testing::TTempDir;
using TNames = std::vector<std::string>;

// Runs body in a child process, so that a limit it sets ends with it; true when body said so.
bool InChild(const std::function<bool()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body() ? 0 : 1);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Files may grow to 4096 bytes; writing beyond fails with EFBIG, like a disk that fills up.
bool LimitFileSize() {
  const rlimit fsize{4096, 4096};
  return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &fsize) == 0;
}

mode_t Mode(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(AtomicSave, FaultsKeepThePreviousFileAndLeaveNoTemporary) {
  const std::string big(10000, 'x');
  const std::string tooLarge = "\": File too large";
  const struct {
    const char* fault;
    std::function<bool(const std::string&)> save;  // true when it failed as it should
  } cases[] = {
      {"file size limit",
       [&](const std::string& path) {
         return InChild([&] {
           return LimitFileSize() &&
                  WriteFileBytes(path, big).Error == "Cannot write file \"" + path + tooLarge;
         });
       }},
      {"file size limit while streaming",
       [&](const std::string& path) {
         return InChild([&] {
           if (!LimitFileSize()) return false;
           TFileWriter writer(path);
           for (int k = 0; k < 1000; ++k) writer.Write("0123456789");
           return writer.Close().Error == "Cannot write file \"" + path + tooLarge;
         });
       }},
      {"writer dropped before closing",
       [&](const std::string& path) {
         TFileWriter writer(path);
         writer.Write(big);
         return writer.Ok();
       }},
  };
  for (const auto& c : cases) {
    for (const bool existed : {true, false}) {
      const TTempDir dir;
      const std::string path = dir.File("f.txt");
      if (existed) {
        ASSERT_TRUE(WriteFileBytes(path, "old").Ok());
      }
      EXPECT_TRUE(c.save(path)) << c.fault;
      EXPECT_EQ(dir.Names(), existed ? TNames{"f.txt"} : TNames{}) << c.fault;
      EXPECT_EQ(existed ? Slurp(path) : "old", "old") << c.fault;
    }
  }
}

TEST(AtomicSave, KeepsTheModeAndOwnerAndGivesANewFileTheUmask) {
  const TTempDir dir;
  const mode_t umask = ::umask(027);
  const bool created = WriteFileBytes(dir.File("new.txt"), "x").Ok();
  ::umask(umask);
  ASSERT_TRUE(created);
  EXPECT_EQ(Mode(dir.File("new.txt")), 0640u);

  for (const mode_t mode : {0604u, 0755u, 0600u}) {
    ASSERT_EQ(::chmod(dir.File("new.txt").c_str(), mode), 0);
    ASSERT_TRUE(WriteFileBytes(dir.File("new.txt"), "y").Ok());
    EXPECT_EQ(Mode(dir.File("new.txt")), mode);
  }
  EXPECT_EQ(dir.Names(), TNames{"new.txt"});

  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() != 0 || !nobody) GTEST_SKIP() << "only root can give a file away";
  ASSERT_EQ(::chown(dir.File("new.txt").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  ASSERT_TRUE(WriteFileBytes(dir.File("new.txt"), "z").Ok());
  struct stat info {};
  ASSERT_EQ(::stat(dir.File("new.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, nobody->pw_uid);
  EXPECT_EQ(info.st_gid, nobody->pw_gid);
}

// The link stays a link and the file it names gets the text, as an editor saving through a
// link does; a dangling link gets its file made.
TEST(AtomicSave, SymbolicLinkStaysAndTheFileItNamesIsReplaced) {
  const TTempDir dir;
  ASSERT_EQ(::mkdir(dir.File("real").c_str(), 0755), 0);
  ASSERT_TRUE(WriteFileBytes(dir.File("real/f.txt"), "old").Ok());
  const struct {
    const char* link;
    std::string target;
    const char* file;
  } cases[] = {
      {"relative", "real/f.txt", "real/f.txt"},
      {"absolute", dir.File("real/f.txt"), "real/f.txt"},
      {"chain", "relative", "real/f.txt"},
      {"dangling", "real/new.txt", "real/new.txt"},
  };
  for (const auto& c : cases) ASSERT_EQ(::symlink(c.target.c_str(), dir.File(c.link).c_str()), 0);
  for (const auto& c : cases) {
    const std::string text = std::string("saved through ") + c.link;
    ASSERT_TRUE(WriteFileBytes(dir.File(c.link), text).Ok()) << c.link;
    EXPECT_EQ(Slurp(dir.File(c.file)), text);
    char target[4096] = {};
    EXPECT_EQ(::readlink(dir.File(c.link).c_str(), target, sizeof target - 1),
              static_cast<ssize_t>(c.target.size()));
    EXPECT_EQ(target, c.target);
  }
  EXPECT_EQ(dir.Names("real"), (TNames{"f.txt", "new.txt"}));

  ASSERT_EQ(::symlink("loop", dir.File("loop").c_str()), 0);
  EXPECT_EQ(WriteFileBytes(dir.File("loop"), "x").Error,
            "Cannot create file \"" + dir.File("loop") + "\": Too many levels of symbolic links");
}

// The shell's >(cat) and /dev/stdout are pipes: no temporary can stand in for them.
TEST(AtomicSave, PipesAndDevicesAreWrittenDirectly) {
  const TTempDir dir;
  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string sent(200000, 'p');
  std::string received;
  std::thread reader([&] {
    const int fd = ::open(fifo.c_str(), O_RDONLY);
    char chunk[4096];
    for (ssize_t got; fd >= 0 && (got = ::read(fd, chunk, sizeof chunk)) > 0;)
      received.append(chunk, static_cast<std::size_t>(got));
    if (fd >= 0) ::close(fd);
  });
  const TIoStatus status = WriteFileBytes(fifo, sent);
  reader.join();
  EXPECT_TRUE(status.Ok()) << status.Error;
  EXPECT_EQ(received, sent);
  EXPECT_EQ(dir.Names(), TNames{"fifo"});
  EXPECT_TRUE(WriteFileBytes("/dev/null", sent).Ok());
}

// /dev/stdout leads this way to the file a shell redirected into: replacing that file would
// leave the descriptor writing into a lost one.
TEST(AtomicSave, DescriptorLinksWriteIntoTheFileTheDescriptorHolds) {
  const TTempDir dir;
  const std::string path = dir.File("redirected.txt");
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  struct stat before {};
  ASSERT_EQ(::fstat(fd, &before), 0);
  for (const std::string& link :
       {"/dev/fd/" + std::to_string(fd), "/proc/self/fd/" + std::to_string(fd)}) {
    ASSERT_TRUE(WriteFileBytes(link, "through " + link).Ok()) << link;
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << link;
    EXPECT_EQ(Slurp(path), "through " + link);
  }
  ::close(fd);
  EXPECT_EQ(dir.Names(), TNames{"redirected.txt"});
}

// The temporary's name must fit where the target's longest name does.
TEST(AtomicSave, LongestFileName) {
  const TTempDir dir;
  const std::string name(255, 'n');
  ASSERT_TRUE(WriteFileBytes(dir.File(name), "old").Ok());
  ASSERT_TRUE(WriteFileBytes(dir.File(name), "new").Ok());
  EXPECT_EQ(Slurp(dir.File(name)), "new");
  EXPECT_EQ(dir.Names(), TNames{name});
}

}  // namespace
}  // namespace karvel
