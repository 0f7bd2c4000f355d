// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Replaces a file so that a reader sees either the old content or the new one, never a mix:
// the bytes go to a temporary file in the target's folder, which is flushed to disk and then
// renamed over the target. A writer destroyed without commit() removes its temporary file and
// leaves the target exactly as it was. The temporary file is reached through a handle on its
// folder, so it is removed even when the folder was moved away meanwhile.
//
// Where the file system allows it the temporary file has no name until commit(), so a program
// killed while writing leaves nothing behind. Elsewhere it is a hidden file beside the target,
// locked while it is written; each save sweeps away those of its folder whose writer has died.

#include <sys/types.h>

#include <string>
#include <string_view>

namespace perceptron {

// What a save does when the target's own name is a symbolic link.
enum class FinalLink {
  Follow,  // replace the file the link points to: the user chose that name
  Refuse,  // fail and change nothing: the name is fixed, and anyone may have planted the link
};

enum class TemporaryFile {
  UnnamedWherePossible,
  Named,  // the fallback, also chosen by tests
};

class AtomicFileWriter {
 public:
  // FileError "Cannot create file <path>: <reason>" when the temporary file cannot be made.
  explicit AtomicFileWriter(std::string path, FinalLink link = FinalLink::Follow,
                            TemporaryFile temporary = TemporaryFile::UnnamedWherePossible);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // FileError "Cannot create file <path>: <reason>" on any failure; the temporary file is then
  // removed.
  void write(std::string_view bytes);
  void commit();

 private:
  void checkTarget(FinalLink link);
  bool openUnnamed();
  void openNamed();
  // Gives the unnamed temporary file a name in folder_, so that it can be renamed.
  void linkUnnamed();
  [[noreturn]] void fail(int error);
  [[noreturn]] void fail(std::string_view reason);
  // Removes the temporary file, if any, and lets go of both handles.
  void discard() noexcept;

  std::string path_;    // the name as the user gave it, for the message
  std::string target_;  // where the file really lives (a followed link is resolved)
  bool targetExists_ = false;
  mode_t targetMode_ = 0;
  int folder_ = -1;  // the target's folder, holding the temporary file
  // The temporary file's name in folder_; empty while it has none, and once committed or
  // discarded.
  std::string temporary_;
  bool unnamed_ = false;
  int descriptor_ = -1;
  off_t offset_ = 0;  // bytes written so far
};

// One file's whole content, replaced atomically.
void replaceFile(const std::string& path, std::string_view bytes,
                 FinalLink link = FinalLink::Follow);

// Removes the temporary files of our own name pattern in `folder` whose writer has died: plain
// files owned by this user that nobody holds locked. Every save calls it; failures are ignored.
void sweepStaleTemporaryFiles(int folder) noexcept;

}  // namespace perceptron
