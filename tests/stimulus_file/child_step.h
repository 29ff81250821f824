#pragma once

// Steps of the file writer's tests run in a child process: as another user,
// killed or traced one system call at a time, without ending the test
// program. Plain POSIX (and Linux's ptrace), no Qt.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// Who runs a step: a user and its groups, the first one its own.
struct Account {
    uid_t uid;
    std::vector<gid_t> groups;
};
Account TestUser();
// Ordinary users, for the tests that run as root: they need no account of
// the system's (nothing to make or remove), only ids that nobody else uses.
// Attacker and Victim share the group 3000, a lab's.
inline const Account Nobody{65534, {65534}};
inline const Account Attacker{4001, {4001, 3000}};
inline const Account Victim{4002, {4002, 3000}};

// A system call that a traced step is about to make.
struct SystemCall {
    int index;   // 0 for the step's first
    long number; // SYS_openat, SYS_renameat ...
    std::array<std::uint64_t, 6> arguments;
    pid_t process; // the child, stopped: its /proc entries tell what the arguments name
};

// The text at `address` in the stopped process (a name that the call takes).
std::string TextAt(const SystemCall& call, std::uint64_t address);
// The name by which /proc shows the stopped process's open descriptor: a
// stat() of it describes the file, and its link text names it.
std::string DescriptorAt(const SystemCall& call, std::uint64_t descriptor);
// A symbolic link's text; "" where there is none.
std::string LinkText(const std::string& link);

// What a traced step does next: make the call and stop before the next one,
// make it and run on untraced, die before it (SIGKILL), or skip it and see
// it fail with EINTR, as a call that a signal interrupts does (where the
// tracer can change a call: x86-64; elsewhere InChild returns "cannot
// interrupt").
enum class Then { Go, GoUntraced, Kill, Interrupt };
using BeforeEachCall = std::function<Then(const SystemCall&)>;

// Runs `step` in a child process as `account`, under a 60-second alarm, so
// that a crash, a signal or a hang fails the test instead of ending the test
// program. `asRootFirst` runs in the child before it drops its privileges,
// and returns false when this system does not allow it. With `before`, the
// child stops before each system call of the step to call it, which may act
// meanwhile (swap a name, run another save) and tells whether the child
// makes the call or is killed: a race run at each point where it could
// strike, one point at a time, and so decided by construction.
//
// Returns "" when the step passed, "set-up refused" when `asRootFirst`
// returned false, "killed" when `before` killed it, "cannot trace" where the
// system lets no program trace another (an emulator), "cannot interrupt"
// (see Then::Interrupt), or how the child ended.
std::string InChild(const std::function<void()>& step, const Account& account,
                    const std::function<bool()>& asRootFirst = {}, const BeforeEachCall& before = {});

// How many system calls `step` makes as `account`.
int SystemCallsOf(const std::function<void()>& step, const Account& account);
