#pragma once

// Under wine, the tests run on a desktop of their own: a window of
// 2560 x 1600 on the X display, where wine puts the windows of the tests
// and of every program they start. Wine then knows the screen's size and
// closes windows at once: on the X display itself it takes the size of the
// desktop that its first program of the session made (1024 x 768 when that
// had no display) and waits two seconds for a window manager at each
// window that closes.
//
// Runs the test program again on that desktop when it is not on it yet,
// and returns its status; returns -1 when it already is (or not under
// wine), for the tests to run, once the desktop is ready: wine starts a
// desktop's window with the first window made on it, and goes on setting it
// up (its screens, its focus) for a moment after that window exists.
int RunOnTestDesktop();
