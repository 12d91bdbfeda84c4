/*
 * Wraps a message to the screen, sizes a window around it and runs that window in an event loop of
 * its own until it is hidden. RunErrorBox takes the broken lines and the box from LayOutErrorBox,
 * then places the icon, text and button with the same margins, so the two must change together.
 * The button and the window's keys end the loop in the same way: they hide the window, and the
 * caller goes on.
 */
#include "platform/display/fltk/ErrorBox.h"
#include "platform/display/fltk/Fonts.h"
#include "platform/display/fltk/Paint.h"
#include "platform/display/fltk/WindowManager.h"
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>
#include <algorithm>

namespace {

constexpr int Margin = 12;
constexpr int IconSize = 32;
constexpr int ButtonWidth = 75, ButtonHeight = 23;

// Measuring and drawing both take this font; if they differed, the text would no longer fit the
// box laid out for it.
TFont MessageFont() { return MakeFont("MS Sans Serif", 12, clBlack); }

// A red disc with a white cross: the sign that something was stopped.
class TStopIcon : public Fl_Widget {
  public:
    TStopIcon(int x, int y) : Fl_Widget(x, y, IconSize, IconSize) {}
    void draw() override {
        fl_color(ToScreenColor(clRed));
        fl_pie(x(), y(), w(), h(), 0, 360);
        fl_color(ToScreenColor(clWhite));
        fl_line_style(FL_SOLID | FL_CAP_ROUND, 3);
        const int inset = 10;
        fl_line(x() + inset, y() + inset, x() + w() - 1 - inset, y() + h() - 1 - inset);
        fl_line(x() + w() - 1 - inset, y() + inset, x() + inset, y() + h() - 1 - inset);
        // The line style is global drawing state, so it goes back to the default or later lines
        // would be three pixels thick too.
        fl_line_style(0);
    }
};

class TMessageText : public Fl_Widget {
  public:
    TMessageText(int x, int y, int width, int height, const std::string &text)
        : Fl_Widget(x, y, width, height), text_(text) {}
    void draw() override {
        DrawTextLines(MessageFont(), text_, x(), y(), w(), THorizontalPlace::Left);
    }

  private:
    std::string text_;
};

// The OK button: looks like the programs' push buttons and closes the box when clicked.
class TOkButton : public Fl_Widget {
  public:
    TOkButton(int x, int y) : Fl_Widget(x, y, ButtonWidth, ButtonHeight) {}
    void draw() override {
        FillBox(x(), y(), w(), h(), clBtnFace);
        DrawPushButtonFrame(x(), y(), w(), h(), held_);
        const TSize text = MeasureText(MessageFont(), "OK");
        const int shift = held_ ? 1 : 0;
        DrawTextLines(MessageFont(), "OK", x() + shift, y() + (h() - text.Height) / 2 + shift, w(),
                      THorizontalPlace::Centre);
    }
    int handle(int event) override {
        if (event == FL_PUSH || event == FL_DRAG) {
            // Taking the press makes FLTK send the drags and the release here as well. The button
            // rises when the mouse slides off it and sinks again when it comes back.
            held_ = Fl::event_inside(this) != 0;
            redraw();
            return 1;
        }
        if (event != FL_RELEASE) return Fl_Widget::handle(event);
        const bool clicked = held_ && Fl::event_inside(this);
        held_ = false;
        redraw();
        if (clicked) window()->hide();
        return 1;
    }

  private:
    bool held_ = false;
};

// The box closes with its close box, and with Enter, Escape or the space bar as OK.
class TErrorBoxWindow : public Fl_Double_Window {
  public:
    TErrorBoxWindow(int width, int height) : Fl_Double_Window(width, height) {}
    int handle(int event) override {
        if (event == FL_SHOW) DescribeErrorBox(*this);
        // A key that no widget takes as FL_KEYBOARD comes round again as FL_SHORTCUT, so both are
        // checked.
        if (event == FL_KEYBOARD || event == FL_SHORTCUT) {
            const int key = Fl::event_key();
            if (key == FL_Enter || key == FL_KP_Enter || key == FL_Escape || key == ' ') {
                hide();
                return 1;
            }
        }
        return Fl_Double_Window::handle(event);
    }
};

} // namespace

TErrorBoxLayout LayOutErrorBox(const std::string &text, const TScreenArea &workArea) {
    constexpr int TextLeft = Margin + IconSize + Margin;
    // In an area 1024 wide the text may take 768 - 56 - 12 = 700 pixels; the lower bound keeps the
    // width positive in a very narrow area.
    const int widest = std::max(workArea.Width * 3 / 4 - TextLeft - Margin, IconSize);
    // LineWidth and fl_height measure in the current font, so it must be selected before wrapping.
    SelectFont(MessageFont());
    TErrorBoxLayout layout;
    layout.Lines = WrapText(text, widest, [](std::string_view line) { return LineWidth(line); });
    int textWidth = 0;
    for (const std::string &line : layout.Lines)
        textWidth = std::max(textWidth, LineWidth(line));
    const int textHeight = int(layout.Lines.size()) * fl_height();
    const int bodyHeight = std::max(IconSize, textHeight);
    TScreenArea &box = layout.Box;
    box.Width = std::max(TextLeft + textWidth + Margin, ButtonWidth + 2 * Margin);
    // One short line gives 12 + 32 + 12 + 23 + 12 = 91, as the icon is then the taller part of the
    // body.
    box.Height = Margin + bodyHeight + Margin + ButtonHeight + Margin;
    box.Left = std::max(workArea.Left + (workArea.Width - box.Width) / 2, workArea.Left);
    box.Top = std::max(workArea.Top + (workArea.Height - box.Height) / 2, workArea.Top);
    return layout;
}

void RunErrorBox(const std::string &caption, const std::string &text) {
    TScreenArea area;
    Fl::screen_work_area(area.Left, area.Top, area.Width, area.Height);
    const TErrorBoxLayout layout = LayOutErrorBox(text, area);
    std::string shown;
    for (size_t i = 0; i < layout.Lines.size(); ++i)
        shown += (i ? "\n" : "") + layout.Lines[i];
    const TSize textSize = MeasureText(MessageFont(), shown);
    const int textLeft = Margin + IconSize + Margin;
    const int width = layout.Box.Width, height = layout.Box.Height;
    const int bodyHeight = std::max(IconSize, textSize.Height);

    // With a group still current, the new window would become its child instead of a window of its
    // own.
    Fl_Group::current(nullptr);
    TErrorBoxWindow box(width, height);
    box.copy_label(caption.c_str());
    SetProgramClass(box);
    box.color(ToScreenColor(clBtnFace));
    // The window's constructor made it the current group, so these widgets join it and are deleted
    // with it.
    new TStopIcon(Margin, Margin);
    new TMessageText(textLeft, Margin + (bodyHeight - textSize.Height) / 2, textSize.Width,
                     textSize.Height, shown);
    new TOkButton((width - ButtonWidth) / 2, height - Margin - ButtonHeight);
    box.end();
    box.set_modal();
    box.position(layout.Box.Left, layout.Box.Top);
    box.show();
    // Fl::wait keeps handling events, so the other windows are still redrawn meanwhile.
    while (box.shown())
        Fl::wait();
}
