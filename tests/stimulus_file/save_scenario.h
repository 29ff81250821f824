#pragma once

// Helpers of the file writer's tests: plain POSIX, no Qt, so that they run on
// every system the writer is built for.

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
// its message and the system's reason, as "EFCreateError: message (reason)".
std::string SaveFailure(const std::string& name, std::span<const std::uint8_t> bytes = Picture());
std::string SaveFailure(const std::string& name, const std::string& shownName, std::span<const std::uint8_t> bytes);

// Who runs a step: a user and its groups, the first one its own.
struct Account {
    uid_t uid;
    std::vector<gid_t> groups;
};
Account TestUser();
// An ordinary user, for the tests that run as root too.
inline const Account Nobody{65534, {65534}};

// Runs `step` in a child process as `account`, under a 60-second alarm, so
// that a crash, a signal or a hang fails the test instead of ending the test
// program. `asRootFirst` runs in the child before it drops its privileges,
// and returns false when this system does not allow it. Returns "" when the
// step passed, "set-up refused" when `asRootFirst` returned false, or how the
// child ended.
std::string InChild(const std::function<void()>& step, const Account& account,
                    const std::function<bool()>& asRootFirst = {});

// Runs `scenario` as the test's user and, when that is root, once more as an
// ordinary user, each in a new folder of its own (see InChild).
void AsRootAndAsUser(const std::function<void(const std::string& folder)>& scenario);
