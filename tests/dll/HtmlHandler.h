#pragma once
// What the Wine tests of whole runs share: the browser of the test prefix that notes every help
// page F1 opens.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "i18n/text/TextUtils.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowDriver.h"

// The browser of the test prefix: html_handler.exe registered for .html pages, noting each address
// it is opened with in a log; the former registration comes back afterwards.
class THtmlHandler {
 public:
  explicit THtmlHandler(const std::string& log) : Log(log) {
    const std::wstring handler = std::filesystem::absolute(HTML_HANDLER_EXE).wstring();
    const std::wstring command = L"\"" + handler + L"\" \"" + Utf8ToWide(log) + L"\" \"%1\"";
    Saved = Value(L".html");
    Set(L".html", L"TbTestHtmlPage");
    Set(L"TbTestHtmlPage\\shell\\open\\command", command);
  }
  ~THtmlHandler() {
    RegDeleteTreeW(HKEY_CLASSES_ROOT, L"TbTestHtmlPage");
    if (Saved) Set(L".html", *Saved);
    else RegDeleteTreeW(HKEY_CLASSES_ROOT, L".html");
  }
  THtmlHandler(const THtmlHandler&) = delete;
  THtmlHandler& operator=(const THtmlHandler&) = delete;

  // The addresses opened so far.
  std::vector<std::string> Urls() const {
    std::vector<std::string> urls;
    std::istringstream lines(FileBytes(Log));
    for (std::string line; std::getline(lines, line);) urls.push_back(line);
    return urls;
  }

 private:
  static void Set(const wchar_t* key, const std::wstring& value) {
    RegSetKeyValueW(HKEY_CLASSES_ROOT, key, nullptr, REG_SZ, value.c_str(), DWORD((value.size() + 1) * sizeof(wchar_t)));
  }
  static std::optional<std::wstring> Value(const wchar_t* key) {
    wchar_t value[512];
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CLASSES_ROOT, key, nullptr, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) return std::nullopt;
    return value;
  }
  std::string Log;
  std::optional<std::wstring> Saved;
};

// A step that waits until the handler has been opened `count` times (about 10 s at most).
inline driver::TStep AwaitUrls(const THtmlHandler& handler, std::size_t count) {
  return [&handler, count, ticks = 0]() mutable {
    if (handler.Urls().size() >= count) return true;
    if (++ticks < 170) return false;
    ADD_FAILURE() << "the .html handler was opened " << handler.Urls().size() << " times, not " << count;
    return true;
  };
}

