// Comparing outputs with each other and with the files simhost must keep.
#include "simhost/outputs/output_clash.h"

#include <system_error>

#include "simhost/outputs/output_file.h"
#include "simhost/platform/file_identity.h"
#include "simhost/platform/loaded_files.h"
#include "simhost/platform/path_text.h"
#include "simhost/platform/written_stream.h"

namespace simhost {

namespace {

namespace fs = std::filesystem;

// Files that exist match by volume and index, so two spellings of one file, or two links to it,
// are equal. Files that do not exist yet match by resolved path.
struct Identity {
  FileIdentity file;
  fs::path resolved;  // for a file that does not exist yet

  bool Exists() const { return file.kind != FileKind::MISSING; }
  bool operator==(const Identity& other) const {
    if (Exists() != other.Exists()) return false;
    return Exists() ? file.volume == other.file.volume && file.index == other.file.index
                    : resolved == other.resolved;
  }
};

// A path named by a descriptor is marked OTHER, so it counts as existing and is never replaceable.
// A missing file is resolved with WhereWritten, falling back to an absolute, lexically normal path
// when that fails.
Identity IdentityOrPath(const fs::path& path) {
  Identity id{IdentityOf(path), {}};
  // Written through the descriptor, never replaced.
  if (DescriptorNamed(path).named) id.file.kind = FileKind::OTHER;
  if (id.Exists()) return id;
  std::error_code error;
  id.resolved = WhereWritten(path, error);
  if (error) id.resolved = fs::absolute(path, error).lexically_normal();
  return id;
}

// A file that an output would replace rather than write through.
bool Replaceable(const Identity& id) { return !id.Exists() || id.file.kind == FileKind::REGULAR; }

}  // namespace

// Returns the first clash as a sentence, or empty text when there is none. Only outputs that would
// be replaced are checked, against each earlier replaceable output and against every guarded file,
// and guarded paths are identified again for each output.
std::string OutputClash(const std::vector<PlannedOutput>& outputs,
                        const std::vector<GuardedFile>& guarded) {
  std::vector<Identity> ids;
  for (const PlannedOutput& out : outputs) ids.push_back(IdentityOrPath(out.path));
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (!Replaceable(ids[i])) continue;
    for (std::size_t j = 0; j < i; ++j) {
      if (Replaceable(ids[j]) && ids[i] == ids[j]) {
        return std::string("the ") + outputs[j].what + " and the " + outputs[i].what +
               " would be one file: " + TextOf(outputs[i].path);
      }
    }
    for (const GuardedFile& file : guarded) {
      if (ids[i] == IdentityOrPath(file.path)) {
        return std::string("the ") + outputs[i].what + " would replace " + TextOf(outputs[i].path) +
               ", " + file.role;
      }
    }
  }
  return {};
}

// Every loaded path gets the same role text, which ends the clash sentence that OutputClash
// builds.
std::vector<GuardedFile> LoadedFiles() {
  std::vector<GuardedFile> files;
  for (fs::path& path : LoadedFilePaths()) {
    files.push_back({std::move(path), "a file simhost has loaded"});
  }
  return files;
}

}  // namespace simhost
