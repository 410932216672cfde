// Stands in for the user in front of a message box: waits for one, records what it shows and
// presses OK.
//
//   answer_box.exe RECORD_FILE TIMEOUT_SECONDS [EDITOR_HANDLE]
//
// RECORD_FILE receives, in UTF-8:
//   title: TITLE
//   icon: yes|no
//   buttons: TEXT[,TEXT...]
//   text:
//   TEXT (its CR LF line breaks written as LF)
// With EDITOR_HANDLE, the fake editor is told (WM_APP) that the box is on screen before OK is
// pressed, so that its log shows the order of box and editor messages. Exit status 0 when a box
// was answered and closed, 1 when none came in time.
#include "helper_common.h"

namespace {

constexpr int kFileTypeCombo = 0x470;  // cmb1: only file dialogs have it

bool IsMessageBox(HWND window) {
  return helper::ClassOf(window) == L"#32770" && ::GetDlgItem(window, kFileTypeCombo) == nullptr &&
         ::GetDlgItem(window, IDOK) != nullptr;
}

bool IsStaticOfType(HWND window, LONG_PTR type) {
  return helper::ClassOf(window) == L"Static" &&
         (::GetWindowLongPtrW(window, GWL_STYLE) & SS_TYPEMASK) == type;
}

std::string Describe(HWND box) {
  std::string icon = "no";
  std::string buttons;
  std::wstring text;
  for (HWND child : helper::Children(box)) {
    if (!::IsWindowVisible(child)) continue;
    if (IsStaticOfType(child, SS_ICON)) {
      if (::SendMessageW(child, STM_GETICON, 0, 0) != 0) icon = "yes";
    } else if (helper::ClassOf(child) == L"Static") {
      if (text.empty()) text = helper::TextOf(child);
    } else if (helper::ClassOf(child) == L"Button") {
      if (!buttons.empty()) buttons += ",";
      buttons += helper::Utf8(helper::TextOf(child));
    }
  }
  std::string plain;
  for (const char c : helper::Utf8(text)) {
    if (c != '\r') plain.push_back(c);
  }
  return "title: " + helper::Utf8(helper::TextOf(box)) + "\nicon: " + icon +
         "\nbuttons: " + buttons + "\ntext:\n" + plain + "\n";
}

// Whether the box shows its text and a button yet.
bool Filled(HWND box) {
  bool text = false;
  bool button = false;
  for (HWND child : helper::Children(box)) {
    if (!::IsWindowVisible(child)) continue;
    if (helper::ClassOf(child) == L"Button") {
      button = true;
    } else if (helper::ClassOf(child) == L"Static" && !IsStaticOfType(child, SS_ICON) &&
               !helper::TextOf(child).empty()) {
      text = true;
    }
  }
  return text && button;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const std::vector<std::wstring> args = helper::Arguments();
  if (args.size() < 2) return 2;
  const double timeout = helper::Seconds(args[1]);
  HWND editor =
      args.size() > 2
          ? reinterpret_cast<HWND>(static_cast<INT_PTR>(std::wcstoll(args[2].c_str(), nullptr, 10)))
          : nullptr;

  HWND box = nullptr;
  if (!helper::WaitFor(timeout,
                       [&] { return (box = helper::FindTopLevel(IsMessageBox)) != nullptr; })) {
    return 1;
  }
  // The box may still be filling in its controls: it is read once it shows its text and a
  // button and reads the same twice in a row, however long a busy machine takes for that.
  std::string description;
  std::string previous;
  if (!helper::WaitFor(timeout, [&] {
        previous = description;
        description = Describe(box);
        return Filled(box) && description == previous;
      })) {
    return 1;
  }
  if (!helper::WriteWholeFile(args[0], description)) return 3;
  if (editor != nullptr) {
    // A bound for a hung editor only: a busy one still answers within it.
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(editor, WM_APP, 0, 0, SMTO_ABORTIFHUNG, 30000, &ignored);
  }
  ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(box, IDOK)));
  return helper::WaitFor(timeout, [&] { return !::IsWindow(box); }) ? 0 : 1;
}
