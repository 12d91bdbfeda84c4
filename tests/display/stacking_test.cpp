// How the screen display stacks the windows on a server with no window manager: a window
// shown or activated comes in front, except that a window that belongs to another
// (PopupParent) always lies in front of it, however the other came forward.

// GoogleTest comes before the X headers, whose macro None would break its names.
#include <gtest/gtest.h>

#include "platform/display/ScreenDisplay.h"
#include "platform/display/fltk/FormWindow.h"
#include "platform/forms/Application.h"
#include <FL/Fl.H>
#include <FL/x.H>
#include <string>
#include <vector>

namespace {

class Stacking : public ::testing::Test {
  protected:
    Stacking() {
        Application.Reset();
        screen_ = MakeScreenDisplay();
        Application.SetDisplay(screen_.get());
        destination = Make("Destination", 20, 20);
        box = Make("Box", 40, 40);
        progress = Make("Progress", 60, 60);
        box->PopupParent = destination;
    }
    ~Stacking() override {
        screen_.reset();
        Application.Reset();
    }

    TForm *Make(const char *caption, int left, int top) {
        TForm *form = nullptr;
        Application.CreateForm(form);
        form->Caption = caption;
        form->SetBounds(left, top, 0, 0);
        form->Left = left;
        form->Top = top;
        form->ClientWidth = 200;
        form->ClientHeight = 120;
        return form;
    }

    // Runs the work as a handler, as a click would, and lets the display bring it over.
    static void Handle(const TNotifyEvent &work) {
        Application.Dispatch(work);
        Application.ProcessMessages(0.05);
    }

    // The captions of the shown windows from the back to the front, as the server stacks
    // them.
    static std::vector<std::string> BackToFront() {
        XSync(fl_display, False);
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        XQueryTree(fl_display, RootWindow(fl_display, fl_screen), &root, &parent, &children,
                   &count);
        std::vector<std::string> captions;
        for (unsigned int i = 0; i < count; ++i)
            for (Fl_Window *window = Fl::first_window(); window; window = Fl::next_window(window))
                if (window->shown() && fl_xid(window) == children[i])
                    if (auto *form = dynamic_cast<TFltkFormWindow *>(window))
                        captions.push_back(form->Form().Caption);
        if (children) XFree(children);
        return captions;
    }

    TForm *destination = nullptr, *box = nullptr, *progress = nullptr;

  private:
    std::unique_ptr<TDisplay> screen_;
};

TEST_F(Stacking, AWindowShownComesInFrontOfTheOneThatWasInFront) {
    Handle([&] { destination->Show(); });
    Handle([&] { progress->Show(); });
    EXPECT_EQ(BackToFront(), (std::vector<std::string>{"Destination", "Progress"}));
    Handle([&] { Application.ActivateForm(*destination); });
    EXPECT_EQ(BackToFront(), (std::vector<std::string>{"Progress", "Destination"}))
        << "a window made active comes in front";
}

// The refusal of a failed staging: the box is shown, the progress window hidden and the
// destination window shown again, last, as the active window; the box still lies in front.
TEST_F(Stacking, AWindowStaysInFrontOfTheWindowItBelongsTo) {
    Handle([&] { destination->Show(); });
    Handle([&] {
        destination->Hide();
        progress->Show();
    });
    Handle([&] {
        box->Show();
        progress->Hide();
        destination->Show();
    });
    EXPECT_EQ(Application.ActiveForm(), destination);
    EXPECT_EQ(BackToFront(), (std::vector<std::string>{"Destination", "Box"}));
    Handle([&] { Application.ActivateForm(*box); });
    Handle([&] { Application.ActivateForm(*destination); });
    EXPECT_EQ(BackToFront(), (std::vector<std::string>{"Destination", "Box"}))
        << "the destination window made active again stays behind the box";
    Handle([&] { progress->Show(); });
    EXPECT_EQ(BackToFront(), (std::vector<std::string>{"Destination", "Box", "Progress"}))
        << "a window of no owner shown later comes in front of both";
}

} // namespace
