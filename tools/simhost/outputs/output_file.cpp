// Temporary outputs beside their targets, renamed into place, and removed when the run ends early.
#include "simhost/outputs/output_file.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <system_error>

#include "simhost/platform/ending_signals.h"
#include "simhost/platform/file_identity.h"
#include "simhost/platform/path_text.h"
#include "simhost/platform/temporary_file.h"
#include "simhost/platform/written_stream.h"
#include "simhost/setup/utf8.h"

namespace simhost {

namespace {

namespace fs = std::filesystem;

// The temporary files not yet renamed, kept where a signal's handler can read them without
// allocating: a fixed number of fixed buffers, each marked in use once its path is whole.
constexpr std::size_t SLOTS = 8;
constexpr std::size_t LONGEST_PATH = 4096;
std::array<std::array<fs::path::value_type, LONGEST_PATH>, SLOTS> temporaryPaths;
std::array<volatile std::sig_atomic_t, SLOTS> slotInUse{};

int Remember(const fs::path& path) {
  const fs::path::string_type& text = path.native();
  if (text.size() >= LONGEST_PATH) return -1;
  for (std::size_t i = 0; i < SLOTS; ++i) {
    if (slotInUse[i]) continue;
    std::memcpy(temporaryPaths[i].data(), text.c_str(),
                (text.size() + 1) * sizeof(fs::path::value_type));
    slotInUse[i] = 1;
    CallBeforeEndingSignals(RemoveTemporaryOutputs);
    return static_cast<int>(i);
  }
  return -1;
}

void Forget(int slot) {
  if (slot >= 0) slotInUse[static_cast<std::size_t>(slot)] = 0;
}

std::string CannotWrite(const char* what, const fs::path& path, const std::string& why) {
  return std::string("cannot write the ") + what + " to " + TextOf(path) + ": " + why;
}

}  // namespace

fs::path WhereWritten(const fs::path& path, std::error_code& error) {
  fs::path at = path;
  // As many links as Linux follows before it gives up.
  for (int links = 0;; ++links) {
    const fs::file_status status = fs::symlink_status(at, error);
    if (status.type() == fs::file_type::not_found) error.clear();
    if (error) return {};
    if (status.type() != fs::file_type::symlink) break;
    if (links == 40) {
      error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
      return {};
    }
    // A relative link leads from the folder that holds it.
    const fs::path next = fs::read_symlink(at, error);
    if (error) return {};
    at = at.parent_path() / next;
  }
  return fs::weakly_canonical(at, error);
}

bool ReasonedFileBuffer::Take(std::FILE* opened, bool writesAfterReport) {
  file = opened;
  afterReport = writesAfterReport;
  if (file != nullptr) return true;
  Failed();
  return false;
}

bool ReasonedFileBuffer::Close() {
  if (file == nullptr) return error == 0;
  errno = 0;
  if (std::fclose(file) != 0) Failed();
  file = nullptr;
  return error == 0;
}

ReasonedFileBuffer::int_type ReasonedFileBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  if (afterReport) std::fflush(stdout);
  errno = 0;
  if (file == nullptr || std::fputc(traits_type::to_char_type(c), file) == EOF) return Failed();
  return c;
}

std::streamsize ReasonedFileBuffer::xsputn(const char* text, std::streamsize count) {
  if (afterReport) std::fflush(stdout);
  errno = 0;
  if (file == nullptr) {
    Failed();
    return 0;
  }
  const std::size_t put = std::fwrite(text, 1, static_cast<std::size_t>(count), file);
  if (put < static_cast<std::size_t>(count)) Failed();
  return static_cast<std::streamsize>(put);
}

int ReasonedFileBuffer::sync() {
  errno = 0;
  if (file != nullptr && std::fflush(file) == 0) return 0;
  Failed();
  return -1;
}

ReasonedFileBuffer::int_type ReasonedFileBuffer::Failed() {
  // A write that failed without a reason from the system is an input or output error.
  if (error == 0) error = errno != 0 ? errno : EIO;
  return traits_type::eof();
}

void RemoveTemporaryOutputs() {
  for (std::size_t i = 0; i < SLOTS; ++i) {
    if (slotInUse[i]) RemoveFileAtOnce(temporaryPaths[i].data());
  }
}

