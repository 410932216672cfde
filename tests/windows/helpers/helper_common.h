/*
 * Gives small Win32 programs the steps for driving another process's windows from outside. A
 * caller passes a lambda around FindTopLevel to WaitFor until a window turns up, reads it through
 * Children, ClassOf and TextOf, and hands the result, converted by Utf8, to WriteWholeFile. No
 * state is kept between calls. Failures come back as false, null or an empty string, so the caller
 * picks the exit status.
 */
#pragma once

// What the test instruments share: UTF-8 files, finding windows, bounded waits.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <shellapi.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace helper {

// Converts in two passes: the first call measures, the second fills. Empty text returns early
// because the API rejects a length of 0. As an explicit length is passed, no terminator is
// counted: one U+00E9 gives needed == 2.
inline std::string Utf8(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int size = static_cast<int>(text.size());
  const int needed =
      ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(needed), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), needed, nullptr, nullptr);
  return out;
}

inline std::wstring Wide(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  const int needed = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(needed), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, out.data(), needed);
  return out;
}

// Skips argv[0], the program name, so index 0 is the first real argument.
inline std::vector<std::wstring> Arguments() {
  int count = 0;
  LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::wstring> arguments;
  for (int i = 1; i < count; ++i) arguments.emplace_back(argv[i]);
  ::LocalFree(argv);
  return arguments;
}

// Appends UTF-8 text to a file, opened and closed each time so that another process may read
// the file at any moment.
inline bool AppendToFile(const std::wstring& path, const std::string& text) {
  // FILE_APPEND_DATA puts each write at the end of the file without a seek, and OPEN_ALWAYS
  // creates the file on first use.
  HANDLE file = ::CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok =
      ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  ::CloseHandle(file);
  return ok && written == text.size();
}

// Writes a whole file under a temporary name first, so that a reader never sees half of it.
inline bool WriteWholeFile(const std::wstring& path, const std::string& text) {
  // A leftover partial file must go first, since AppendToFile would add to it.
  const std::wstring partial = path + L".partial";
  ::DeleteFileW(partial.c_str());
  if (!AppendToFile(partial, text)) return false;
  return ::MoveFileExW(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

inline std::string ReadWholeFile(const std::wstring& path) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::string();
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (::ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0) {
    bytes.append(buffer, got);
  }
  ::CloseHandle(file);
  return bytes;
}

// The zeroed buffer makes this an empty string when the call fails, for instance because the
// window has gone.
inline std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  ::GetClassNameW(window, name, 256);
  return name;
}

inline std::wstring TextOf(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  // One extra character for the terminator; the length can be an overestimate, so the text is cut
  // to what was really copied.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int got = ::GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(got < 0 ? 0 : got));
  return text;
}

// The first visible top-level window that `accept` takes, or nothing.
inline HWND FindTopLevel(const std::function<bool(HWND)>& accept) {
  struct Search {
    const std::function<bool(HWND)>* accept;
    HWND found;
  } search{&accept, nullptr};
  ::EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        // Returning FALSE ends the enumeration at the first match.
        if (::IsWindowVisible(window) && (*s->accept)(window)) {
          s->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Holds nested descendants too, not just direct children.
inline std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> children;
  ::EnumChildWindows(
      parent,
      [](HWND child, LPARAM data) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  return children;
}

// Polls `condition` every 50 ms until it holds or `seconds` have passed.
inline bool WaitFor(double seconds, const std::function<bool()>& condition) {
  // The condition is tested before the clock, so it runs at least once even with 0 seconds. With
  // 0.12, tests fall at about 0, 50, 100 and 150 ms.
  const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000.0);
  for (;;) {
    if (condition()) return true;
    if (::GetTickCount64() >= end) return false;
    ::Sleep(50);
  }
}

// Text that is not a number gives 0.
inline double Seconds(const std::wstring& text) {
  return std::wcstod(text.c_str(), nullptr);
}

}  // namespace helper
