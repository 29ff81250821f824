#include "file_errors.h"

EFCreateError::EFCreateError(const std::string& shownName, const std::string& reason)
    : Exception("ファイル " + shownName + " を作成できません"),
      reason_(reason)
{
}

EWriteError::EWriteError(const std::string& reason, bool fileIncomplete)
    : Exception("ストリームへの書き込みエラー"),
      reason_(reason),
      fileIncomplete_(fileIncomplete)
{
}
