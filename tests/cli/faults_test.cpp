// Programs that cannot be read and dumps or logs that cannot be written, made the ways a CI
// job running as root can make them (links, FIFOs, a file size limit, /dev/full) and, run as
// user nobody, by permissions. Each ends with the system's reason and its exit code, no output
// that failed is reported as done, and a file it was to replace stays as it was.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "batch.h"
#include "cli/runner.h"
#include "support/temp_dir.h"

namespace karvel {
namespace {

using testing::Batch;
using testing::Data;
using testing::Slurp;
using testing::TArgs;
using testing::TResult;
using testing::TTempDir;

constexpr int kSetupRefused = 125;

// Runs the batch in a child process after setup() has narrowed what the child may do, so the
// narrowing ends with it; the result comes back through a pipe. Empty when setup() is refused.
std::optional<TResult> BatchInChild(const TArgs& args, const std::function<bool()>& setup) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    if (!setup()) ::_exit(kSetupRefused);
    const TResult r = Batch(args);
    const std::string message =
        std::to_string(r.code) + " " + std::to_string(r.out.size()) + " " + r.out + r.err;
    for (std::string_view rest = message; !rest.empty();) {
      const ssize_t put = ::write(fds[1], rest.data(), rest.size());
      if (put <= 0) ::_exit(1);
      rest.remove_prefix(static_cast<std::size_t>(put));
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string message;
  char chunk[4096];
  for (ssize_t got; (got = ::read(fds[0], chunk, sizeof chunk)) > 0;) message.append(chunk, got);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kSetupRefused) return std::nullopt;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;

  TResult r;
  std::size_t outSize = 0;
  std::istringstream fields(message);
  fields >> r.code >> outSize;
  fields.get();
  r.out.resize(outSize);
  fields.read(r.out.data(), static_cast<std::streamsize>(outSize));
  r.err.assign(std::istreambuf_iterator<char>(fields), {});
  return r;
}

// As root, becomes user nobody, whom permissions bind; any other user is bound by them already.
std::function<bool()> Unprivileged() {
  const passwd* nobody = ::getpwnam("nobody");
  const uid_t uid = nobody ? nobody->pw_uid : 0;
  const gid_t gid = nobody ? nobody->pw_gid : 0;
  return [uid, gid] {
    if (::geteuid() != 0) return true;
    return uid != 0 && ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
  };
}

// Files may grow to limit bytes; writing beyond fails with EFBIG, like a disk that fills up.
std::function<bool()> FileSizeLimit(rlim_t limit) {
  return [limit] {
    const rlimit fsize{limit, limit};
    return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &fsize) == 0;
  };
}

