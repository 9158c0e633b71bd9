#pragma once
// The one way the program asks its event loop to end: a close of the main window and a
// quit signal both come here.
//
// A request is remembered, so one made before the loop runs is not lost: the windows are
// shown, and their font pass handles pending events, before the loop starts; a close or a
// quit signal handled then would otherwise leave an invisible process running for good
// (and holding the instance lock). The request cannot be turned down by a window that
// refuses to close.

namespace torvenik {

// Ends the event loop with `code` at once when it runs, else as soon as RunUntilQuit() is
// called. The first request's code is the one returned. GUI thread only.
void RequestQuit(int code);

// True once a request was made and no RunUntilQuit() has used it up yet.
bool QuitRequested();

// Runs the application's event loop until a request; returns the request's code (at once
// when the request came before). The request is used up: QuitRequested() is false again.
int RunUntilQuit();

}  // namespace torvenik
