// The reference for the programs' start-up: a static FLTK window of a given size that opens
// one font and draws nothing else, the least a window program can do before it maps.
//   empty_window <width> <height>
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <cstdlib>

int main(int argc, char **argv) {
    if (argc != 3) return 2;
    Fl_Window window(std::atoi(argv[1]), std::atoi(argv[2]), "Empty");
    window.end();
    fl_open_display();
    fl_font(FL_HELVETICA, 12);
    fl_width("Kestrova"); // makes the font be opened, not just named
    window.show();
    return Fl::run();
}
