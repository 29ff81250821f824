/*
 * Runs a test step in a forked child and turns the child's end into a short text for the parent.
 * InChild forks, changes user in the child, runs the step through FailsIn and hands the outcome
 * back as an exit status, since gtest results recorded in the child stay there. With a callback,
 * the child stops itself and Trace resumes it from stop to stop, pairing Skip and Interrupted to
 * fake an interrupted call. TextAt and DescriptorAt go through the child's /proc entries, so they
 * belong inside that callback.
 */
#include "child_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <sys/ptrace.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

// Exit statuses by which the child tells InChild what happened; a status not handled there counts
// as a failed step.
enum ChildExit { Passed = 0, Failed = 1, NotBecome = 100, SetUpRefused = 101, NotTraced = 102 };

// Whether a check failed in `step`; the test's failures before it do not count.
bool FailsIn(const std::function<void()>& step)
{
    // The fork copies the results recorded so far, so only parts added from here on belong to the
    // step. Needs a running test, as current_test_info() is null outside one.
    const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    const int before = result.total_part_count();
    step();
    for (int part = before; part < result.total_part_count(); ++part)
        if (result.GetTestPartResult(part).failed())
            return true;
    return false;
}

// How the tracer ended a traced child early.
enum class Ended { No, Killed, NotInterrupted };

#ifdef __x86_64__
// Turns the call that the stopped child is about to make into none (number
// -1, which the kernel skips), so that its result can be set when it returns.
bool Skip(pid_t child)
{
    user_regs_struct registers{};
    if (::ptrace(PTRACE_GETREGS, child, nullptr, &registers) != 0)
        return false;
    // At the entry stop orig_rax holds the call's number.
    registers.orig_rax = static_cast<unsigned long long>(-1);
    return ::ptrace(PTRACE_SETREGS, child, nullptr, &registers) == 0;
}

// The result of the call that the stopped child returns from: -EINTR.
bool Interrupted(pid_t child)
{
    user_regs_struct registers{};
    if (::ptrace(PTRACE_GETREGS, child, nullptr, &registers) != 0)
        return false;
    // At the exit stop rax holds the result; the C library turns -EINTR into -1 with errno set to
    // EINTR.
    registers.rax = static_cast<unsigned long long>(-EINTR);
    return ::ptrace(PTRACE_SETREGS, child, nullptr, &registers) == 0;
}
#else
bool Skip(pid_t)
{
    return false;
}
bool Interrupted(pid_t)
{
    return false;
}
#endif

// Follows a traced child from its first stop to its end, calling `before`
// at each system call.
Ended Trace(pid_t child, const BeforeEachCall& before, int& status)
{
    ::waitpid(child, &status, 0);
    // The child ended before its SIGSTOP, for instance because set-up was refused; its exit status
    // goes back to InChild.
    if (!WIFSTOPPED(status))
        return Ended::No;
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int index = 0;
    int signal = 0; // the first stop's SIGSTOP is not passed on
    // True from the entry of a skipped call until its exit stop, where the result is replaced.
    bool interrupting = false;
    const auto kill = [&](Ended ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return ended;
    };
    while (::ptrace(PTRACE_SYSCALL, child, nullptr, signal) == 0 && ::waitpid(child, &status, 0) == child &&
           WIFSTOPPED(status)) {
        // Cleared at each stop, so that a signal is delivered to the child once only.
        signal = 0;
        // PTRACE_O_TRACESYSGOOD adds 0x80 to system call stops, which tells them from a real
        // SIGTRAP.
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status); // the child's own signal
            continue;
        }
        __ptrace_syscall_info call{};
        ::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call);
        if (call.op == PTRACE_SYSCALL_INFO_EXIT && std::exchange(interrupting, false) && !Interrupted(child))
            return kill(Ended::NotInterrupted);
        if (call.op != PTRACE_SYSCALL_INFO_ENTRY)
            continue;
        SystemCall next{index++, static_cast<long>(call.entry.nr), {}, child};
        std::copy(std::begin(call.entry.args), std::end(call.entry.args), next.arguments.begin());
        const Then then = before(next);
        if (then == Then::Kill)
            return kill(Ended::Killed);
        if (then == Then::Interrupt && !(interrupting = Skip(child)))
            return kill(Ended::NotInterrupted);
        if (then == Then::GoUntraced) {
            ::ptrace(PTRACE_DETACH, child, nullptr, 0);
            break;
        }
    }
    // After a detach the status still describes the last stop, so the real end must be awaited. A
    // child that ended in the loop is already reaped.
    if (WIFSTOPPED(status))
        ::waitpid(child, &status, 0);
    return Ended::No;
}

} // namespace

