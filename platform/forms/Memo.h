#pragma once
// A multi-line text box. The programs use it read-only, to show text the user can place
// the caret in and select but not change. It wraps its lines at its width and has no
// scroll bars of its own. Like every text field it is white with a sunken border, unless
// the program takes the border away or gives it a colour.
#include "platform/forms/Controls.h"
#include "platform/forms/TextLayout.h"
#include <optional>
#include <string>
#include <vector>

// The keys a memo answers: those that move its caret, Select All (Ctrl+A) and Copy (Ctrl+C).
// Each display maps its own keys onto these; keys that would type, delete or paste do nothing.
enum class TMemoKey { Left, Right, Home, End, Up, Down, SelectAll, Copy };

// Where the caret stands among the shown lines: on the first line that reaches its place, at
// `Offset` pixels from that line's left edge.
struct TCaretPlace {
    size_t Line = 0;
    int Offset = 0;
};

// The selected part of one shown line: its characters from `From` to `To` in the line's
// text, lying from `Left` to `Right` pixels from the line's left edge.
struct TLinePart {
    size_t From = 0, To = 0;
    int Left = 0, Right = 0;
};

class TMemo : public TControl {
  public:
    explicit TMemo(TControl *parent) : TControl(parent) { Color = clWindow; }

    // The most characters a memo holds, each line break counted as CR LF: the default text
    // limit of the classic edit control, 32767, whose lengths are 16-bit signed counts. A
    // help page is a few thousand characters, so the limit only stops a wrong file.
    static constexpr int Capacity = 32767;
    // Room kept clear between the text and the memo's left and right edges.
    static constexpr int TextMargin = 2;

    std::vector<std::string> Lines;
    bool ReadOnly = true;
    bool WordWrap = true;
    bool Border = true;
    // The caret, and the other end of the selection, as places in Text(); equal when
    // nothing is selected. The user moves them; the text itself never changes on screen.
    int CaretPosition = 0;
    int SelectionAnchor = 0;

    void Clear();
    // Replaces the lines with those of a text file read whole, where a CR LF pair, a lone
    // CR and a lone LF each end a line. Throws "Cannot open file <path>", or "Text exceeds
    // memo capacity" for a text longer than Capacity; either way the memo keeps its lines.
    void LoadFromFile(const std::string &path);

    // The lines as one text, joined by CR LF.
    std::string Text() const;
    int SelStart() const;
    int SelLength() const;
    std::string SelText() const;
    // Moves the caret; with `extend` the selection stretches from its anchor to the caret.
    void MoveCaret(int position, bool extend);
    // The user pressed the key. It does what the key does: a caret key moves the caret over
    // the shown lines, stepping over a line break whole, Up and Down keeping the caret's
    // distance from the left edge; with `extend` (Shift held) the selection stretches. Copy
    // puts the selection on the display's clipboard, unless nothing is selected.
    void PressKey(TMemoKey key, bool extend);
    // The user pressed or dragged the mouse at (x, y), as PositionAt measures: the caret goes
    // to the place nearest to it; with `extend` the selection stretches to there.
    void PointAt(int x, int y, bool extend);
    // The place in the text nearest to the point (x, y), measured from the left edge of the
    // text's first shown line, at its top: where a click there puts the caret.
    int PositionAt(int x, int y) const;
    TCaretPlace CaretPlace() const;
    // None where the selection does not reach the line.
    std::optional<TLinePart> SelectionOn(const TWrappedLine &line) const;

    // A read-only memo without a border reads as plain text: it shows no caret and Tab passes
    // it by, as it passes a label by, while the mouse still selects in it to copy.
    bool ReadsAsPlainText() const { return ReadOnly && !Border; }
    // The sunken frame that a memo with a border draws inside its edges.
    int FrameWidth() const { return Border ? 2 : 0; }
    // The width the text wraps at, inside the frame and the margins.
    int TextWidth() const { return Width - 2 * (FrameWidth() + TextMargin); }
    // From one shown line to the next: the character height and two pixels of leading.
    int LinePitch() const { return EffectiveFont().PixelHeight() + 2; }
    // The lines as the memo shows them, wrapped at TextWidth() in the memo's font as the
    // application's display measures it, so that they are the lines on screen.
    std::vector<TWrappedLine> ShownLines() const;
    // How many lines the memo shows: none for no text, and a break that ends the text
    // adds no empty line.
    int LineCount() const { return int(ShownLines().size()); }

  private:
    // Where a caret key puts the caret.
    int CaretAfter(TMemoKey key) const;
};

// How the application's display measures text in the font.
TMeasureText DisplayMeasure(const TFont &font);
