#pragma once

#include <string>

#include "text/io_status.h"

namespace karvel {

// A file that is replaced whole or not at all, the core's counterpart of Qt's QSaveFile.
//
// A regular file, or one that does not exist yet, is written into a temporary file in the same
// folder; Commit flushes it to disk and renames it over the target, so a failure at any point
// leaves the previous file exactly as it was and removes the temporary. The new file keeps the
// old one's permissions (a new file gets 0666 less the umask), its owner and, where the system
// lets it, its group. A symbolic link is followed: the file it names is replaced and the link
// stays a link, also when it dangles. Other names of a hard-linked file keep the old content.
//
// Written in place, as a plain open would, so that a failure leaves what was written: anything
// that is not a regular file (a pipe such as the shell's >(cat), a terminal, /dev/null), a
// link in /dev or /proc (/dev/stdout, /dev/fd/N, also when they lead to a regular file),
// another user's writable file (its owner could not be kept), and a writable file in a folder
// that takes no new files, where no temporary can be made.
class TSaveFile {
public:
  TSaveFile() = default;
  ~TSaveFile();
  TSaveFile(const TSaveFile&) = delete;
  TSaveFile& operator=(const TSaveFile&) = delete;

  // Failures name path as given; Fd() stays negative after one.
  TIoStatus Open(const std::string& path);
  int Fd() const { return fd_; }
  // Puts what was written in the target's place. Without a Commit the target is left alone.
  TIoStatus Commit();
  // Drops what was written; the previous file stays.
  void Discard();

private:
  TIoStatus OpenInPlace();

  std::string path_;
  std::string final_;      // the file that is replaced: path_, or where its links lead
  std::string temporary_;  // empty when writing directly
  int fd_ = -1;
};

}  // namespace karvel