std::string TextAt(const SystemCall& call, std::uint64_t address)
{
    const int memory = ::open(("/proc/" + std::to_string(call.process) + "/mem").c_str(), O_RDONLY | O_CLOEXEC);
    char text[PATH_MAX] = {};
    // Reads up to a buffer's length from the address, usually past the string; the zeroed last
    // byte ends the text, and a failed read leaves it empty.
    static_cast<void>(::pread(memory, text, sizeof text - 1, static_cast<off_t>(address)));
    ::close(memory);
    return text;
}

std::string DescriptorAt(const SystemCall& call, std::uint64_t descriptor)
{
    return "/proc/" + std::to_string(call.process) + "/fd/" + std::to_string(descriptor);
}

std::string LinkText(const std::string& link)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
    // readlink() adds no terminating zero, so the length bounds the text.
    return length < 0 ? "" : std::string(target, static_cast<std::size_t>(length));
}

Account TestUser()
{
    return {::geteuid(), {::getegid()}};
}

std::string InChild(const std::function<void()>& step, const Account& account, const std::function<bool()>& asRootFirst,
                    const BeforeEachCall& before)
{
    // Text still buffered would be copied by the fork and printed twice.
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(60);
        if (asRootFirst && !asRootFirst())
            ::_exit(SetUpRefused);
        // The user changes last, because setgroups() and setgid() need the privileges that
        // setuid() gives up. An account that is already the effective user skips all three.
        if (account.uid != ::geteuid() && (::setgroups(account.groups.size(), account.groups.data()) != 0 ||
                                           ::setgid(account.groups[0]) != 0 || ::setuid(account.uid) != 0))
            ::_exit(NotBecome);
        if (before) {
            if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
                ::_exit(NotTraced);
            ::raise(SIGSTOP); // the tracer counts the calls from here on
        }
        const bool failed = FailsIn(step);
        // _exit() does not flush stdio, so failure messages would be lost without this.
        std::fflush(stdout);
        ::_exit(failed ? Failed : Passed);
    }
    int status = 0;
    const Ended ended = before ? Trace(child, before, status) : Ended::No;
    if (!before)
        ::waitpid(child, &status, 0);
    // Tested before the status, which would otherwise read as killed by signal 9.
    if (ended == Ended::Killed)
        return "killed";
    if (ended == Ended::NotInterrupted)
        return "cannot interrupt";
    const std::string who = " (as uid " + std::to_string(account.uid) + ")";
    // A step that hangs ends here by its alarm, as signal 14.
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status)) + who;
    switch (WEXITSTATUS(status)) {
    case Passed:
        return "";
    case SetUpRefused:
        return "set-up refused";
    case NotTraced:
        return "cannot trace";
    case NotBecome:
        return "could not become the user" + who;
    default:
        return "failed" + who;
    }
}

int SystemCallsOf(const std::function<void()>& step, const Account& account)
{
    int calls = 0;
    // The callback runs in the parent, so it can count in a local variable; the child would change
    // only its own copy.
    const std::string result = InChild(step, account, {}, [&](const SystemCall&) {
        ++calls;
        return Then::Go;
    });
    EXPECT_EQ(result, "");
    return calls;
}
