// Temporary outputs beside their targets, renamed into place, and removed when the run ends early.
#include "simhost/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace simhost {

namespace {

namespace fs = std::filesystem;

// The temporary files not yet renamed, kept where a signal's handler can read them without
// allocating: a fixed number of fixed buffers, each marked in use once its path is whole.
constexpr std::size_t SLOTS = 8;
constexpr std::size_t LONGEST_PATH = 4096;
std::array<std::array<char, LONGEST_PATH>, SLOTS> temporaryPaths;
std::array<volatile std::sig_atomic_t, SLOTS> slotInUse{};

// The signals that end a run from outside: each removes the temporary files, then ends the
// process as it would have without the handler.
constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

void EndBySignal(int signal) {
  RemoveTemporaryOutputs();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void InstallHandlersOnce() {
  static const bool installed = [] {
    for (int signal : ENDING_SIGNALS) {
      struct sigaction action {};
      action.sa_handler = EndBySignal;
      sigemptyset(&action.sa_mask);
      sigaction(signal, &action, nullptr);
    }
    return true;
  }();
  (void)installed;
}

int Remember(const std::string& text) {
  if (text.size() >= LONGEST_PATH) return -1;
  for (std::size_t i = 0; i < SLOTS; ++i) {
    if (slotInUse[i]) continue;
    std::memcpy(temporaryPaths[i].data(), text.c_str(), text.size() + 1);
    slotInUse[i] = 1;
    InstallHandlersOnce();
    return static_cast<int>(i);
  }
  return -1;
}

// Creates the temporary file from the pattern and remembers it, with the ending signals held
// back meanwhile: a signal between the two would leave a file that no handler knows of.
int CreateRemembered(std::string& pattern, int& slot) {
  sigset_t ending, previous;
  sigemptyset(&ending);
  for (int signal : ENDING_SIGNALS) sigaddset(&ending, signal);
  sigprocmask(SIG_BLOCK, &ending, &previous);
  const int descriptor = mkstemp(pattern.data());
  const int error = errno;
  slot = descriptor < 0 ? -1 : Remember(pattern);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return descriptor;
}

void Forget(int slot) {
  if (slot >= 0) slotInUse[static_cast<std::size_t>(slot)] = 0;
}

// The mode a new file gets: read and write for all that the umask leaves.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

std::string CannotWrite(const char* what, const fs::path& path, const std::string& why) {
  return std::string("cannot write the ") + what + " to " + path.string() + ": " + why;
}

}  // namespace

void RemoveTemporaryOutputs() {
  for (std::size_t i = 0; i < SLOTS; ++i) {
    if (slotInUse[i]) unlink(temporaryPaths[i].data());
  }
}

std::variant<std::unique_ptr<OutputFile>, std::string> OutputFile::Open(const fs::path& path,
                                                                        const char* what) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (fs::is_directory(status)) return CannotWrite(what, path, "it is a folder");
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    std::unique_ptr<OutputFile> file(new OutputFile(path, path, {}, what, -1));
    file->stream.open(path);
    if (!file->stream) return CannotWrite(what, path, std::strerror(errno));
    return file;
  }
  // A symbolic link stays a link: the file it leads to is replaced.
  const fs::path target = fs::weakly_canonical(path, error);
  if (error) return CannotWrite(what, path, error.message());
  std::string pattern =
      (target.parent_path() / ("." + target.filename().string() + ".simhost-XXXXXX")).string();
  int slot = -1;
  const int descriptor = CreateRemembered(pattern, slot);
  if (descriptor < 0) return CannotWrite(what, path, std::strerror(errno));
  fchmod(descriptor, NewFileMode());
  close(descriptor);
  std::unique_ptr<OutputFile> file(new OutputFile(path, target, pattern, what, slot));
  file->stream.open(file->temporary);
  if (!file->stream) return CannotWrite(what, path, std::strerror(errno));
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
  stream.close();
  std::error_code ignored;
  fs::remove(temporary, ignored);
  Forget(slot);
}

std::string OutputFile::Finish() {
  stream.close();
  if (!stream) return "could not finish writing the " + std::string(what) + " " + path.string();
  return {};
}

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
