// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/atomic_file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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

constexpr std::string_view kTemporaryEnd = ".tmp";
constexpr std::size_t kSuffixDigits = 16;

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
  for (std::size_t i = 0; i < kSuffixDigits / 4; ++i) {
    unsigned value = device();
    for (int k = 0; k < 4; ++k, value >>= 4) suffix += kDigits[value & 0xF];
  }
  return suffix;
}

// Hidden beside the target, and short enough for the folder whatever the target's length.
std::string temporaryName(const std::string& target) {
  constexpr std::size_t kLongestStem = 200;
  return "." + fs::path(target).filename().string().substr(0, kLongestStem) + "." + randomSuffix() +
         std::string(kTemporaryEnd);
}

// ".<stem>.<sixteen hex digits>.tmp", as temporaryName makes them.
bool isTemporaryName(std::string_view name) {
  const std::size_t tail = 1 + kSuffixDigits + kTemporaryEnd.size();
  if (name.size() < 1 + 1 + tail || name.front() != '.') return false;
  if (!name.ends_with(kTemporaryEnd)) return false;
  const std::string_view suffix = name.substr(name.size() - tail);
  if (suffix.front() != '.') return false;
  for (const char c : suffix.substr(1, kSuffixDigits))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void removeIfStale(int folder, const char* name) {
  struct stat entry {};
  if (::fstatat(folder, name, &entry, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (!S_ISREG(entry.st_mode) || entry.st_uid != ::geteuid()) return;
  const int descriptor = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return;
  struct stat opened {};
  // A live writer holds its temporary file locked; the lock goes with the process.
  if (::fstat(descriptor, &opened) == 0 && sameFile(entry, opened) &&
      ::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
    struct stat again {};
    if (::fstatat(folder, name, &again, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(again, opened))
      ::unlinkat(folder, name, 0);
  }
  ::close(descriptor);
}

// The folder entry of the rename reaches the disk only when the folder itself is flushed.
// Returns 0 or the error; a folder that may not be read cannot be flushed and is not a failure.
int syncFolder(const std::string& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return errno == EACCES ? 0 : errno;
  int error = 0;
  // Some file systems cannot flush a folder at all and say so with EINVAL.
  if (::fsync(descriptor) != 0 && errno != EINVAL) error = errno;
  ::close(descriptor);
  return error;
}

}  // namespace

void sweepStaleTemporaryFiles(int folder) noexcept {
  const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* entries = ::fdopendir(listing);
  if (entries == nullptr) {
    ::close(listing);
    return;
  }
  while (const dirent* entry = ::readdir(entries)) {
    if (isTemporaryName(entry->d_name)) removeIfStale(folder, entry->d_name);
  }
  ::closedir(entries);
}

AtomicFileWriter::AtomicFileWriter(std::string path, FinalLink link, TemporaryFile temporary)
    : path_(std::move(path)) {
  // The empty name of a Save before any file was chosen: no system call, no reason to give.
  if (path_.empty()) fail(0);
  checkTarget(link);

  // Only a handle, not an open for reading: a folder that may only be written to still takes
  // the temporary file.
  folder_ = ::open(folderOf(target_).c_str(), kFolderHandle | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) fail(errno);
  sweepStaleTemporaryFiles(folder_);
  if (temporary == TemporaryFile::Named || !openUnnamed()) openNamed();
  // A replaced file keeps its permissions; a new one gets the usual 0666 less the umask.
  if (targetExists_ && ::fchmod(descriptor_, targetMode_ & 07777) != 0) fail(errno);
}

void AtomicFileWriter::checkTarget(FinalLink link) {
  struct stat existing {};
  if (link == FinalLink::Follow) {
    target_ = resolvedTarget(path_);
    targetExists_ = ::stat(target_.c_str(), &existing) == 0;
  } else {
    // The rename replaces whatever entry has the name by then, never a file a link points to,
    // so a link planted after this look can only lose itself.
    target_ = path_;
    targetExists_ = ::lstat(target_.c_str(), &existing) == 0;
    if (targetExists_ && S_ISLNK(existing.st_mode)) fail(messages::kBufferIsALink);
  }
  if (!targetExists_) return;
  if (S_ISDIR(existing.st_mode)) fail(EISDIR);
  if (!S_ISREG(existing.st_mode)) fail(messages::kNotAPlainFile);
  // The rename could replace a write-protected file; writing it in place could not.
  if (::access(target_.c_str(), W_OK) != 0) fail(errno);
  targetMode_ = existing.st_mode;
}

bool AtomicFileWriter::openUnnamed() {
#ifdef O_TMPFILE
  const int descriptor = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (descriptor < 0) return false;
  // The file gets its name through /proc at commit; without /proc it could get none.
  struct stat proc {};
  if (::stat(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), &proc) != 0) {
    ::close(descriptor);
    return false;
  }
  // Locked like a named one, for the moment between getting its name and the rename.
  ::flock(descriptor, LOCK_EX | LOCK_NB);
  descriptor_ = descriptor;
  unnamed_ = true;
  return true;
#else
  return false;
#endif
}

void AtomicFileWriter::openNamed() {
  for (int attempt = 0; attempt < 16 && descriptor_ < 0; ++attempt) {
    const std::string candidate = temporaryName(target_);
    descriptor_ =
        ::openat(folder_, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor_ >= 0) {
      temporary_ = candidate;
    } else if (errno != EEXIST) {
      break;
    }
  }
  if (descriptor_ < 0) fail(errno);
  // Tells the sweep of a later save that this file's writer is alive.
  ::flock(descriptor_, LOCK_EX | LOCK_NB);
}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

void AtomicFileWriter::write(std::string_view bytes) {
  if (descriptor_ < 0) fail(EBADF);
  const std::size_t size = bytes.size();
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
#ifdef __linux__
  // Start the disk writing now, so that the flush in commit() finds most of it done.
  ::sync_file_range(descriptor_, offset_, static_cast<off_t>(size), SYNC_FILE_RANGE_WRITE);
#endif
  offset_ += static_cast<off_t>(size);
}

void AtomicFileWriter::linkUnnamed() {
  const std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string candidate = temporaryName(target_);
    if (::linkat(AT_FDCWD, self.c_str(), folder_, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      temporary_ = candidate;
      return;
    }
    if (errno != EEXIST) break;
  }
  fail(errno);
}

void AtomicFileWriter::commit() {
  if (descriptor_ < 0) fail(EBADF);
  if (::fsync(descriptor_) != 0) fail(errno);
  // A rename cannot take an unnamed file, and a link cannot replace one: so a name first.
  if (unnamed_) linkUnnamed();
  // Renamed to the target's name, not into the folder handle: a folder moved away meanwhile
  // must not take the saved file with it. The lock is kept until the rename is done.
  if (::renameat(folder_, temporary_.c_str(), AT_FDCWD, target_.c_str()) != 0) fail(errno);
  temporary_.clear();
  const int descriptor = descriptor_;
  descriptor_ = -1;
  if (::close(descriptor) != 0) fail(errno);
  discard();
  if (const int error = syncFolder(folderOf(target_)); error != 0) fail(error);
}

void AtomicFileWriter::fail(int error) {
  discard();
  std::string message = messages::cannotCreateFile(path_);
  if (error != 0) message = messages::withReason(std::move(message), messages::systemReason(error));
  throw FileError(message);
}

void AtomicFileWriter::fail(std::string_view reason) {
  discard();
  throw FileError(messages::withReason(messages::cannotCreateFile(path_), reason));
}

void AtomicFileWriter::discard() noexcept {
  if (!temporary_.empty()) ::unlinkat(folder_, temporary_.c_str(), 0);
  temporary_.clear();
  // Closed after the unlink, so a sweep never finds the named file unlocked.
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  unnamed_ = false;
  if (folder_ >= 0) ::close(folder_);
  folder_ = -1;
}

void replaceFile(const std::string& path, std::string_view bytes, FinalLink link) {
  AtomicFileWriter writer(path, link);
  writer.write(bytes);
  writer.commit();
}

}  // namespace perceptron
