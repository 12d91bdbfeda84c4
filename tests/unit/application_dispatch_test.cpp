// The application's dispatch: whatever a handler throws ends that handler alone, is shown in
// the error box under the application title, and leaves the application as ready for the
// next handler as before.
#include "platform/forms/Application.h"
#include "tests/unit/TestSupport.h"
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace {

struct ThrownCase {
    const char *what;
    std::function<void()> fail;
    const char *shown;
};

class DispatchTest : public ::testing::Test {
  protected:
    DispatchTest() {
        ResetApplication();
        Application.Title = "Kestrova Installer";
        Application.CreateForm(mainForm);
        Application.CreateForm(otherForm);
    }
    ~DispatchTest() override { ResetApplication(); }

    TForm *mainForm = nullptr;
    TForm *otherForm = nullptr;
};

TEST_F(DispatchTest, EveryKindOfErrorIsShownAndTheNextHandlerRunsAsUsual) {
    const ThrownCase cases[] = {
        {"the platform's own", [] { throw Exception("Cannot open file ShInst.DAT"); },
         "Cannot open file ShInst.DAT."},
        {"running out of memory", [] { throw std::bad_alloc(); }, "Out of memory."},
        {"a standard error", [] { throw std::length_error("vector too long"); },
         "vector too long."},
        {"anything else", [] { throw 42; }, "Unknown error."},
    };
    for (const ThrownCase &test : cases) {
        bool after = false;
        Application.Dispatch([&] {
            test.fail();
            after = true;
        });
        EXPECT_FALSE(after) << test.what << ": the handler went on";
        ASSERT_FALSE(ErrorBoxes().empty()) << test.what;
        EXPECT_EQ(ErrorBoxes().back().Caption, "Kestrova Installer") << test.what;
        EXPECT_EQ(ErrorBoxes().back().Text, test.shown) << test.what;
        // A window shown by the next handler is activated once that handler returns, which
        // happens only when no dispatch is counted as still running.
        otherForm->Hide();
        Application.Dispatch([&] { otherForm->Show(); });
        EXPECT_EQ(Application.ActiveForm(), otherForm) << test.what;
    }
}

TEST_F(DispatchTest, AnErrorInANestedHandlerEndsOnlyThatHandler) {
    bool outerWentOn = false;
    Application.Dispatch([&] {
        Application.Dispatch([] { throw std::runtime_error("inner"); });
        outerWentOn = true;
        otherForm->Show();
        EXPECT_NE(Application.ActiveForm(), otherForm) << "activated before the handler ended";
    });
    EXPECT_TRUE(outerWentOn);
    ASSERT_EQ(ErrorBoxes().size(), 1u);
    EXPECT_EQ(ErrorBoxes()[0].Text, "inner.");
    EXPECT_EQ(Application.ActiveForm(), otherForm);
}

} // namespace
