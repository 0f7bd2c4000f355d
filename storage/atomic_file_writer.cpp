#include "storage/atomic_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

#include "core/errors.h"
#include "core/messages.h"

namespace perceptron {
namespace {

namespace fs = std::filesystem;

#ifdef O_PATH
constexpr int kFolderHandle = O_PATH;
#else
constexpr int kFolderHandle = O_RDONLY;
#endif

// Saving through a symbolic link replaces the file it points to, not the link.
std::string resolvedTarget(const std::string& path) {
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
  const fs::path resolved = fs::weakly_canonical(path, error);
  return error ? path : resolved.string();
}

std::string folderOf(const std::string& target) {
  const fs::path folder = fs::path(target).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

std::string randomSuffix() {
  std::random_device device;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string suffix;
  for (int i = 0; i < 4; ++i) {
    unsigned value = device();
    for (int k = 0; k < 4; ++k, value >>= 4) suffix += kDigits[value & 0xF];
  }
  return suffix;
}

// The folder entry of the rename reaches the disk only when the folder itself is flushed.
void syncFolder(const std::string& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::string path)
    : path_(std::move(path)), target_(resolvedTarget(path_)) {
  if (target_.empty()) fail();
  struct stat existing {};
  const bool exists = ::stat(target_.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) fail();
  // The rename could replace a write-protected file; writing it in place could not.
  if (exists && ::access(target_.c_str(), W_OK) != 0) fail();

  // Only a handle, not an open for reading: a folder that may only be written to still takes
  // the temporary file.
  folder_ = ::open(folderOf(target_).c_str(), kFolderHandle | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) fail();
  // Hidden beside the target, and short enough for the folder whatever the target's length.
  constexpr std::size_t kLongestStem = 200;
  const std::string stem = "." + fs::path(target_).filename().string().substr(0, kLongestStem);
  for (int attempt = 0; attempt < 16 && descriptor_ < 0; ++attempt) {
    const std::string candidate = stem + "." + randomSuffix() + ".tmp";
    descriptor_ =
        ::openat(folder_, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor_ >= 0) {
      temporary_ = candidate;
    } else if (errno != EEXIST) {
      break;
    }
  }
  if (descriptor_ < 0) fail();
  // A replaced file keeps its permissions; a new one gets the usual 0666 less the umask.
  if (exists && ::fchmod(descriptor_, existing.st_mode & 07777) != 0) fail();
}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

void AtomicFileWriter::write(std::string_view bytes) {
  if (descriptor_ < 0) fail();
  const std::size_t size = bytes.size();
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      fail();
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
#ifdef __linux__
  // Start the disk writing now, so that the flush in commit() finds most of it done.
  ::sync_file_range(descriptor_, offset_, static_cast<off_t>(size), SYNC_FILE_RANGE_WRITE);
#endif
  offset_ += static_cast<off_t>(size);
}

void AtomicFileWriter::commit() {
  if (descriptor_ < 0) fail();
  if (::fsync(descriptor_) != 0) fail();
  const int descriptor = descriptor_;
  descriptor_ = -1;
  if (::close(descriptor) != 0) fail();
  // Renamed to the target's name, not into the folder handle: a folder moved away meanwhile
  // must not take the saved file with it.
  if (::renameat(folder_, temporary_.c_str(), AT_FDCWD, target_.c_str()) != 0) fail();
  temporary_.clear();
  discard();
  syncFolder(folderOf(target_));
}

void AtomicFileWriter::fail() {
  discard();
  throw FileError(messages::cannotCreateFile(path_));
}

void AtomicFileWriter::discard() noexcept {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  if (!temporary_.empty()) ::unlinkat(folder_, temporary_.c_str(), 0);
  temporary_.clear();
  if (folder_ >= 0) ::close(folder_);
  folder_ = -1;
}

void replaceFile(const std::string& path, std::string_view bytes) {
  AtomicFileWriter writer(path);
  writer.write(bytes);
  writer.commit();
}

}  // namespace perceptron
