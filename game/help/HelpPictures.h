#pragma once
// The two pictures of the game's help, drawn in code with the game's peg artwork and
// written to files by the build.
#include "platform/graphics/Bitmap.h"

// The title: the game's name spelt in pegs of the six colours, on white.
TBitmap HelpTitlePicture();
// A row as the board shows it once scored: its black and white counts beside its pegs,
// the code it was played against, and what the counts mean.
TBitmap ScoredRowPicture();
