// A new file of a name no other file has, made where the file it stands in for will go.
#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace simhost {

// A new, empty file in that folder, named the prefix and six more letters or digits, with the
// permissions any new file there gets; one line naming the problem when none can be made.
std::variant<std::filesystem::path, std::string> CreateUniqueFile(
    const std::filesystem::path& folder, const std::filesystem::path& prefix);

// Gives the new file the rights of the file it will replace: its mode, its access control list
// and its extended attributes, as `cp --preserve=all` would, and its owner and group where the
// process may set them. What the new file cannot keep is taken away rather than left to whoever it
// falls to: a group it cannot have loses its rights. One line naming the problem when an access
// control list or an attribute cannot be kept, for the output to be refused.
std::string TakeRightsOf(const std::filesystem::path& replaced, const std::filesystem::path& file);

// Why a new file could not take the place of the target: an append-only or immutable target, or
// a folder whose names cannot be removed (append-only or immutable), which makes every rename
// there fail. One line; empty when nothing stands in the way. Asked before any output is
// replaced, so that one output's failure never follows another's success.
std::string ReplacementProblem(const std::filesystem::path& target);

}  // namespace simhost
