#include "save_scenario.h"

#include "scratch_folder.h"
#include "stimulus_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

std::span<const std::uint8_t> Picture()
{
    static const std::vector<std::uint8_t> picture(480054, 0x5A);
    return picture;
}

std::string PictureText(std::size_t size)
{
    return std::string(size, '\x5A');
}

std::vector<std::uint8_t> BytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

std::string ReadFile(const std::string& name)
{
    const struct stat status = StatusOf(name);
    const bool lend = S_ISREG(status.st_mode) && ::access(name.c_str(), R_OK) != 0;
    if (lend)
        ::chmod(name.c_str(), status.st_mode | S_IRUSR);
    std::ifstream file(name, std::ios::binary);
    std::string bytes =
        file ? std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()) : "(unreadable)";
    if (lend)
        ::chmod(name.c_str(), status.st_mode & 07777);
    return bytes;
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

std::string Metadata(const std::string& name)
{
    const struct stat status = StatusOf(name);
    char text[80];
    std::snprintf(text, sizeof text, "owner %u group %u mode %04o links %u", unsigned(status.st_uid),
                  unsigned(status.st_gid), unsigned(status.st_mode & 07777), unsigned(status.st_nlink));
    return text;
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
        return "EWriteError: " + error.Message() + " (" + error.Reason() +
               (error.FileIncomplete() ? "; the file is incomplete)" : ")");
    }
}

std::string SaveFailure(const std::string& name, std::span<const std::uint8_t> bytes)
{
    return SaveFailure(name, name, bytes);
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
