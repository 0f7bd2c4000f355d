#pragma once

// Replaces a file so that a reader sees either the old content or the new one, never a mix:
// the bytes go to a temporary file in the target's folder, which is flushed to disk and then
// renamed over the target. A writer destroyed without commit() removes its temporary file and
// leaves the target exactly as it was. The temporary file is reached through a handle on its
// folder, so it is removed even when the folder was moved away meanwhile.

#include <sys/types.h>

#include <string>
#include <string_view>

namespace perceptron {

class AtomicFileWriter {
 public:
  // FileError "Cannot create file <path>" when the temporary file cannot be made.
  explicit AtomicFileWriter(std::string path);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // FileError "Cannot create file <path>" on any failure; the temporary file is then removed.
  void write(std::string_view bytes);
  void commit();

 private:
  [[noreturn]] void fail();
  // Removes the temporary file, if any, and lets go of both handles.
  void discard() noexcept;

  std::string path_;    // the name as the user gave it, for the message
  std::string target_;  // where the file really lives (a symbolic link is followed)
  int folder_ = -1;     // the target's folder, holding the temporary file
  // The temporary file's name in folder_; empty once committed or discarded.
  std::string temporary_;
  int descriptor_ = -1;
  off_t offset_ = 0;  // bytes written so far
};

// One file's whole content, replaced atomically.
void replaceFile(const std::string& path, std::string_view bytes);

}  // namespace perceptron
