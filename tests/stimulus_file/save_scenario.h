#pragma once

// Helpers of the file writer's tests: plain POSIX, no Qt, so that they run on
// every system the writer is built for.

#include "child_step.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

// The picture that the tests save: a stimulus file's size.
std::span<const std::uint8_t> Picture();
std::string PictureText(std::size_t size = Picture().size());
// Other pictures, as bytes to save.
std::vector<std::uint8_t> BytesOf(const std::string& text);

// Reads a file, with read permission lent for a moment if it has none.
std::string ReadFile(const std::string& name);
void WriteFile(const std::string& name, const std::string& bytes);
// lstat of `name`; st_mode 0 when there is none.
struct stat StatusOf(const std::string& name);
// What a save may not change of a file, as text: owner, group, mode, links.
std::string Metadata(const std::string& name);
// The names in `folder`, hidden ones included, sorted.
std::string Entries(const std::string& folder);

// What a save failed with: "" when it succeeded, else the exception's name,
// its message and the system's reason, as "EFCreateError: message (reason)",
// and whether an earlier file was left incomplete.
std::string SaveFailure(const std::string& name, std::span<const std::uint8_t> bytes = Picture());
std::string SaveFailure(const std::string& name, const std::string& shownName, std::span<const std::uint8_t> bytes);

// Runs `scenario` as the test's user and, when that is root, once more as an
// ordinary user, each in a new folder of its own (see InChild).
void AsRootAndAsUser(const std::function<void(const std::string& folder)>& scenario);
