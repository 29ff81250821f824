/*
 * Builds the exceptions for a file that cannot be created and for a write that ends short, putting
 * the system's error code into words.
 */
#include "file_errors.h"

#include "system_errors.h"

namespace {

std::string Incomplete(std::error_code code)
{
    return code.message() + "; the file is incomplete";
}

} // namespace

EFCreateError::EFCreateError(const std::string& shownName, std::error_code code, const std::string& happened)
    : Exception("ファイル " + shownName + " を作成できません"),
      reason_(happened.empty() ? code.message() : happened + " (" + code.message() + ")"),
      code_(code)
{
}

// The second argument to Exception stays empty unless fileIncomplete is set, while reason_ holds
// the system's message either way.
EWriteError::EWriteError(std::error_code code, bool fileIncomplete)
    : Exception("ストリームへの書き込みエラー", fileIncomplete ? Incomplete(code) : std::string()),
      reason_(fileIncomplete ? Incomplete(code) : code.message()),
      code_(code),
      fileIncomplete_(fileIncomplete)
{
}

void Refuse(const std::string& shownName, SystemError error, const std::string& happened)
{
    throw EFCreateError(shownName, ErrorCodeOf(error), happened);
}
