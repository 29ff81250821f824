#pragma once

// Helpers of the file writer's tests: plain POSIX, no Qt, so that they run on
// every system the writer is built for.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

// The picture that the tests save: a stimulus file's size.
std::span<const std::uint8_t> Picture();

std::string ReadFile(const std::string& name);
void WriteFile(const std::string& name, const std::string& bytes);
// lstat of `name`; st_mode 0 when there is none.
struct stat StatusOf(const std::string& name);
// The names in `folder`, hidden ones included, sorted.
std::string Entries(const std::string& folder);

// What a save failed with: "" when it succeeded, else the exception's name,
// its message and the system's reason, as "EFCreateError: message (reason)".
std::string SaveFailure(const std::string& name, std::span<const std::uint8_t> bytes = Picture());
std::string SaveFailure(const std::string& name, const std::string& shownName, std::span<const std::uint8_t> bytes);

// An ordinary user and group for the tests that drop privileges.
inline constexpr uid_t OrdinaryUser = 65534;
inline constexpr gid_t OrdinaryGroup = 65534;

// Runs `scenario` in a child process, in a new empty folder owned by `uid`,
// as that user (with `gid` as its only group), under a 60-second alarm: a
// crash, a signal or a hang fails the test instead of ending the test program.
// Returns "" or how the child ended.
std::string InChild(const std::function<void(const std::string& folder)>& scenario, uid_t uid = ::geteuid(),
                    gid_t gid = ::getegid());

// Runs `scenario` as the test's user and, when that is root, once more as an
// ordinary user, each in a folder of its own (see InChild).
void AsRootAndAsUser(const std::function<void(const std::string& folder)>& scenario);
