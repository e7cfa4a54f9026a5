#pragma once
// A message the game tells before it has a window of its own to tell it in:
// a second copy refused while the first one plays. It is drawn by the game
// all the same (its fonts, shaping and writing direction, its dialog), in a
// small window that stands just for it: the game's message dialog with its
// one OK button, on the game's dark ground.
//
// Return, keypad Enter, Escape and a click on OK answer it, and so do the
// window's close button and Ctrl+Q. A termination signal (the game's
// handlers, ui/entry.h) ends it at once.
#include <cairo.h>

#include <string>

#include "ui/entry.h"

namespace ui {

struct Ctx;

struct Message {
    std::string title;
    std::string text;
    std::string ok;  // the button's label
};

// What a refused second copy tells, in the active language.
Message alreadyRunningMessage();

// The window's size in logical units: the dialog at scale 1 with its
// margin all round, as tall as the title and the wrapped text need. cr is
// any context to measure the texts with.
Size messageWindowSize(cairo_t* cr, const Message& m);

// One frame of the window, drawn over the whole of ctx (its size is the
// window's): the ground and the dialog. True once the player has answered.
bool messageWindowFrame(Ctx& ctx, const Message& m);

enum class MessageShown {
    Answered,  // OK, a key, or the window closed
    Ended,     // a termination signal came first
    Nowhere,   // the video driver shows nothing: there is nobody to show it to
    NoWindow,  // a display, but no window could be had
};

// Opens the window in the middle of the display and runs its frames until
// one of the above. Needs SDL's video; writes no file.
MessageShown showMessageWindow(const Message& m);

} // namespace ui
