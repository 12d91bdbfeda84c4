#include "platform/os/Programs.h"
#include "tests/unit/StandIn.h"
#include "tests/unit/os_test_folder.h"
#include <chrono>
#include <random>
#include <thread>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/wait.h>
#endif

namespace {

class ProgramTest : public OsTestFolder {
  protected:
    void SetUp() override {
        OsTestFolder::SetUp();
        UseDrives("c=" + root_);
        MakeFolder("work");
        MakeFolder("bin");
        std::filesystem::current_path(root_);
        GiveStandInSteps({{"report", At("report")}});
    }
    void TearDown() override {
        GiveStandInSteps({});
        GiveStandInChildSteps({});
        OsTestFolder::TearDown();
    }

    // The started program's report; the program runs on its own, so this waits for it.
    TStandInReport Report() { return AwaitStandInReport(At("report")); }

    // That the started program reported running in `folder` with `arguments`.
    void ExpectRanIn(const std::string &folder, const std::string &arguments) {
        const TStandInReport report = Report();
        ASSERT_TRUE(report.Made) << "the program did not report";
        EXPECT_TRUE(NameTheSameFile(report.Folder, folder));
        EXPECT_EQ(report.Arguments, arguments);
    }
};

TEST_F(ProgramTest, AProgramWithoutExecuteBitRunsInTheGivenFolder) {
    PlaceStandIn(At("bin/Prog.exe"), false);
    ASSERT_TRUE(os::StartProgram(OnDrive("bin\\prog.exe"), OnDrive("WORK")));
    ExpectRanIn(At("work"), "");
}

TEST_F(ProgramTest, AProgramFileOfMachineCodeRunsWithoutExecuteBit) {
    PlaceStandIn(At("bin/Kestrova.exe"), false);
    ASSERT_TRUE(os::StartProgram(At("bin/Kestrova.exe"), At("work")));
    ExpectRanIn(At("work"), "");
}

// A script is run by the interpreter its first line names, which reads it by the descriptor
// of the file opened, even when the file may not be run.
TEST_F(ProgramTest, AScriptWithoutExecuteBitRunsInTheGivenFolder) {
#ifdef _WIN32
    GTEST_SKIP() << "this system runs no script as a program";
#else
    MakeFile("bin/Script.exe", "#!/bin/sh\n{ pwd -P; echo \"$0\"; echo $$; echo \"$*\"; } > \"" +
                                   At("report") + ".partial\"\nmv \"" + At("report") +
                                   ".partial\" \"" + At("report") + "\"\n");
    chmod(At("bin/Script.exe").c_str(), 0644);
    ASSERT_TRUE(os::StartProgram("c:\\bin\\script.exe", "c:\\WORK"));
    ExpectRanIn(At("work"), "");
#endif
}

// Once started, a program that is not watched is nothing of the caller's to collect or close.
TEST_F(ProgramTest, AnExecutableProgramRunsAndLeavesNoChildBehind) {
    PlaceStandIn(At("bin/prog.exe"));
#ifdef _WIN32
    DWORD handlesBefore = 0, handlesAfter = 0;
    GetProcessHandleCount(GetCurrentProcess(), &handlesBefore);
    ASSERT_TRUE(os::StartProgram(OnDrive("bin\\prog.exe"), OnDrive("work")));
    GetProcessHandleCount(GetCurrentProcess(), &handlesAfter);
    EXPECT_EQ(handlesAfter, handlesBefore) << "a handle of the program was left open";
#else
    ASSERT_TRUE(os::StartProgram("c:\\bin\\prog.exe", "c:\\work"));
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
#endif
    ExpectRanIn(At("work"), "");
}

TEST_F(ProgramTest, AWatchFollowsTheStartedProgramUntilItEnds) {
    PlaceStandIn(At("bin/wait.exe"));
    GiveStandInSteps({{"wait", At("report")}});
    os::ProgramWatch watch;
    EXPECT_FALSE(watch.Running()) << "nothing watched yet";
    ASSERT_TRUE(os::StartProgram(OnDrive("bin\\wait.exe"), OnDrive("work"), &watch));
    EXPECT_TRUE(watch.Running());
    MakeFile("report", "end\n");
    bool ended = false;
    for (int tries = 0; tries < 1000 && !ended; ++tries) {
        ended = !watch.Running();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(ended);
}

// A watched program has nothing to do once the program that watched it is gone, however that
// went: killed, it could not end the program itself. The starter is a stand-in that starts
// another, watched, and reports itself once it has.
TEST_F(ProgramTest, AWatchedProgramEndsWithTheProgramThatStartedIt) {
    PlaceStandIn(At("bin/starter.exe"));
    PlaceStandIn(At("bin/wait.exe"));
    GiveStandInSteps({{"start-watched", OnDrive("bin\\wait.exe"), OnDrive("work")},
                      {"report", At("starter report")},
                      {"sleep", "60000"}});
    GiveStandInChildSteps({{"report", At("report")}, {"sleep", "60000"}});
    ASSERT_TRUE(os::StartProgram(OnDrive("bin\\starter.exe"), OnDrive("work")));
    const TStandInReport starter = AwaitStandInReport(At("starter report"));
    const TStandInReport program = Report();
    // The starter goes first whatever the report says, so that no stand-in outlives the test.
    KillProgram(starter.Id);
    ASSERT_TRUE(starter.Made) << "the starter did not start the program";
    ASSERT_TRUE(ProgramEndsWithin(starter.Id, 10000));
    ASSERT_TRUE(program.Made) << "the program did not start";
    EXPECT_TRUE(ProgramEndsWithin(program.Id, 10000));
    KillProgram(program.Id);
}

struct FailureCase {
    const char *program;
    const char *folder;
};

TEST_F(ProgramTest, AProgramThatCannotStartGivesFalse) {
    PlaceStandIn(At("bin/prog.exe"), false);
    MakeFile("bin/text.exe", "not a program\n");
    MakeFile("bin/textx.exe", "not a program\n");
    std::filesystem::permissions(At("bin/textx.exe"), std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    const FailureCase cases[] = {
        {"bin\\missing.exe", "work"},
        {"bin", "work"},
        {"bin\\prog.exe", "missing"},
        {"bin\\prog.exe", "bin\\prog.exe"},
        {"", "work"},
        {"bin\\prog.exe", ""},
        {"bin\\text.exe", "work"},
        {"bin\\textx.exe", "work"},
    };
    for (const FailureCase &test : cases) {
        const std::string program = *test.program ? OnDrive(test.program) : "";
        const std::string folder = *test.folder ? OnDrive(test.folder) : "";
        EXPECT_FALSE(os::StartProgram(program, folder)) << program << " in " << folder;
    }
    EXPECT_FALSE(os::StartProgram("q:\\prog.exe", OnDrive("work"))) << "a drive that is not there";
    EXPECT_FALSE(std::filesystem::exists(At("report")));
}

TEST_F(ProgramTest, ACommandLineNamesAProgramInTheCurrentFolder) {
    PlaceStandIn(At("work/Starter.exe"), false);
    std::filesystem::current_path(At("work"));
    ASSERT_TRUE(os::WinExec("starter one  two"));
    ExpectRanIn(At("work"), "one two");
}

TEST_F(ProgramTest, AQuotedProgramNameMayHoldSpaces) {
    PlaceStandIn(At("work/my prog.exe"), false);
    std::filesystem::current_path(At("work"));
    ASSERT_TRUE(os::WinExec("\"my prog\" x"));
    ExpectRanIn(At("work"), "x");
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
    for (const SearchCase &test : cases) {
        const std::string found = os::FindProgram(test.name);
        if (*test.found)
            EXPECT_TRUE(NameTheSameFile(found, At(test.found))) << test.name;
        else
            EXPECT_EQ(found, "") << test.name;
    }
    EXPECT_TRUE(NameTheSameFile(os::FindProgram(OnDrive("bin\\TOOL")), At("bin/tool.exe")));
    EXPECT_FALSE(os::WinExec("missing"));
    EXPECT_FALSE(os::WinExec("   "));
}

TEST_F(ProgramTest, TheCallersOwnFolderIsSearchedFirst) {
    const std::string name = "kv-os-test-" + std::to_string(std::random_device()());
    const std::string inOwnFolder = (TestProgramPath().parent_path() / (name + ".exe")).string();
    if (!std::ofstream(inOwnFolder)) GTEST_SKIP() << "the test program's folder is read-only";
    MakeFile(name + ".exe");
    const ::testing::AssertionResult foundInOwnFolder =
        NameTheSameFile(os::FindProgram(name), inOwnFolder);
    std::filesystem::remove(inOwnFolder);
    EXPECT_TRUE(foundInOwnFolder);
    EXPECT_TRUE(NameTheSameFile(os::FindProgram(name), At(name + ".exe")));
}

} // namespace