std::variant<std::unique_ptr<OutputFile>, std::string> OutputFile::Open(const fs::path& path,
                                                                        const char* what) {
  const FileKind kind = IdentityOf(path).kind;
  if (kind == FileKind::FOLDER) return CannotWrite(what, path, "it is a folder");
  if (const NamedDescriptor named = DescriptorNamed(path); named.named || kind == FileKind::OTHER) {
    std::unique_ptr<OutputFile> file(new OutputFile(path, path, {}, what, -1));
    std::FILE* opened = named.own >= 0 ? WriteThrough(named.own)
                        : named.named  ? OpenToAppend(path)
                                       : OpenToWrite(path);
    if (!file->buffer.Take(opened, named.own >= 0)) {
      return CannotWrite(what, path, std::strerror(file->buffer.Error()));
    }
    return file;
  }
  // A symbolic link stays a link: the file it leads to is replaced, or made.
  std::error_code error;
  const fs::path target = WhereWritten(path, error);
  if (error) return CannotWrite(what, path, error.message());
  // Asked first: an immutable file would otherwise be refused below with no more than EPERM.
  if (std::string problem = ReplacementProblem(target); !problem.empty()) {
    return CannotWrite(what, path, problem);
  }
  if (kind == FileKind::REGULAR) {
    // Refused where the shell's > would refuse it, write-protected say. Opened to append, which
    // changes nothing.
    if (!std::ofstream(target, std::ios::app)) return CannotWrite(what, path, std::strerror(errno));
  }
  // The temporary name is the target's with 16 characters more: of a name near the longest that
  // file systems take (255), only as much as leaves room for them.
  auto name = target.filename().native();
  std::size_t kept = std::min<std::size_t>(name.size(), 255 - 16);
  // Cut before a character, not inside one, where names are bytes of UTF-8.
  if constexpr (sizeof(name[0]) == 1) {
    while (kept > 0 && kept < name.size() && ContinuesUtf8Character(name[kept])) --kept;
  }
  name.resize(kept);
  fs::path prefix(".");
  prefix += name;
  prefix += ".simhost-";
  // Made and remembered with the ending signals held back: a signal between the two would leave
  // a file that no handler knows of.
  int slot = -1;
  std::variant<fs::path, std::string> made;
  {
    const EndingSignalsHeld held;
    made = CreateUniqueFile(target.parent_path(), prefix);
    if (const fs::path* temporary = std::get_if<fs::path>(&made)) slot = Remember(*temporary);
  }
  if (const std::string* problem = std::get_if<std::string>(&made)) {
    return CannotWrite(what, path, *problem);
  }
  std::unique_ptr<OutputFile> file(
      new OutputFile(path, target, std::get<fs::path>(made), what, slot));
  // Before anything is written: what is private stays so from the start.
  if (kind != FileKind::MISSING) {
    if (const std::string problem = TakeRightsOf(target, file->temporary); !problem.empty()) {
      return CannotWrite(what, path, problem);
    }
  }
  if (!file->buffer.Take(OpenToWrite(file->temporary))) {
    return CannotWrite(what, path, std::strerror(file->buffer.Error()));
  }
  return file;
}

OutputFile::OutputFile(fs::path shownPath, fs::path targetPath, fs::path temporaryPath,
                       const char* outputWhat, int rememberedIn)
    : path(std::move(shownPath)),
      target(std::move(targetPath)),
      temporary(std::move(temporaryPath)),
      what(outputWhat),
      slot(rememberedIn) {}

OutputFile::~OutputFile() {
  if (temporary.empty()) return;
  buffer.Close();
  std::error_code ignored;
  fs::remove(temporary, ignored);
  Forget(slot);
}

std::string OutputFile::Finish() {
  stream.flush();
  if (!buffer.Close() || !stream) {
    return CannotWrite(what, path, std::strerror(buffer.Error() != 0 ? buffer.Error() : EIO));
  }
  return {};
}

// std::filesystem::rename replaces an existing target on Windows too (MoveFileExW with
// MOVEFILE_REPLACE_EXISTING), as rename does elsewhere.
std::string OutputFile::Commit() {
  if (temporary.empty()) return {};
  std::error_code error;
  fs::rename(temporary, target, error);
  if (error) return CannotWrite(what, path, error.message());
  temporary.clear();
  Forget(slot);
  return {};
}

}  // namespace simhost
