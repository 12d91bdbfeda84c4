#include "platform/os/Programs.h"
#include "tests/unit/InstallerFixture.h"
#include "tests/unit/StandIn.h"
#include <chrono>
#include <thread>

namespace installer_test {
namespace {

// A stand-in for the suite's main program put beside this test program, where a search by
// bare name looks first, and taken away again; a file that was there already is left alone.
class TStandInBesideTests {
  public:
    explicit TStandInBesideTests(const std::string &name)
        : path_(TestProgramPath().parent_path() / name) {
        if (fs::exists(path_)) {
            why_ = path_.string() + " exists already";
            return;
        }
        try {
            PlaceStandIn(path_);
            owned_ = true;
        } catch (const fs::filesystem_error &) {
            why_ = "cannot write beside the test program, in " + path_.parent_path().string();
        }
    }
    ~TStandInBesideTests() {
        std::error_code ignored;
        if (owned_) fs::remove(path_, ignored);
    }
    TStandInBesideTests(const TStandInBesideTests &) = delete;
    TStandInBesideTests &operator=(const TStandInBesideTests &) = delete;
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
    // Every stand-in started reports where it runs and which file it is.
    FinishWindow() { GiveStandInSteps({{"report", Report().string()}}); }
    ~FinishWindow() override { GiveStandInSteps({}); }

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
};

TEST_F(FinishWindow, OkStartsTheInstalledProgramByItsFullPathAndEnds) {
    TStandInBesideTests decoy("Kestrova.exe");
    if (!decoy.Owned()) GTEST_SKIP() << decoy.Why();
    PlaceStandIn(Install() / "Kestrova.exe");
    ReachTheFinish();
    ASSERT_TRUE(NameTheSameFile(os::FindProgram("Kestrova.exe"), decoy.Path().string()))
        << "a search by bare name would start the decoy";
    shend->Button1.Click();
    EXPECT_TRUE(Application.Terminated());
    const TStandInReport started = AwaitStandInReport(Report());
    ASSERT_TRUE(started.Made) << "nothing was started";
    EXPECT_TRUE(NameTheSameFile(started.File, (Install() / "Kestrova.exe").string()))
        << "the installed program";
    EXPECT_TRUE(NameTheSameFile(started.Folder, Install().string()));
}

TEST_F(FinishWindow, OkEndsQuietlyWhenTheProgramIsMissing) {
    ReachTheFinish();
    shend->Button1.Click();
    EXPECT_TRUE(Application.Terminated());
    EXPECT_TRUE(DefaultErrorBoxes().empty());
    EXPECT_FALSE(Form2->Visible());
}

TEST_F(FinishWindow, ExitEndsWithoutStartingAnything) {
    PlaceStandIn(Install() / "Kestrova.exe");
    ReachTheFinish();
    shend->Button2.Click();
    EXPECT_TRUE(Application.Terminated());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(Report()));
}

} // namespace
} // namespace installer_test
