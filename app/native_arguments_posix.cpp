#include "native_arguments.h"

NativeArguments::NativeArguments(int argc, char* argv[]) : texts_(argv, argv + argc) {}

std::filesystem::path NativeArguments::PathOf(const std::string& text) const
{
    // A path made from a std::string keeps its bytes on POSIX.
    return std::filesystem::path(text);
}
