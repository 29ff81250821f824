// Writing a stimulus file: replaced only when complete, never damaging an
// earlier file, refusing what may not be replaced.
#include "stimulus_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// At 480054 bytes this is far above the 4096-byte limit that the full disk test sets, so a write
// of it cannot finish there.
const QByteArray Picture(480054, '\x5A');

// A file that cannot be opened reads as a marker text, so a missing file never compares equal to
// an empty one.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The file is flushed and closed when `file` goes out of scope, so the bytes are on disk before
// the caller's next step. A failed ASSERT marks the test as failed but returns from this helper
// only.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Uses lstat so that a symbolic link reports itself and not its target. The status starts zeroed,
// so a path that does not exist gives mode 0, which matches none of the file type checks.
mode_t Mode(const QString& path)
{
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status.st_mode;
}

// What a write failed with: "" when it succeeded.
std::string Failure(const QString& path, QByteArrayView bytes = Picture)
{
    try {
        WriteStimulusFile(path, bytes);
        return "";
    } catch (const EFCreateError& error) {
        return "EFCreateError: " + error.Message();
    } catch (const EWriteError& error) {
        return "EWriteError: " + error.Message();
    }
}

// Runs `step` in a child process (as the user `uid` when given) and returns
// its exit status: a way to lower privileges or limits without touching the
// test process.
int InChild(const std::function<int()>& step, uid_t uid = ::getuid())
{
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: once the user id is no longer root's, setgid would be refused.
        // Both ends use _exit, so the child runs none of the test process's exit handlers and
        // flushes none of its copied buffers.
        if (uid != ::getuid() && (::setgid(uid) != 0 || ::setuid(uid) != 0))
            ::_exit(100);
        ::_exit(step());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal gives 200 and one that could not change its user gives 100, so
    // neither passes for the 0 that the steps return on success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

class StimulusFile : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    // Hidden entries are listed too, so a leftover temporary file shows even if its name starts
    // with a dot. QDir sorts by name unless told otherwise, which lets tests compare with a fixed
    // list.
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }
    QTemporaryDir dir;
};

TEST_F(StimulusFile, CreatesAndReplacesKeepingPermissions)
{
    // The mask belongs to the whole process, so it is fixed for the check and put back after it.
    // With 022 a new file's usual 0666 becomes 0644.
    const mode_t mask = ::umask(022);
    EXPECT_EQ(Failure(Path("new.bmp")), "");
    EXPECT_EQ(Read(Path("new.bmp")), Picture);
    EXPECT_EQ(Mode(Path("new.bmp")) & 0777, 0644u);
    ::umask(mask);

    Write(Path("old.bmp"), "earlier");
    ::chmod(QFile::encodeName(Path("old.bmp")).constData(), 0640);
    EXPECT_EQ(Failure(Path("old.bmp")), "");
    EXPECT_EQ(Read(Path("old.bmp")), Picture);
    // 0640 differs from the 0644 a new file got above, so this passes only if the earlier file's
    // permissions were carried over.
    EXPECT_EQ(Mode(Path("old.bmp")) & 0777, 0640u);
    EXPECT_EQ(Entries(), (QStringList{"new.bmp", "old.bmp"})) << "no temporary file left";
}

TEST_F(StimulusFile, RelativeNamesAreInTheCurrentFolder)
{
    const QString before = QDir::currentPath();
    // The current folder is shared by the whole process, so it is restored before the result is
    // read through its absolute path.
    QDir::setCurrent(dir.path());
    EXPECT_EQ(Failure("relative"), "");
    QDir::setCurrent(before);
    EXPECT_EQ(Read(Path("relative")), Picture);
}

TEST_F(StimulusFile, ASymbolicLinkKeepsPointingWhereItDid)
{
    Write(Path("target.bmp"), "earlier");
    ASSERT_TRUE(QFile::link(Path("target.bmp"), Path("link.bmp")));
    EXPECT_EQ(Failure(Path("link.bmp")), "");
    EXPECT_TRUE(S_ISLNK(Mode(Path("link.bmp"))));
    EXPECT_EQ(QFile::symLinkTarget(Path("link.bmp")), Path("target.bmp"));
    EXPECT_EQ(Read(Path("target.bmp")), Picture);
}

TEST_F(StimulusFile, WhatCannotBeCreatedIsRefusedWithThePathAsTyped)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    Write(Path("read-only.bmp"), "earlier");
    ::chmod(QFile::encodeName(Path("read-only.bmp")).constData(), 0444);
    // A NUL would end the name early for the file system: "x" must not be written.
    const QString nul = Path("x") + QChar(0) + "y.bmp";
    for (const QString& path : {QString(""), Path("missing/x.bmp"), Path("folder"), Path("read-only.bmp"), nul}) {
        EXPECT_EQ(Failure(path), "EFCreateError: ファイル " + path.toStdString() + " を作成できません");
    }
    EXPECT_EQ(Read(Path("read-only.bmp")), "earlier") << "refused even for root";
    EXPECT_EQ(Entries(), (QStringList{"folder", "read-only.bmp"}));
    EXPECT_FALSE(QDir(Path("missing")).exists());
}

TEST_F(StimulusFile, AFolderWithoutWritePermissionIsRefusedForAnOrdinaryUser)
{
    // 0555 takes away writing but lets other users enter the folder, which the child needs when it
    // runs as another user.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
    const uid_t user = ::getuid() == 0 ? 65534 : ::getuid(); // root writes anywhere: try as nobody
    const int status = InChild([&] { return Failure(Path("x.bmp")).starts_with("EFCreateError") ? 0 : 1; }, user);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(StimulusFile, AFullDiskFailsTheWriteAndKeepsTheEarlierFile)
{
    Write(Path("earlier.bmp"), "earlier");
    // A file size limit makes writes fail as a full disk does.
    const int status = InChild([&] {
        // Going over the limit raises SIGXFSZ, which by default kills the process. With it ignored
        // the write returns an error instead, and the code under test can report it.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return Failure(Path("earlier.bmp")) == "EWriteError: ストリームへの書き込みエラー" ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Read(Path("earlier.bmp")), "earlier");
    EXPECT_EQ(Entries(), QStringList{"earlier.bmp"}) << "no partial file left";
}

TEST(StimulusFileDevices, AreWrittenInPlaceAndNeverReplaced)
{
    // /dev/full opens normally and refuses the bytes, hence a write error and not a create error.
    // The mode checks would catch a regular file put in the device's place.
    EXPECT_EQ(Failure("/dev/full"), "EWriteError: ストリームへの書き込みエラー");
    EXPECT_TRUE(S_ISCHR(Mode("/dev/full")));
    EXPECT_EQ(Failure("/dev/null"), "");
    EXPECT_TRUE(S_ISCHR(Mode("/dev/null")));
}

TEST_F(StimulusFile, APipeWithoutReaderFailsInsteadOfWaiting)
{
    // Opening a pipe for writing normally blocks until a reader appears, so a plain open would
    // hang this test rather than fail it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe")).constData(), 0600), 0);
    EXPECT_EQ(Failure(Path("pipe")), "EFCreateError: ファイル " + Path("pipe").toStdString() + " を作成できません");
    EXPECT_TRUE(S_ISFIFO(Mode(Path("pipe"))));
}

} // namespace
