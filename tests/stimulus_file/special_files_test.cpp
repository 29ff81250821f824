// Saving to what is not a regular file: written where it stands, never
// replaced, and never ending or hanging the program.
#include "file_errors.h"
#include "file_handle.h"
#include "pipe_head.h"
#include "save_scenario.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <thread>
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
// the stated 3 s without progress (not at its 10 s deadline, nor later).
TEST(SpecialFiles, APipeThatIsNeverReadFailsTheWriteInsteadOfHanging)
{
    AsRootAndAsUser([](const std::string& folder) {
        using namespace std::chrono;
        const std::string fifo = folder + "/pipe.bmp";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        const int holder = ::open(fifo.c_str(), O_RDWR);
        ASSERT_GE(holder, 0);
        const steady_clock::time_point start = steady_clock::now();
        EXPECT_EQ(SaveFailure(fifo), "EWriteError: ストリームへの書き込みエラー (Connection timed out)");
        const auto took = duration_cast<milliseconds>(steady_clock::now() - start);
        EXPECT_TRUE(took >= seconds(3) && took < seconds(5))
            << "a pipe that takes no byte fails the save after 3 s without progress; this one after " << took.count()
            << " ms";
        ::close(holder);
        EXPECT_TRUE(S_ISFIFO(StatusOf(fifo).st_mode));
    });
}

// A reader that takes a page now and then never lets the write stall for
// long, but would hold the save for a minute (480054 bytes, a page every
// 100 ms): the whole write has a deadline too. Here at 1 s rather than the
// save's 10 s.
TEST(SpecialFiles, ASlowReaderFailsTheWriteAtItsDeadline)
{
    using namespace std::chrono;
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::size_t read = 0;
    std::atomic<bool> failed = false;
    std::thread reader([&] {
        char page[4096];
        for (ssize_t got; (got = ::read(ends[0], page, sizeof page)) > 0;) {
            read += static_cast<std::size_t>(got);
            if (!failed)
                std::this_thread::sleep_for(milliseconds(100));
        }
        ::close(ends[0]);
    });
    FileHandle writer(ends[1]);
    try {
        writer.WriteWithin(Picture(), milliseconds(3000), steady_clock::now() + seconds(1));
        ADD_FAILURE() << "the whole picture was written";
    } catch (const EWriteError& error) {
        EXPECT_EQ(error.Reason(), "Connection timed out");
    }
    failed = true;
    writer.Close();
    reader.join();
    EXPECT_LT(read, Picture().size());
}

} // namespace
