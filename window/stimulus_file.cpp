#include "stimulus_file.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

EFCreateError::EFCreateError(const QString& path)
    : Exception("ファイル " + path.toStdString() + " を作成できません")
{
}

EWriteError::EWriteError() : Exception("ストリームへの書き込みエラー") {}

namespace {

// A device or a pipe: written where it stands. Opening without blocking keeps
// a pipe that nobody reads from hanging the program; it fails instead.
void WriteInPlace(const QString& path, const QByteArray& name, QByteArrayView bytes)
{
    const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw EFCreateError(path);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            ::close(fd);
            throw EWriteError();
        }
        data += written;
        left -= written;
    }
    if (::close(fd) != 0)
        throw EWriteError();
}

// Root may write any file, but a file without any write permission was made
// read-only on purpose and is not ours to replace.
bool MayReplace(const QByteArray& name, const struct stat& status)
{
    return ::access(name.constData(), W_OK) == 0 && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

} // namespace

void WriteStimulusFile(const QString& path, QByteArrayView bytes)
{
    // A NUL would end the name early for the file system: the file would be
    // written under another name than the one typed.
    if (path.isEmpty() || path.contains(QChar(0)))
        throw EFCreateError(path);
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            throw EFCreateError(path);
        if (!S_ISREG(status.st_mode)) {
            WriteInPlace(path, name, bytes);
            return;
        }
        if (!MayReplace(name, status))
            throw EFCreateError(path);
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(path);
    if (file.write(bytes.data(), bytes.size()) != bytes.size())
        throw EWriteError(); // the temporary file goes with `file`
    if (file.commit())
        return;
    if (file.error() == QFileDevice::RenameError)
        throw EFCreateError(path);
    throw EWriteError(); // flushing the rest failed: the disk is full
}
