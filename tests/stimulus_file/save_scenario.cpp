#include "save_scenario.h"

#include "stimulus_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

std::span<const std::uint8_t> Picture()
{
    static const std::vector<std::uint8_t> picture(480054, 0x5A);
    return picture;
}

std::string ReadFile(const std::string& name)
{
    std::ifstream file(name, std::ios::binary);
    if (!file)
        return "(unreadable)";
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& name, const std::string& bytes)
{
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    file << bytes;
    ASSERT_TRUE(file.flush()) << name;
}

struct stat StatusOf(const std::string& name)
{
    struct stat status {};
    ::lstat(name.c_str(), &status);
    return status;
}

std::string Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().native());
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : " ") + name;
    return list;
}

std::string SaveFailure(const std::string& name, const std::string& shownName, std::span<const std::uint8_t> bytes)
{
    try {
        WriteStimulusFile(name, shownName, bytes);
        return "";
    } catch (const EFCreateError& error) {
        return "EFCreateError: " + error.Message() + " (" + error.Reason() + ")";
    } catch (const EWriteError& error) {
        return "EWriteError: " + error.Message() + " (" + error.Reason() + ")";
    }
}

std::string SaveFailure(const std::string& name, std::span<const std::uint8_t> bytes)
{
    return SaveFailure(name, name, bytes);
}

std::string InChild(const std::function<void(const std::string& folder)>& scenario, uid_t uid, gid_t gid)
{
    char pattern[] = "/tmp/stimulus-file-test-XXXXXX";
    if (::mkdtemp(pattern) == nullptr || ::chown(pattern, uid, gid) != 0)
        return "no scratch folder";
    const std::string folder = pattern;
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(60);
        if (uid != ::geteuid() && (::setgroups(1, &gid) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
            ::_exit(100);
        scenario(folder);
        std::fflush(stdout);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The scenario may have taken write permission from its own folder.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    const std::string who = " (as uid " + std::to_string(uid) + ")";
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status)) + who;
    if (WEXITSTATUS(status) == 100)
        return "could not become the user" + who;
    return WEXITSTATUS(status) == 0 ? "" : "failed" + who;
}

void AsRootAndAsUser(const std::function<void(const std::string& folder)>& scenario)
{
    EXPECT_EQ(InChild(scenario), "");
    if (::geteuid() == 0) {
        EXPECT_EQ(InChild(scenario, OrdinaryUser, OrdinaryGroup), "");
    }
}
