#include "file_errors.h"

EFCreateError::EFCreateError(const std::string& shownName, std::error_code code)
    : Exception("ファイル " + shownName + " を作成できません"),
      reason_(code.message()),
      code_(code)
{
}

EFCreateError::EFCreateError(const std::string& shownName, const std::string& reason)
    : Exception("ファイル " + shownName + " を作成できません"),
      reason_(reason)
{
}

EWriteError::EWriteError(std::error_code code, bool fileIncomplete)
    : Exception("ストリームへの書き込みエラー"),
      reason_(code.message()),
      code_(code),
      fileIncomplete_(fileIncomplete)
{
}

EWriteError::EWriteError(const std::string& reason)
    : Exception("ストリームへの書き込みエラー"),
      reason_(reason)
{
}
