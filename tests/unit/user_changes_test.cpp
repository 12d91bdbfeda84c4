// The user's changes on screen (typing, choosing a drive, scrolling, the caret, moving a
// window) reach the forms through entry points that run as a click's handler runs: each is
// counted as a handler, so a display knows the forms changed, and the display is told once it
// has ended.
#include "platform/forms/Application.h"
#include "platform/forms/DriveComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/HeadlessDisplay.h"
#include "platform/forms/Memo.h"
#include "platform/forms/ScrollBox.h"
#include "tests/unit/TestSupport.h"
#include <gtest/gtest.h>

namespace {

class TChangeCountingDisplay : public THeadlessDisplay {
  public:
    void FormsChanged() override { ++Told; }
    int Told = 0;
};

class UserChanges : public ::testing::Test {
  protected:
    UserChanges() {
        ResetApplication();
        Application.SetDisplay(&display_);
        Application.CreateForm(form_);
        Application.Dispatch([this] { form_->Show(); });
    }
    ~UserChanges() override { ResetApplication(); }

    TChangeCountingDisplay display_;
    TForm *form_ = nullptr;
};

struct ChangeCase {
    const char *what;
    std::function<void()> change;
    std::function<bool()> made;
};

TEST_F(UserChanges, EachIsAHandlerOfItsOwnAndTellsTheDisplay) {
    TEdit edit(form_);
    TDriveComboBox drives(form_);
    ASSERT_FALSE(drives.Items().empty());
    const int lastDrive = int(drives.Items().size()) - 1;
    TScrollBox box(form_);
    box.SetBounds(0, 0, 100, 50);
    TPanel content(&box);
    content.SetBounds(0, 0, 80, 200);
    TMemo memo(form_);
    memo.SetBounds(0, 0, 300, 100);
    memo.Font = MakeFont("MS Sans Serif", 20);
    memo.Lines = {"abcdef", "ghij"};
    const ChangeCase cases[] = {
        {"typing in an edit box", [&] { edit.EnterText("My Suite"); },
         [&] { return edit.Text == "My Suite"; }},
        {"choosing a drive", [&] { drives.Choose(lastDrive); },
         [&] { return drives.ItemIndex() == lastDrive; }},
        {"scrolling, kept within the content", [&] { box.Scroll(1000); },
         [&] { return box.VertScrollBar.Position == 200 - 50 + 2 * box.BorderWidth(); }},
        {"a press in a memo places the caret", [&] { memo.PointAt(30, 25, false); },
         [&] { return memo.CaretPosition == 8 + 3 && memo.SelLength() == 0; }},
        {"a drag stretches the selection", [&] { memo.PointAt(10, 2, true); },
         [&] { return memo.SelStart() == 1 && memo.SelLength() == 10; }},
        {"a caret key", [&] { memo.PressKey(TMemoKey::Home, false); },
         [&] { return memo.CaretPosition == 0; }},
        {"moving a window", [&] { form_->FollowScreen(40, 50, 300, 200); },
         [&] {
             return std::array{form_->Left, form_->Top, form_->ClientWidth, form_->ClientHeight} ==
                    std::array{40, 50, 300, 200};
         }},
    };
    for (const ChangeCase &test : cases) {
        const unsigned long handlers = Application.HandlersRun();
        const int told = display_.Told;
        test.change();
        EXPECT_TRUE(test.made()) << test.what;
        EXPECT_EQ(Application.HandlersRun(), handlers + 1) << test.what;
        EXPECT_EQ(display_.Told, told + 1) << test.what;
    }
}

// Inside a long handler the display learns of the change when the handler ends, as it does of
// a click.
TEST_F(UserChanges, MadeInsideAHandlerTellTheDisplayWhenItEnds) {
    TEdit edit(form_);
    const int told = display_.Told;
    Application.Dispatch([&] {
        edit.EnterText("c:\\evil");
        EXPECT_EQ(display_.Told, told) << "not while the handler runs";
    });
    EXPECT_EQ(edit.Text, "c:\\evil");
    EXPECT_EQ(display_.Told, told + 1);
}

} // namespace
