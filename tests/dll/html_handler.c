/* Stands in for the browser registered for .html pages in the test prefix: appends the address
   it is given (its second argument) as a UTF-8 line to the file named by its first. */
#include <windows.h>
#include <shellapi.h>
#include <stdio.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  (void)instance, (void)previous, (void)commandLine, (void)show;
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!args || count < 3) return 1;
  char url[4096];
  const int size = WideCharToMultiByte(CP_UTF8, 0, args[2], -1, url, sizeof url, NULL, NULL);
  FILE* log = _wfopen(args[1], L"ab");
  if (!log || size <= 0) return 1;
  fprintf(log, "%s\n", url);
  fclose(log);
  return 0;
}
