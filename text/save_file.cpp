#include "text/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>
#include <string_view>

namespace karvel {
namespace {

// As the system's own path resolution gives up.
constexpr int kMaxLinkHops = 40;
// Room for the dot and the suffix within the usual 255-byte limit of a file name.
constexpr std::size_t kMaxTemporaryStem = 200;
constexpr int kTemporaryAttempts = 100;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// /dev/stdout and /dev/fd/N lead through /proc to whatever the descriptor holds, often the
// file a shell redirected to; replacing that file would leave the descriptor on a lost one.
bool InSystemFolder(const std::string& path) {
  const std::string folder = FolderOf(path);
  char real[PATH_MAX];
  if (!::realpath(folder.empty() ? "." : folder.c_str(), real)) return false;
  const std::string_view name = real;
  for (const std::string_view system : {"/dev", "/proc"}) {
    if (name == system || (name.starts_with(system) && name[system.size()] == '/')) return true;
  }
  return false;
}

// The file a chain of symbolic links ends in, existing or not; errno on a loop or a failure.
// Direct is set when a link of the chain lies in a system folder.
int FollowLinks(std::string& path, bool& direct) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(info.st_mode)) return 0;
    if (InSystemFolder(path)) {
      direct = true;
      return 0;
    }
    char target[PATH_MAX];
    const ssize_t got = ::readlink(path.c_str(), target, sizeof target);
    if (got < 0) return errno;
    if (static_cast<std::size_t>(got) == sizeof target) return ENAMETOOLONG;
    const std::string_view text(target, static_cast<std::size_t>(got));
    path = text.starts_with('/') ? std::string(text) : FolderOf(path) + std::string(text);
  }
  return ELOOP;
}

std::string TemporaryName(const std::string& final) {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> digit(0, sizeof kDigits - 2);
  const std::string folder = FolderOf(final);
  std::string name = folder + "." + final.substr(folder.size()).substr(0, kMaxTemporaryStem) + ".";
  for (int k = 0; k < 6; ++k) name += kDigits[digit(random)];
  return name;
}
}  // namespace

TSaveFile::~TSaveFile() {
  Discard();
}

TIoStatus TSaveFile::Open(const std::string& path) {
  Discard();
  path_ = path;
  final_ = path;
  struct stat info {};
  const bool exists = ::stat(path.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) return IoFailure("create", path_, errno);
  bool direct = exists && !S_ISREG(info.st_mode);
  if (!direct) {
    if (const int error = FollowLinks(final_, direct); error != 0)
      return IoFailure("create", path_, error);
  }
  if (!direct && exists) {
    // A rename would replace a file that the user may not write; ask as a plain open does.
    const int probe = ::open(final_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (probe < 0) return IoFailure("create", path_, errno);
    ::close(probe);
    // Only root can give a new file someone else's ownership, and a sticky folder such as /tmp
    // lets only the owner replace a file.
    direct = info.st_uid != ::geteuid() && ::geteuid() != 0;
  }
  if (direct) return OpenInPlace();

  int error = EEXIST;
  for (int attempt = 0; attempt < kTemporaryAttempts && error == EEXIST; ++attempt) {
    temporary_ = TemporaryName(final_);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    error = fd_ < 0 ? errno : 0;
  }
  if (fd_ < 0) {
    temporary_.clear();
    const bool folderLocked = error == EACCES || error == EPERM;
    if (exists && folderLocked && OpenInPlace().Ok()) return {};
    return IoFailure("create", path_, error);
  }
  if (exists) {
    // Owner first, since changing it clears the set-user-ID bits; the group only where the
    // system allows it.
    if (info.st_uid != ::geteuid() || info.st_gid != ::getegid()) {
      [[maybe_unused]] const int owned = ::fchown(fd_, info.st_uid, info.st_gid);
    }
    [[maybe_unused]] const int moded = ::fchmod(fd_, info.st_mode & 07777);
  }
  return {};
}

TIoStatus TSaveFile::OpenInPlace() {
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
  return fd_ < 0 ? IoFailure("create", path_, errno) : TIoStatus{};
}

TIoStatus TSaveFile::Commit() {
  if (fd_ < 0) return {};
  TIoStatus status;
  if (!temporary_.empty() && ::fsync(fd_) != 0) status = IoFailure("write", path_, errno);
  // POSIX leaves the descriptor unspecified after a failed close; retrying could close a
  // descriptor another thread just opened, so it is given up either way.
  if (::close(fd_) != 0 && status.Ok()) status = IoFailure("close", path_, errno);
  fd_ = -1;
  if (temporary_.empty()) return status;
  if (status.Ok() && ::rename(temporary_.c_str(), final_.c_str()) != 0)
    status = IoFailure("create", path_, errno);
  if (!status.Ok()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
    return status;
  }
  temporary_.clear();
  // The rename itself lasts a crash only once the folder is on disk; the file is in place
  // either way, so a folder that cannot be flushed is no failure of the save.
  const std::string folder = FolderOf(final_);
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return status;
}

void TSaveFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace karvel
