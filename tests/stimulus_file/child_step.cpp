#include "child_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <grp.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum ChildExit { Passed = 0, Failed = 1, NotBecome = 100, SetUpRefused = 101, NotTraced = 102 };

// Whether a check failed in `step`; the test's failures before it do not count.
bool FailsIn(const std::function<void()>& step)
{
    const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    const int before = result.total_part_count();
    step();
    for (int part = before; part < result.total_part_count(); ++part)
        if (result.GetTestPartResult(part).failed())
            return true;
    return false;
}

// Follows a traced child from its first stop to its end, calling `before`
// at each system call; false when `before` killed it.
bool Trace(pid_t child, const BeforeEachCall& before, int& status)
{
    ::waitpid(child, &status, 0);
    if (!WIFSTOPPED(status))
        return true;
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int index = 0;
    int signal = 0; // the first stop's SIGSTOP is not passed on
    while (::ptrace(PTRACE_SYSCALL, child, nullptr, signal) == 0 && ::waitpid(child, &status, 0) == child &&
           WIFSTOPPED(status)) {
        signal = 0;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status); // the child's own signal
            continue;
        }
        __ptrace_syscall_info call{};
        ::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call);
        if (call.op != PTRACE_SYSCALL_INFO_ENTRY)
            continue;
        SystemCall next{index++, static_cast<long>(call.entry.nr), {}, child};
        std::copy(std::begin(call.entry.args), std::end(call.entry.args), next.arguments.begin());
        const Then then = before(next);
        if (then == Then::Kill) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return false;
        }
        if (then == Then::GoUntraced) {
            ::ptrace(PTRACE_DETACH, child, nullptr, 0);
            break;
        }
    }
    if (WIFSTOPPED(status))
        ::waitpid(child, &status, 0);
    return true;
}

} // namespace

Account TestUser()
{
    return {::geteuid(), {::getegid()}};
}

std::string InChild(const std::function<void()>& step, const Account& account, const std::function<bool()>& asRootFirst,
                    const BeforeEachCall& before)
{
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(60);
        if (asRootFirst && !asRootFirst())
            ::_exit(SetUpRefused);
        if (account.uid != ::geteuid() && (::setgroups(account.groups.size(), account.groups.data()) != 0 ||
                                           ::setgid(account.groups[0]) != 0 || ::setuid(account.uid) != 0))
            ::_exit(NotBecome);
        if (before) {
            if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
                ::_exit(NotTraced);
            ::raise(SIGSTOP); // the tracer counts the calls from here on
        }
        const bool failed = FailsIn(step);
        std::fflush(stdout);
        ::_exit(failed ? Failed : Passed);
    }
    int status = 0;
    if (!before)
        ::waitpid(child, &status, 0);
    else if (!Trace(child, before, status))
        return "killed";
    const std::string who = " (as uid " + std::to_string(account.uid) + ")";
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
    const std::string result = InChild(step, account, {}, [&](const SystemCall&) {
        ++calls;
        return Then::Go;
    });
    EXPECT_EQ(result, "");
    return calls;
}
