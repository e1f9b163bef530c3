#include "ui/dialogs/whole_save.h"

#include <sys/stat.h>

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace karvel {
namespace {

std::string Failure(const char* what, const std::string& path, int error) {
  return std::string("Cannot ") + what + " file \"" + path + "\": " + std::strerror(error);
}

// QSaveFile words its failures its own way; the system's errno is what the user is shown, as
// for every other file the window writes.
int LastError(int fallback) {
  return errno != 0 ? errno : fallback;
}

TIoStatus WriteDirectly(const std::string& path, const TProduce& produce) {
  TFileWriter writer(path);
  if (writer.Ok()) produce([&writer](std::string_view piece) { writer.Write(piece); });
  return writer.Close();
}

}  // namespace

TIoStatus SaveWhole(const std::string& path, const TProduce& produce) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return {Failure("create", path, EISDIR)};
    if (!S_ISREG(info.st_mode)) return WriteDirectly(path, produce);
  }
  // A folder removed while it is the current one still answers; a file cannot be made in it,
  // and the temporary file's failure would be worded as a lack of permission.
  const std::string::size_type slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  if (::stat(folder.c_str(), &info) == 0 && info.st_nlink == 0)
    return {Failure("create", path, ENOENT)};
  QSaveFile file(QFile::decodeName(path.c_str()));
  errno = 0;
  // Unbuffered: the pieces are large already, and QSaveFile's commit overlooks a failure of
  // the flush it does itself (a disk that fills up, a file size limit).
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return {Failure("create", path, LastError(EACCES))};
  int error = 0;
  produce([&](std::string_view piece) {
    if (error != 0) return;
    errno = 0;
    if (file.write(piece.data(), static_cast<qint64>(piece.size())) !=
        static_cast<qint64>(piece.size()))
      error = LastError(EIO);
  });
  if (error == 0 && file.error() != QFileDevice::NoError) error = EIO;
  if (error != 0) {
    file.cancelWriting();
    return {Failure("write", path, error)};
  }
  errno = 0;
  // Commit flushes what is buffered, syncs it to the disk and renames; a failed one removes
  // the temporary file.
  if (!file.commit()) return {Failure("write", path, LastError(EIO))};
  return {};
}

TIoStatus SaveWhole(const std::string& path, std::string_view bytes) {
  return SaveWhole(path, [bytes](const TPut& put) { put(bytes); });
}

}  // namespace karvel
