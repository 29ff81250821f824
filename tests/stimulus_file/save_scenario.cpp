/*
 * Prepares files, accounts and mounts for the save tests and reads back what a save left. Status
 * is taken without following links, so a link is described as itself. Scenarios run in a child
 * under the chosen account, and an empty result from it means success.
 */
#include "save_scenario.h"

#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

struct stat StatusOf(const std::string& name)
{
    // Zeroed because lstat's result is ignored: a missing name then matches no file type.
    struct stat status {};
    ::lstat(name.c_str(), &status);
    return status;
}

std::string Metadata(const std::string& name)
{
    const struct stat status = StatusOf(name);
    char text[80];
    // The mask drops the file type but keeps the set-ID and sticky bits: 0102775 shows as 2775.
    std::snprintf(text, sizeof text, "owner %u group %u mode %04o links %u", unsigned(status.st_uid),
                  unsigned(status.st_gid), unsigned(status.st_mode & 07777), unsigned(status.st_nlink));
    return text;
}

void WriteFileOf(const Account& account, const std::string& name, const std::string& bytes)
{
    WriteFile(name, bytes);
    EXPECT_EQ(::chown(name.c_str(), account.uid, account.groups[0]), 0) << name;
}

void AsRootAndAsUser(const std::function<void(const std::string& folder)>& scenario)
{
    std::vector<Account> accounts{TestUser()};
    if (::geteuid() == 0)
        accounts.push_back(Nobody);
    for (const Account& account : accounts) {
        const ScratchFolder folder(account.uid, account.groups[0]);
        EXPECT_EQ(InChild([&] { scenario(folder.Name()); }, account), "");
    }
}

bool MountOnTheName(const std::string& source, const std::string& target)
{
    // Order matters: the new namespace first, then its mounts made private, or the bind mount
    // could spread back to the parent namespace.
    return ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0;
}

bool AsRoot()
{
    return ::geteuid() == 0;
}

std::string NotTestedWithoutRoot(const std::string& untested)
{
    return "NOT TESTED: " + untested +
           ". This test becomes other users, which needs root; run the tests as root (as CI does) to test it.";
}
