/* Holds the Wine services alive for a test run, so test processes never start them with ctest's pipes. */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show)
{
    (void)instance; (void)previous; (void)commandLine; (void)show;
    Sleep(INFINITE);
    return 0;
}
