#include "platform/os/Programs.h"
#include "tests/unit/os_test_folder.h"
#include <cerrno>
#include <chrono>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>

namespace {

// When a test below starts this test program itself, the program only reports its current
// folder to the file that KV_OS_TEST_REPORT names, and ends before any test runs.
const bool kStartedByATest = [] {
    const char *report = std::getenv("KV_OS_TEST_REPORT");
    if (!report) return false;
    const std::string partial = std::string(report) + ".partial";
    std::ofstream(partial) << std::filesystem::current_path().string() << "\n";
    std::rename(partial.c_str(), report);
    _exit(0);
}();

// A program that reports its current folder and arguments the same way.
const char *kReportingScript = "#!/bin/sh\n"
                               "pwd -P > \"$KV_OS_TEST_REPORT.partial\"\n"
                               "echo \"$*\" >> \"$KV_OS_TEST_REPORT.partial\"\n"
                               "mv \"$KV_OS_TEST_REPORT.partial\" \"$KV_OS_TEST_REPORT\"\n";

class ProgramTest : public OsTestFolder {
  protected:
    void SetUp() override {
        OsTestFolder::SetUp();
        UseDrives("c=" + root_);
        MakeFolder("work");
        MakeFolder("bin");
        std::filesystem::current_path(root_);
        setenv("KV_OS_TEST_REPORT", At("report").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("KV_OS_TEST_REPORT");
        OsTestFolder::TearDown();
    }

    void MakeProgram(const std::string &relative, const std::string &content, mode_t mode) {
        MakeFile(relative, content);
        chmod(At(relative).c_str(), mode);
    }

    // The started program's report; the program runs on its own, so this waits for it.
    std::string Report() {
        for (int tries = 0; tries < 1000 && !std::filesystem::exists(At("report")); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return ReadFile("report");
    }
};

TEST_F(ProgramTest, AProgramWithoutExecuteBitRunsInTheGivenFolder) {
    MakeProgram("bin/Prog.exe", kReportingScript, 0644);
    ASSERT_TRUE(os::StartProgram("c:\\bin\\prog.exe", "c:\\WORK"));
    EXPECT_EQ(Report(), At("work") + "\n\n");
}

TEST_F(ProgramTest, AProgramFileOfMachineCodeRunsWithoutExecuteBit) {
    std::filesystem::copy_file("/proc/self/exe", At("bin/Kestrova.exe"));
    chmod(At("bin/Kestrova.exe").c_str(), 0644);
    ASSERT_TRUE(os::StartProgram(At("bin/Kestrova.exe"), At("work")));
    EXPECT_EQ(Report(), At("work") + "\n");
}

TEST_F(ProgramTest, AnExecutableProgramRunsAndLeavesNoChildBehind) {
    MakeProgram("bin/prog.exe", kReportingScript, 0755);
    ASSERT_TRUE(os::StartProgram("c:\\bin\\prog.exe", "c:\\work"));
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    EXPECT_EQ(Report(), At("work") + "\n\n");
}

TEST_F(ProgramTest, AWatchFollowsTheStartedProgramUntilItEnds) {
    MakeProgram("bin/wait.exe",
                "#!/bin/sh\nwhile [ ! -e \"$KV_OS_TEST_REPORT\" ]; do sleep 0.01; done\n", 0755);
    os::ProgramWatch watch;
    EXPECT_FALSE(watch.Running()) << "nothing watched yet";
    ASSERT_TRUE(os::StartProgram("c:\\bin\\wait.exe", "c:\\work", &watch));
    EXPECT_TRUE(watch.Running());
    MakeFile("report", "end\n");
    bool ended = false;
    for (int tries = 0; tries < 1000 && !ended; ++tries) {
        ended = !watch.Running();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(ended);
}

// True once the process has ended, waiting up to ten seconds; it need not be a child here.
bool EndsSoon(pid_t program) {
    const int ended = static_cast<int>(syscall(SYS_pidfd_open, program, 0));
    if (ended < 0) return errno == ESRCH;
    pollfd wait{ended, POLLIN, 0};
    const bool gone = poll(&wait, 1, 10000) == 1;
    close(ended);
    return gone;
}

// A watched program has nothing to do once the program that watched it is gone, however that
// went: killed, it could not end the program itself.
TEST_F(ProgramTest, AWatchedProgramEndsWithTheProgramThatStartedIt) {
    // The report is renamed into place whole, so that it is never read before it is written.
    MakeProgram("bin/wait.exe",
                "#!/bin/sh\necho $$ > \"$KV_OS_TEST_REPORT.partial\"\n"
                "mv \"$KV_OS_TEST_REPORT.partial\" \"$KV_OS_TEST_REPORT\"\nexec sleep 60\n",
                0755);
    const pid_t starter = fork();
    if (starter == 0) {
        os::ProgramWatch watch;
        if (!os::StartProgram("c:\\bin\\wait.exe", "c:\\work", &watch)) _exit(1);
        for (;;)
            pause();
    }
    ASSERT_GT(starter, 0);
    std::istringstream report(Report());
    pid_t program = 0;
    report >> program;
    // The starter goes first whatever the report says, so no copy of this test outlives it.
    ASSERT_EQ(kill(starter, SIGKILL), 0);
    waitpid(starter, nullptr, 0);
    ASSERT_GT(program, 0) << "the program did not start";
    EXPECT_TRUE(EndsSoon(program));
    kill(program, SIGKILL);
}

struct FailureCase {
    const char *program;
    const char *folder;
};

TEST_F(ProgramTest, AProgramThatCannotStartGivesFalse) {
    MakeProgram("bin/prog.exe", kReportingScript, 0644);
    MakeProgram("bin/text.exe", "not a program\n", 0644);
    MakeProgram("bin/textx.exe", "not a program\n", 0755);
    const FailureCase cases[] = {
        {"c:\\bin\\missing.exe", "c:\\work"},
        {"c:\\bin", "c:\\work"},
        {"c:\\bin\\prog.exe", "c:\\missing"},
        {"c:\\bin\\prog.exe", "c:\\bin\\prog.exe"},
        {"", "c:\\work"},
        {"c:\\bin\\prog.exe", ""},
        {"c:\\bin\\text.exe", "c:\\work"},
        {"c:\\bin\\textx.exe", "c:\\work"},
        {"q:\\prog.exe", "c:\\work"},
    };
    for (const FailureCase &test : cases)
        EXPECT_FALSE(os::StartProgram(test.program, test.folder))
            << test.program << " in " << test.folder;
    EXPECT_FALSE(std::filesystem::exists(At("report")));
}

TEST_F(ProgramTest, ACommandLineNamesAProgramInTheCurrentFolder) {
    MakeProgram("work/Starter.exe", kReportingScript, 0644);
    std::filesystem::current_path(At("work"));
    ASSERT_TRUE(os::WinExec("starter one  two"));
    EXPECT_EQ(Report(), At("work") + "\none two\n");
}

TEST_F(ProgramTest, AQuotedProgramNameMayHoldSpaces) {
    MakeProgram("work/my prog.exe", kReportingScript, 0644);
    std::filesystem::current_path(At("work"));
    ASSERT_TRUE(os::WinExec("\"my prog\" x"));
    EXPECT_EQ(Report(), At("work") + "\nx\n");
}

struct SearchCase {
    const char *name;
    const char *found; // relative to the current folder; "" for none
};

TEST_F(ProgramTest, ExeIsAddedOnlyToANameWithoutExtension) {
    MakeFile("KVtemp_1.exe");
    MakeFile("notes.txt");
    MakeFile("bin/tool.exe");
    const SearchCase cases[] = {
        {"KVtemp_1", "KVtemp_1.exe"},
        {"kvtemp_1", "KVtemp_1.exe"},
        {"KVtemp_1.exe", "KVtemp_1.exe"},
        {"notes.txt", "notes.txt"},
        {"notes", ""},
        {"bin", ""},
        {"bin\\tool", "bin/tool.exe"},
        {"", ""},
    };
    for (const SearchCase &test : cases)
        EXPECT_EQ(os::FindProgram(test.name), test.found) << test.name;
    EXPECT_EQ(os::FindProgram("c:\\bin\\TOOL"), At("bin/tool.exe"));
    EXPECT_FALSE(os::WinExec("missing"));
    EXPECT_FALSE(os::WinExec("   "));
}

TEST_F(ProgramTest, TheCallersOwnFolderIsSearchedFirst) {
    const std::string own = std::filesystem::canonical("/proc/self/exe").parent_path();
    const std::string name = "kv-os-test-" + std::to_string(getpid());
    const std::string inOwnFolder = own + "/" + name + ".exe";
    if (!std::ofstream(inOwnFolder)) GTEST_SKIP() << "the test program's folder is read-only";
    MakeFile(name + ".exe");
    const std::string found = os::FindProgram(name);
    std::filesystem::remove(inOwnFolder);
    EXPECT_EQ(found, inOwnFolder);
    EXPECT_EQ(os::FindProgram(name), name + ".exe");
}

} // namespace
