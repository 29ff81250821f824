/*
 * Makes a temporary folder with a random number in its name and deletes it with the object.
 */
#include "fresh_folder.h"

#include <random>

namespace fs = std::filesystem;

FreshFolder::FreshFolder(const std::string& prefix)
    : path_(fs::temp_directory_path() / (prefix + "-" + std::to_string(std::random_device()())))
{
    fs::create_directories(path_);
}

FreshFolder::~FreshFolder()
{
    // A destructor must not throw, so each step takes an error code.
    std::error_code ignored;
    for (auto entry = fs::recursive_directory_iterator(path_, ignored); entry != fs::recursive_directory_iterator();
         entry.increment(ignored)) {
        // Setting permissions follows a link and could change a file outside the folder.
        if (!entry->is_symlink(ignored))
            fs::permissions(entry->path(), fs::perms::owner_write, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}
