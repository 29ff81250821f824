// Saving to what is not a regular file: written where it stands, never
// replaced, and never ending or hanging the program.
#include "pipe_head.h"
#include "save_scenario.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

TEST(SpecialFiles, DevicesAreWrittenInPlaceAndNeverReplaced)
{
    AsRootAndAsUser([](const std::string&) {
        EXPECT_EQ(SaveFailure("/dev/full"), "EWriteError: ストリームへの書き込みエラー (No space left on device)");
        EXPECT_TRUE(S_ISCHR(StatusOf("/dev/full").st_mode));
        EXPECT_EQ(SaveFailure("/dev/null"), "");
        EXPECT_TRUE(S_ISCHR(StatusOf("/dev/null").st_mode));
    });
}

TEST(SpecialFiles, APipeWithoutReaderIsRefusedInsteadOfWaiting)
{
    AsRootAndAsUser([](const std::string& folder) {
        ASSERT_EQ(::mkfifo((folder + "/pipe").c_str(), 0600), 0);
        EXPECT_EQ(SaveFailure(folder + "/pipe", "pipe", Picture()),
                  "EFCreateError: ファイル pipe を作成できません (No such device or address)");
        EXPECT_TRUE(S_ISFIFO(StatusOf(folder + "/pipe").st_mode));
    });
}

// The reader of a pipe goes away during the save: a failed write,
// not the end of the program by SIGPIPE (the child would die of it).
TEST(SpecialFiles, APipeWhoseReaderHasGoneFailsTheWrite)
{
    AsRootAndAsUser([](const std::string&) {
        // A pipe named as the renderer's standard output is in
        // `mueller-lyer-render /dev/stdout | head -c 100`.
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const int reader = ends[0];
        const std::string pipe = "/proc/self/fd/" + std::to_string(ends[1]);
        PipeHead head(reader, 100);
        EXPECT_EQ(SaveFailure(pipe), "EWriteError: ストリームへの書き込みエラー (Broken pipe)");
        EXPECT_EQ(head.Wait(), 100u);
        ::close(ends[1]);
    });
}

// A reader that holds the pipe open but never reads: the save gives up after
// a few seconds without progress.
TEST(SpecialFiles, APipeThatIsNeverReadFailsTheWriteInsteadOfHanging)
{
    AsRootAndAsUser([](const std::string& folder) {
        const std::string fifo = folder + "/pipe.bmp";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        const int holder = ::open(fifo.c_str(), O_RDWR);
        ASSERT_GE(holder, 0);
        EXPECT_EQ(SaveFailure(fifo), "EWriteError: ストリームへの書き込みエラー (Connection timed out)");
        ::close(holder);
        EXPECT_TRUE(S_ISFIFO(StatusOf(fifo).st_mode));
    });
}

} // namespace
