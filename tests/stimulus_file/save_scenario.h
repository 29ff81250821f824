#pragma once

// Helpers of the POSIX file writer's tests: a file's status, and steps run
// as root and as an ordinary user.

#include "child_step.h"
#include "save_helpers.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

// lstat of `name`; st_mode 0 when there is none.
struct stat StatusOf(const std::string& name);
// What a save may not change of a file, as text: owner, group, mode, links.
std::string Metadata(const std::string& name);
// Writes `bytes` as the file `name`, owned by `account` (its own group).
void WriteFileOf(const Account& account, const std::string& name, const std::string& bytes);
// Runs `scenario` as the test's user and, when that is root, once more as an
// ordinary user, each in a new folder of its own (see InChild).
void AsRootAndAsUser(const std::function<void(const std::string& folder)>& scenario);

// Mounts the file `source` on the name `target` (a container's
// bind-mounted file), in a mount namespace of the calling process's own (a
// child step's), so that nothing outlives it; false where the system does
// not let it.
bool MountOnTheName(const std::string& source, const std::string& target);

// Whether the tests run as root, which they need to become other users (an
// attacker, a victim, a folder's owner). Where not, a test skips with
// NotTestedWithoutRoot(what it would have shown) as its reason: run as a
// plain user, a writer that trusted the wrong owner would pass unseen. CI
// runs them as root.
bool AsRoot();
std::string NotTestedWithoutRoot(const std::string& untested);
