#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "text/file_io.h"

namespace karvel::testing {

// A fresh directory under the system's temporary folder, removed with everything in it.
class TTempDir {
public:
  TTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "karvel-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TTempDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  std::string File(std::string_view name) const { return (path_ / name).string(); }

  // The names in the folder or one of its subfolders, sorted, hidden ones included: a save
  // must leave no temporary file behind.
  std::vector<std::string> Names(std::string_view folder = "") const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_ / folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

private:
  std::filesystem::path path_;
};

// The whole content of a file, or "<unreadable: ...>" so a comparison fails with a reason.
inline std::string Slurp(const std::string& path) {
  std::string bytes;
  const TIoStatus status = ReadFileBytes(path, bytes);
  return status.Ok() ? bytes : "<unreadable: " + status.Error + ">";
}

}  // namespace karvel::testing
