// A signal that arrives while a save writes (a timer, Python's Ctrl-C
// handler, any handler installed without SA_RESTART) interrupts the call,
// which then fails with EINTR having written nothing: the save tries it
// again, in a file and in a pipe, and the picture arrives whole.
#include "save_scenario.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

// Reads the reading end of a pipe to its end, on a thread of its own, after
// waiting `first` (the pipe meanwhile full).
class PipeReader {
public:
    PipeReader(int reader, std::chrono::milliseconds first)
        : thread_([this, reader, first] {
              std::this_thread::sleep_for(first);
              char page[65536];
              for (ssize_t got; (got = ::read(reader, page, sizeof page)) > 0;)
                  read_.append(page, static_cast<std::size_t>(got));
          })
    {
    }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;
    ~PipeReader()
    {
        if (thread_.joinable())
            thread_.join();
    }
    // Once the writing end is closed: all that was read.
    const std::string& Read()
    {
        if (thread_.joinable())
            thread_.join();
        return read_;
    }

private:
    std::string read_;
    std::thread thread_;
};

// The first write of the picture, in a file (pwrite) or a pipe (write),
// fails with EINTR as an interrupted one does.
TEST(InterruptedWrite, IsTriedAgainInAFileAndInAPipe)
{
    const Account user = AsRoot() ? Nobody : TestUser();
    struct Case {
        const char* what;
        std::string earlier; // "": none
        bool linked;         // another name: written in place
        bool pipe;
    };
    for (const Case& c : {Case{"a new file", "", false, false}, Case{"a replaced file", "earlier", false, false},
                          Case{"a file written in place", "earlier", true, false}, Case{"a pipe", "", false, true}}) {
        SCOPED_TRACE(c.what);
        const ScratchFolder scratch(user.uid, user.groups[0]);
        std::string name = scratch.Name() + "/x.bmp";
        if (!c.earlier.empty())
            WriteFileOf(user, name, c.earlier);
        if (c.linked) {
            ASSERT_EQ(::link(name.c_str(), (scratch.Name() + "/b.bmp").c_str()), 0);
        }
        int ends[2] = {-1, -1};
        // What /proc shows for a descriptor of the file written.
        std::string written = scratch.Name() + "/";
        if (c.pipe) {
            ASSERT_EQ(::pipe(ends), 0);
            ASSERT_EQ(::fchown(ends[1], user.uid, user.groups[0]), 0); // the saver's, to open again by name
            name = "/proc/self/fd/" + std::to_string(ends[1]);
            struct stat pipe {};
            ASSERT_EQ(::fstat(ends[1], &pipe), 0);
            written = "pipe:[" + std::to_string(pipe.st_ino) + "]";
        }
        PipeReader reader(ends[0], std::chrono::milliseconds(0));
        bool interrupted = false;
        const std::string result =
            InChild([&] { EXPECT_EQ(SaveFailure(name), ""); }, user, {},
                    [&](const SystemCall& call) {
                        const bool write = call.number == (c.pipe ? SYS_write : SYS_pwrite64);
                        if (interrupted || !write)
                            return Then::Go;
                        if (!LinkText(DescriptorAt(call, call.arguments[0])).starts_with(written))
                            return Then::Go;
                        interrupted = true;
                        return Then::Interrupt;
                    });
        if (c.pipe) {
            ::close(ends[1]);
            EXPECT_TRUE(reader.Read() == PictureText()) << "the pipe's reader got " << reader.Read().size() << " bytes";
            ::close(ends[0]);
        }
        if (result == "cannot trace" || result == "cannot interrupt")
            GTEST_SKIP() << "NOT TESTED: a write interrupted by a signal; this system lets no program trace another, "
                            "or change its calls";
        EXPECT_TRUE(interrupted) << "no write of the picture seen";
        EXPECT_EQ(result, "") << "a write interrupted by a signal (EINTR) was not tried again";
        if (!c.pipe) {
            EXPECT_TRUE(ReadFile(scratch.Name() + "/x.bmp") == PictureText());
        }
    }
}

void Ignore(int)
{
}

// Real signals, every 5 ms, while the pipe is full and the save waits for
// its reader (which reads after 300 ms): each ends the wait early with
// EINTR, and the save waits again.
TEST(InterruptedWrite, SignalsWhileAPipeIsFullAreWaitedOut)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    PipeReader reader(ends[0], std::chrono::milliseconds(300));
    const std::string result = InChild(
        [&] {
            struct sigaction action {};
            action.sa_handler = Ignore; // without SA_RESTART
            ASSERT_EQ(::sigaction(SIGUSR1, &action, nullptr), 0);
            sigevent event{};
            event.sigev_notify = SIGEV_SIGNAL;
            event.sigev_signo = SIGUSR1;
            timer_t timer{};
            ASSERT_EQ(::timer_create(CLOCK_MONOTONIC, &event, &timer), 0);
            const itimerspec every{{0, 5'000'000}, {0, 5'000'000}};
            ASSERT_EQ(::timer_settime(timer, 0, &every, nullptr), 0);
            EXPECT_EQ(SaveFailure("/proc/self/fd/" + std::to_string(ends[1])), "")
                << "a signal during the wait for the pipe's reader failed the save";
            ::timer_delete(timer);
        },
        TestUser());
    ::close(ends[1]);
    EXPECT_EQ(result, "");
    EXPECT_TRUE(reader.Read() == PictureText()) << "the pipe's reader got " << reader.Read().size() << " bytes";
    ::close(ends[0]);
}

} // namespace
