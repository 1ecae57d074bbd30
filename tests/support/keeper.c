/* Holds the Wine services and the desktop process alive for a test run, so test processes never
   start them with ctest's pipes: a desktop started by a test outlives it by a second, and ctest
   waits for it to let go of the test's output. */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show)
{
    (void)instance; (void)previous; (void)commandLine; (void)show;
    GetDesktopWindow();   /* starts the desktop; it stays while this thread is attached to it */
    Sleep(INFINITE);
    return 0;
}
