// An output file written whole or not at all: under a temporary name beside its target, renamed
// onto the target only once complete, so that a run that fails, is interrupted or is killed
// leaves the file an earlier run wrote as it was.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <system_error>
#include <variant>

namespace simhost {

// A file's stream buffer that keeps why its first write failed, which a stream does not: the
// reason a disk full or a quota gives.
class ReasonedFileBuffer : public std::streambuf {
 public:
  ReasonedFileBuffer() = default;
  ReasonedFileBuffer(const ReasonedFileBuffer&) = delete;
  ReasonedFileBuffer& operator=(const ReasonedFileBuffer&) = delete;
  ~ReasonedFileBuffer() override { Close(); }

  // Takes a stream from the platform's opening functions; false, keeping errno, for none. A
  // stream through a descriptor that may share its file with the report writes after what the
  // report holds so far, so that the two follow each other in order rather than by buffer sizes.
  bool Take(std::FILE* opened, bool afterReport = false);
  // Flushes and closes the file; false when any write failed.
  bool Close();
  // The first failure's errno; 0 for none.
  int Error() const { return error; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  int_type Failed();

  std::FILE* file = nullptr;
  bool afterReport = false;
  int error = 0;
};

class OutputFile {
 public:
  // The output at that absolute path, opened for writing; one line naming the problem when it
  // cannot be, or when the file there could not be written in place. A replaced file's rights
  // pass to the new one. A path that leads to something other than a regular file, a terminal or
  // /dev/null say, is written straight through: there is nothing there to keep. So is one that
  // names an open descriptor, /dev/stdout say: the file behind it is the shell's to keep.
  static std::variant<std::unique_ptr<OutputFile>, std::string> Open(
      const std::filesystem::path& path, const char* what);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::ostream& Stream() { return stream; }
  const std::filesystem::path& Path() const { return path; }

  // Flushes and closes the file; one line naming the problem when it could not be written whole.
  std::string Finish();
  // Puts the finished file in place of its target; one line naming the problem when it cannot.
  std::string Commit();

 private:
  OutputFile(std::filesystem::path shownPath, std::filesystem::path target,
             std::filesystem::path temporary, const char* what, int slot);

  std::filesystem::path path;       // as the user gave it, made absolute
  std::filesystem::path target;     // what the rename replaces, found through symbolic links
  std::filesystem::path temporary;  // empty when written straight through
  const char* what;
  ReasonedFileBuffer buffer;
  std::ostream stream{&buffer};
  int slot = -1;  // in the list that a signal's handler removes
};

// Where a write to that path lands: through every symbolic link, one that leads to a file not
// yet there too, as opening the path to write would go.
std::filesystem::path WhereWritten(const std::filesystem::path& path, std::error_code& error);

// Removes every temporary output that has not been put in place; safe in a signal's handler and
// on the way to std::abort.
void RemoveTemporaryOutputs();

}  // namespace simhost
