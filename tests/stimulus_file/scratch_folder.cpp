/*
 * Makes a uniquely named folder, gives it to the account under test and deletes it with the
 * object, ignoring errors in the clean-up.
 */
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

ScratchFolder::ScratchFolder(uid_t owner, gid_t group, const std::string& parent)
{
    std::string pattern = parent + "/stimulus-file-test-XXXXXX";
    // mkdtemp replaces the X's in place, so `pattern` then holds the real path.
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    EXPECT_EQ(::chown(pattern.c_str(), owner, group), 0);
    name_ = pattern;
}

ScratchFolder::~ScratchFolder()
{
    namespace fs = std::filesystem;
    // A test may have taken the permission to enter or change its folders.
    std::error_code ignored;
    for (auto entry = fs::recursive_directory_iterator(name_, ignored); entry != fs::recursive_directory_iterator();
         entry.increment(ignored)) {
        // Permissions are added before the increment that enters the folder. Links are skipped, as
        // the change would reach their targets.
        if (entry->is_directory(ignored) && !entry->is_symlink(ignored))
            fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::permissions(name_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(name_, ignored);
}
