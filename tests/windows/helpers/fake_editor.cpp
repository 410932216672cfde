// Stands in for the IDE's Scintilla editor: a window of a class of its own, in a process of its
// own, that records the editor messages it receives.
//
//   fake_editor.exe HANDLE_FILE LOG_FILE STOP_FILE TIMEOUT_SECONDS [hang]
//
// Writes its window handle (decimal) to HANDLE_FILE once it is up. Appends one line per event to
// LOG_FILE: "MESSAGE WPARAM LPARAM" for SCI_GOTOLINE (2024), SCI_GETLINEENDPOSITION (2136) and
// SCI_SETANCHOR (2026); "box" when the box answerer reports a message box on screen (it sends
// WM_APP first); "activate" when the window is activated after the first of those events. Answers
// SCI_GETLINEENDPOSITION with 5000 + WPARAM, so that the anchor shows where it came from. Ends
// when STOP_FILE exists or after TIMEOUT_SECONDS. With "hang", it stops answering at the first
// SCI_GOTOLINE, like an editor whose thread is blocked: it logs "hung", and only when STOP_FILE
// exists (or TIMEOUT_SECONDS have passed) does it log that message and go on. A test can thus
// tell by the log alone whether the program ended while the editor was still hung.
#include "helper_common.h"

namespace {

constexpr UINT kSciGotoLine = 2024;
constexpr UINT kSciGetLineEndPosition = 2136;
constexpr UINT kSciSetAnchor = 2026;
constexpr LRESULT kLineEndBase = 5000;

struct Editor {
  std::wstring log;
  std::wstring stop;
  ULONGLONG deadline = 0;
  bool messaged = false;
  bool hang = false;
};

void Log(const Editor& editor, const std::string& line) {
  helper::AppendToFile(editor.log, line + "\n");
}

bool StopRequested(const Editor& editor) {
  return ::GetFileAttributesW(editor.stop.c_str()) != INVALID_FILE_ATTRIBUTES ||
         ::GetTickCount64() >= editor.deadline;
}

LRESULT CALLBACK EditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* editor = reinterpret_cast<Editor*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (editor != nullptr) {
    switch (message) {
      case kSciGotoLine:
      case kSciGetLineEndPosition:
      case kSciSetAnchor:
        editor->messaged = true;
        if (editor->hang && message == kSciGotoLine) {
          editor->hang = false;
          Log(*editor, "hung");
          while (!StopRequested(*editor)) ::Sleep(50);
        }
        Log(*editor, std::to_string(message) + " " + std::to_string(static_cast<INT_PTR>(wParam)) +
                         " " + std::to_string(lParam));
        return message == kSciGetLineEndPosition ? kLineEndBase + static_cast<LRESULT>(wParam) : 0;
      case WM_APP:
        editor->messaged = true;
        Log(*editor, "box");
        return 0;
      case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && editor->messaged) Log(*editor, "activate");
        break;
      case WM_TIMER:
        if (StopRequested(*editor)) ::DestroyWindow(window);
        return 0;
      case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
      default:
        break;
    }
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  const std::vector<std::wstring> args = helper::Arguments();
  if (args.size() != 4 && args.size() != 5) return 2;
  Editor editor;
  editor.log = args[1];
  editor.stop = args[2];
  editor.hang = args.size() == 5 && args[4] == L"hang";
  editor.deadline = ::GetTickCount64() + static_cast<ULONGLONG>(helper::Seconds(args[3]) * 1000);

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = EditorProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"TessalinTestScintilla";
  if (::RegisterClassW(&windowClass) == 0) return 3;
  HWND window = ::CreateWindowExW(0, windowClass.lpszClassName, L"Fake editor", WS_OVERLAPPEDWINDOW,
                                  10, 10, 300, 200, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 4;
  ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&editor));
  ::ShowWindow(window, SW_SHOWNORMAL);
  // A second window above the editor: when the message box closes, the system activates the
  // window next in line, which must not be the editor; only SetForegroundWindow may bring the
  // editor up.
  HWND cover = ::CreateWindowExW(0, L"Static", L"Cover", WS_OVERLAPPEDWINDOW, 40, 40, 300, 200,
                                 nullptr, nullptr, instance, nullptr);
  if (cover == nullptr) return 4;
  ::ShowWindow(cover, SW_SHOWNORMAL);
  ::SetTimer(window, 1, 100, nullptr);
  if (!helper::WriteWholeFile(args[0], std::to_string(reinterpret_cast<INT_PTR>(window)))) return 5;

  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return 0;
}
