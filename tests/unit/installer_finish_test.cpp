#include "platform/os/Programs.h"
#include "tests/unit/InstallerFixture.h"
#include <chrono>
#include <thread>

namespace installer_test {
namespace {

// A stand-in for the suite's main program that reports who it is and where it runs.
std::string ReportingProgram(const std::string &who, const fs::path &report) {
    return "#!/bin/sh\n{ echo " + who + "; pwd -P; } > '" + report.string() + ".partial'\nmv '" +
           report.string() + ".partial' '" + report.string() + "'\n";
}

void WriteProgram(const fs::path &path, const std::string &text) {
    WriteText(path, text);
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
}

// A file put beside this test program, where a search by bare name looks first, and
// taken away again; a file that was there already is left alone.
class TFileBesideTests {
  public:
    TFileBesideTests(const std::string &name, const std::string &text)
        : path_(fs::read_symlink("/proc/self/exe").parent_path() / name) {
        if (fs::exists(path_)) {
            why_ = path_.string() + " exists already";
            return;
        }
        std::error_code error;
        WriteText(path_, text);
        fs::permissions(
            path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read, error);
        owned_ = fs::exists(path_) && !error;
        if (!owned_)
            why_ = "cannot write beside the test program, in " + path_.parent_path().string();
    }
    ~TFileBesideTests() {
        std::error_code ignored;
        if (owned_) fs::remove(path_, ignored);
    }
    bool Owned() const { return owned_; }
    // Why the file could not be put there.
    const std::string &Why() const { return why_; }
    const fs::path &Path() const { return path_; }

  private:
    fs::path path_;
    bool owned_ = false;
    std::string why_;
};

class FinishWindow : public InstallerTest {
  protected:
    // Where the installation leaves things: the install folder current, the finish window
    // shown.
    void ReachTheFinish() {
        fs::create_directories(Install());
        StartInstaller();
        fs::current_path(Install());
        shstart->Hide();
        shend->Show();
    }
    fs::path Install() const { return DriveC() / "Kestrova (Shareware)"; }
    fs::path Report() const { return scratch.Path() / "report"; }

    // The started program's report: it runs on its own, so this waits for it a while.
    std::string WaitForReport() {
        for (int tries = 0; tries < 1000 && !fs::exists(Report()); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(Report());
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(FinishWindow, OkStartsTheInstalledProgramByItsFullPathAndEnds) {
    TFileBesideTests decoy("Kestrova.exe", ReportingProgram("decoy", Report()));
    if (!decoy.Owned()) GTEST_SKIP() << decoy.Why();
    WriteProgram(Install() / "Kestrova.exe", ReportingProgram("installed", Report()));
    ReachTheFinish();
    ASSERT_EQ(os::FindProgram("Kestrova.exe"), decoy.Path().string())
        << "a search by bare name would start the decoy";
    shend->Button1.Click();
    EXPECT_TRUE(Application.Terminated());
    EXPECT_EQ(WaitForReport(), "installed\n" + Install().string() + "\n");
}

TEST_F(FinishWindow, OkEndsQuietlyWhenTheProgramIsMissing) {
    ReachTheFinish();
    shend->Button1.Click();
    EXPECT_TRUE(Application.Terminated());
    EXPECT_TRUE(DefaultErrorBoxes().empty());
    EXPECT_FALSE(Form2->Visible());
}

TEST_F(FinishWindow, ExitEndsWithoutStartingAnything) {
    WriteProgram(Install() / "Kestrova.exe", ReportingProgram("installed", Report()));
    ReachTheFinish();
    shend->Button2.Click();
    EXPECT_TRUE(Application.Terminated());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(Report()));
}

} // namespace
} // namespace installer_test
