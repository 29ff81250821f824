#pragma once

#include "errors.h"

#include <QByteArrayView>
#include <QString>

// The file cannot be created or replaced: "ファイル <path> を作成できません",
// the path exactly as typed.
class EFCreateError : public Exception {
public:
    explicit EFCreateError(const QString& path);
};

// A write ended short, for instance on a full disk.
class EWriteError : public Exception {
public:
    EWriteError();
};

// Writes `bytes` as the file `path` (relative to the current directory when
// not absolute), replacing an earlier file of that name without asking.
//
// A regular file is written under a temporary name in the same folder and put
// in place only when complete, so that a failed save leaves neither a partial
// file nor a damaged earlier one. An existing file keeps its permissions, and
// a symbolic link keeps pointing where it did (the file it names is
// replaced). A file that may not be written (read-only) is refused, even for
// root, rather than replaced behind its owner's back. An existing file that is
// not a regular file (a device, a pipe) is written directly and never
// replaced by a regular file. An empty name, a name holding a NUL character
// or the name of a folder cannot be created.
void WriteStimulusFile(const QString& path, QByteArrayView bytes);