void Put(const std::string& path, const std::string& text, mode_t mode) {
  std::ofstream(path, std::ios::binary) << text;
  ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

TEST(RunnerFaults, ProgramThatCannotBeReadWritesNothing) {
  const TTempDir dir;
  ASSERT_EQ(::symlink("loop", dir.File("loop").c_str()), 0);
  Put(dir.File("plain.txt"), "HALT\r\n", 0644);
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
  const struct {
    std::string program;
    std::string error;
  } cases[] = {
      {dir.File("loop"),
       "Cannot open file \"" + dir.File("loop") + "\": Too many levels of symbolic links"},
      {dir.File("plain.txt/p.txt"),
       "Cannot open file \"" + dir.File("plain.txt/p.txt") + "\": Not a directory"},
      {dir.File("fifo"),
       "Cannot read file \"" + dir.File("fifo") + "\": Resource temporarily unavailable"},
  };
  for (const auto& c : cases) {
    const TResult r = Batch({c.program, "--dump", dir.File("d.txt"), "--log", dir.File("l.txt")});
    EXPECT_EQ(r.code, kExitNoInput) << c.program;
    EXPECT_EQ(r.err, "karvel-run: " + c.error + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(dir.File("d.txt")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("l.txt")));
  }
}

// One output failing does not keep the other from being written whole.
TEST(RunnerFaults, EachOutputFailsAloneAndTheOtherIsWritten) {
  const TTempDir dir;
  const std::string missing = dir.File("none/x.txt");
  const std::string written = dir.File("written.txt");
  const struct {
    const char* failing;
    const char* other;
    std::string path;
    std::string error;
    const char* golden;
  } cases[] = {
      {"--dump", "--log", missing,
       "Cannot create file \"" + missing + "\": No such file or directory", "example_log.txt"},
      {"--dump", "--log", "/dev/full", "Cannot write file \"/dev/full\": No space left on device",
       "example_log.txt"},
      {"--log", "--dump", missing,
       "Cannot create file \"" + missing + "\": No such file or directory", "example_dump.txt"},
      {"--log", "--dump", "/dev/full", "Cannot write file \"/dev/full\": No space left on device",
       "example_dump.txt"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(written);
    const TResult r = Batch({Data("example.txt"), c.failing, c.path, c.other, written});
    EXPECT_EQ(r.code, kExitCannotCreate) << c.failing << " " << c.path;
    EXPECT_EQ(r.err, "karvel-run: " + c.error + "\n");
    EXPECT_EQ(r.out, "Program was successfully executed\n");
    EXPECT_EQ(Slurp(written), Slurp(Data(c.golden)));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"written.txt"});
  }
}

// A dump or log that the disk cannot hold leaves the previous file, or none, and no temporary.
TEST(RunnerFaults, FullDiskKeepsThePreviousFiles) {
  const TTempDir dir;
  const TArgs args{"--steps", "200", Data("loop.txt")};
  TArgs whole = args, limited = args;
  whole.insert(whole.end(), {"--dump", dir.File("d.txt"), "--log", dir.File("l.txt")});
  limited.insert(limited.end(), {"--dump", dir.File("d4k.txt"), "--log", dir.File("l4k.txt")});
  ASSERT_EQ(Batch(whole).code, kExitOk);
  ASSERT_GT(Slurp(dir.File("l.txt")).size(), 4096u);
  Put(dir.File("d4k.txt"), "old dump", 0640);

  const std::optional<TResult> r = BatchInChild(limited, FileSizeLimit(4096));
  if (!r) GTEST_SKIP() << "no file size limit can be set here";
  EXPECT_EQ(r->code, kExitCannotCreate);
  EXPECT_EQ(r->out, "");
  EXPECT_EQ(r->err, "karvel-run: Cannot write file \"" + dir.File("d4k.txt") +
                        "\": File too large\n" + "karvel-run: Cannot write file \"" +
                        dir.File("l4k.txt") + "\": File too large\n");
  EXPECT_EQ(Slurp(dir.File("d4k.txt")), "old dump");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"d.txt", "d4k.txt", "l.txt"}));
}

// The executable itself turns the shell's file size limit into exit 73 instead of dying of it.
TEST(RunnerFaults, ShellFileSizeLimit) {
  const TTempDir dir;
  Put(dir.File("d.txt"), "old dump", 0644);
  const std::string command = "ulimit -f 4 && " + std::string(KARVEL_RUN_EXE) + " --dump " +
                              dir.File("d.txt") + " '" + Data("example.txt") + "' >" +
                              dir.File("out") + " 2>" + dir.File("err");
  const int raw = std::system(("sh -c \"" + command + "\"").c_str());
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == kExitCannotCreate) << raw;
  EXPECT_EQ(Slurp(dir.File("err")),
            "karvel-run: Cannot write file \"" + dir.File("d.txt") + "\": File too large\n");
  EXPECT_EQ(Slurp(dir.File("d.txt")), "old dump");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"d.txt", "err", "out"}));
}

