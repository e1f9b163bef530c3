#include "text/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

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

// The file a chain of symbolic links ends in, existing or not; errno on a loop or a failure.
int FollowLinks(std::string& path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(info.st_mode)) return 0;
    std::string target(static_cast<std::size_t>(info.st_size) + 1, '\0');
    const ssize_t got = ::readlink(path.c_str(), target.data(), target.size());
    if (got < 0) return errno;
    target.resize(static_cast<std::size_t>(got));
    path = target.starts_with('/') ? target : FolderOf(path) + target;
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

int OpenDirectly(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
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
  if (exists && !S_ISREG(info.st_mode)) {
    fd_ = OpenDirectly(path);
    return fd_ < 0 ? IoFailure("create", path_, errno) : TIoStatus{};
  }
  if (const int error = FollowLinks(final_); error != 0) return IoFailure("create", path_, error);
  if (exists) {
    // A rename would replace a file that the user may not write; ask as a plain open does.
    const int probe = ::open(final_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (probe < 0) return IoFailure("create", path_, errno);
    ::close(probe);
    // Only root can give a new file someone else's ownership, and a sticky folder such as /tmp
    // lets only the owner replace a file: another user's file is written in place.
    if (info.st_uid != ::geteuid() && ::geteuid() != 0) {
      fd_ = OpenDirectly(path);
      return fd_ < 0 ? IoFailure("create", path_, errno) : TIoStatus{};
    }
  }

  int error = EEXIST;
  for (int attempt = 0; attempt < kTemporaryAttempts && error == EEXIST; ++attempt) {
    temporary_ = TemporaryName(final_);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    error = fd_ < 0 ? errno : 0;
  }
  if (fd_ < 0) {
    temporary_.clear();
    if (exists && (error == EACCES || error == EPERM)) {
      fd_ = OpenDirectly(path);
      if (fd_ >= 0) return {};
    }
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
