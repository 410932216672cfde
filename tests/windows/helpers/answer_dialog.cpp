// Stands in for the user in front of the open-file dialog: waits for it, records what it shows,
// and then chooses a file or cancels.
//
//   answer_dialog.exe RECORD_FILE TIMEOUT_SECONDS choose PATH
//   answer_dialog.exe RECORD_FILE TIMEOUT_SECONDS cancel
//
// RECORD_FILE receives, in UTF-8:
//   title: TITLE
//   filters: COUNT
//   selected filter: TEXT
// Exit status 0 when a dialog was answered and closed, 1 when none came in time.
#include "helper_common.h"

namespace {

constexpr int kFileTypeCombo = 0x470;  // cmb1
constexpr int kFileNameCombo = 0x47c;  // cmb13, the file name box of explorer-style dialogs
constexpr int kFileNameEdit = 0x480;   // edt1, the file name box of older dialogs

bool IsFileDialog(HWND window) {
  return helper::ClassOf(window) == L"#32770" && ::GetDlgItem(window, kFileTypeCombo) != nullptr;
}

std::string Describe(HWND dialog) {
  HWND types = ::GetDlgItem(dialog, kFileTypeCombo);
  const LRESULT count = ::SendMessageW(types, CB_GETCOUNT, 0, 0);
  const LRESULT selected = ::SendMessageW(types, CB_GETCURSEL, 0, 0);
  std::wstring selectedText;
  if (selected >= 0) {
    const LRESULT length = ::SendMessageW(types, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
    if (length >= 0) {
      selectedText.assign(static_cast<std::size_t>(length) + 1, L'\0');
      ::SendMessageW(types, CB_GETLBTEXT, static_cast<WPARAM>(selected),
                     reinterpret_cast<LPARAM>(selectedText.data()));
      selectedText.resize(static_cast<std::size_t>(length));
    }
  }
  return "title: " + helper::Utf8(helper::TextOf(dialog)) + "\nfilters: " + std::to_string(count) +
         "\nselected filter: " + helper::Utf8(selectedText) + "\n";
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const std::vector<std::wstring> args = helper::Arguments();
  if (args.size() < 3) return 2;
  const double timeout = helper::Seconds(args[1]);
  const bool choose = args[2] == L"choose";
  if (choose && args.size() < 4) return 2;

  HWND dialog = nullptr;
  if (!helper::WaitFor(timeout,
                       [&] { return (dialog = helper::FindTopLevel(IsFileDialog)) != nullptr; })) {
    return 1;
  }
  // The dialog may still be initialising: it is read once its list of file types has a
  // selection and it reads the same twice in a row, however long a busy machine takes for that.
  std::string description;
  std::string previous;
  if (!helper::WaitFor(timeout, [&] {
        previous = description;
        description = Describe(dialog);
        HWND types = ::GetDlgItem(dialog, kFileTypeCombo);
        return ::SendMessageW(types, CB_GETCURSEL, 0, 0) >= 0 && description == previous;
      })) {
    return 1;
  }
  if (!helper::WriteWholeFile(args[0], description)) return 3;
  if (choose) {
    HWND name = ::GetDlgItem(dialog, kFileNameCombo);
    if (name == nullptr) name = ::GetDlgItem(dialog, kFileNameEdit);
    if (name == nullptr) return 4;
    ::SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(args[3].c_str()));
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
  } else {
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDCANCEL)));
  }
  return helper::WaitFor(timeout, [&] { return !::IsWindow(dialog); }) ? 0 : 1;
}