// Folders and files without write permission, and a file without read permission.
TEST(RunnerFaults, PermissionsRefuseAsTheSystemSays) {
  const TTempDir dir;
  ASSERT_EQ(::chmod(dir.File("").c_str(), 0777), 0);
  ASSERT_EQ(::mkdir(dir.File("ro").c_str(), 0755), 0);
  Put(dir.File("ro/open.txt"), "old", 0666);
  ASSERT_EQ(::chmod(dir.File("ro").c_str(), 0555), 0);
  Put(dir.File("p.txt"), Slurp(Data("example.txt")), 0444);
  Put(dir.File("secret.txt"), "HALT\r\n", 0);
  Put(dir.File("locked.txt"), "old", 0444);
  const std::string denied = "\": Permission denied\n";

  const std::optional<TResult> unread =
      BatchInChild({dir.File("secret.txt"), "--dump", dir.File("d.txt")}, Unprivileged());
  if (!unread) GTEST_SKIP() << "cannot run as another user here";
  EXPECT_EQ(unread->code, kExitNoInput);
  EXPECT_EQ(unread->err, "karvel-run: Cannot open file \"" + dir.File("secret.txt") + denied);
  EXPECT_EQ(unread->out, "");
  EXPECT_FALSE(std::filesystem::exists(dir.File("d.txt")));

  const std::optional<TResult> unwritten = BatchInChild(
      {dir.File("p.txt"), "--dump", dir.File("ro/d.txt"), "--log", dir.File("locked.txt")},
      Unprivileged());
  ASSERT_TRUE(unwritten);
  EXPECT_EQ(unwritten->code, kExitCannotCreate);
  EXPECT_EQ(unwritten->out, "Program was successfully executed\n");
  EXPECT_EQ(unwritten->err, "karvel-run: Cannot create file \"" + dir.File("ro/d.txt") + denied +
                                "karvel-run: Cannot create file \"" + dir.File("locked.txt") +
                                denied);
  EXPECT_EQ(dir.Names("ro"), std::vector<std::string>{"open.txt"});
  EXPECT_EQ(Slurp(dir.File("locked.txt")), "old");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"locked.txt", "p.txt", "ro", "secret.txt"}));

  // No temporary can be made beside a writable file in a locked folder, and a temporary could
  // not keep another user as owner: both are written in place.
  Put(dir.File("shared.txt"), "old", 0666);
  const std::optional<TResult> inPlace = BatchInChild(
      {dir.File("p.txt"), "--log", dir.File("ro/open.txt"), "--dump", dir.File("shared.txt")},
      Unprivileged());
  ASSERT_TRUE(inPlace);
  EXPECT_EQ(inPlace->code, kExitOk) << inPlace->err;
  EXPECT_EQ(Slurp(dir.File("ro/open.txt")), Slurp(Data("example_log.txt")));
  EXPECT_EQ(dir.Names("ro"), std::vector<std::string>{"open.txt"});
  EXPECT_EQ(Slurp(dir.File("shared.txt")), Slurp(Data("example_dump.txt")));
  struct stat shared {};
  ASSERT_EQ(::stat(dir.File("shared.txt").c_str(), &shared), 0);
  EXPECT_EQ(shared.st_uid, ::geteuid());
  EXPECT_EQ(dir.Names(),
            (std::vector<std::string>{"locked.txt", "p.txt", "ro", "secret.txt", "shared.txt"}));
}

// The real executable, whose standard output is buffered: a report lost on a full device turns
// success into exit 74.
TEST(RunnerFaults, StandardOutputOnAFullDevice) {
  const TTempDir dir;
  for (const std::string& args :
       {"--normalize '" + Data("messy.txt") + "'", "'" + Data("example.txt") + "'"}) {
    const std::string command =
        std::string(KARVEL_RUN_EXE) + " " + args + " >/dev/full 2>" + dir.File("err");
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == kExitIoError) << args << ": " << raw;
    EXPECT_EQ(Slurp(dir.File("err")), "karvel-run: cannot write standard output\n");
  }
}

}  // namespace
}  // namespace karvel
