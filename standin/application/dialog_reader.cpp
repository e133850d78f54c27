/*
 * Reads and closes the dialogs of this thread from a timer. The constructor starts the timer, and
 * at each tick `poll` goes through the thread's windows, storing the title and labels of each new
 * dialog in the current `DialogReader`.
 */
#include "standin/application/dialog_reader.h"

#include "standin/document/text.h"

namespace standin {
namespace {

constexpr UINT kPollMilliseconds = 10;
constexpr auto kDialogClass = OLESTR("#32770");
constexpr auto kReadMark = OLESTR("standin.read");

DialogReader* reader = nullptr;  // A timer's callback has no argument to carry it.

std::string windowText(HWND window) {
  // The extra character is room for the terminating null, which the resize to the returned length
  // drops again.
  flenvik::WideString text(GetWindowTextLengthW(window) + 1, 0);
  text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
  return toUtf8(text);
}

std::string labelsOf(HWND dialog) {
  std::string lines;
  // Each search starts after the label found last; null starts at the first child.
  for (HWND label = nullptr; (label = FindWindowExW(dialog, label, OLESTR("Static"), nullptr));) {
    const LONG kind = GetWindowLongW(label, GWL_STYLE) & SS_TYPEMASK;
    const std::string text = kind == SS_BITMAP || kind == SS_ICON ? "" : windowText(label);
    if (!text.empty()) lines += (lines.empty() ? "" : "\n") + text;
  }
  return lines;
}

BOOL CALLBACK readAndClose(HWND window, LPARAM) {
  OLECHAR className[MAX_PATH] = {};
  GetClassNameW(window, className, MAX_PATH);
  // A dialog may still be open at the next tick, and without the mark it would be listed twice.
  if (flenvik::WideStringView(className) == kDialogClass && !GetPropW(window, kReadMark)) {
    SetPropW(window, kReadMark, window);
    reader->dialogs.push_back({windowText(window), labelsOf(window)});
    // Posted rather than sent, so that the dialog's own message loop receives the key and treats
    // it as Cancel.
    PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
  }
  return TRUE;
}

// The stand-in has no message loop, so this runs only inside that of a modal dialog.
void CALLBACK poll(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), readAndClose, 0);
}

}  // namespace

DialogReader::DialogReader() : timer(SetTimer(nullptr, 0, kPollMilliseconds, poll)) {
  reader = this;
}

DialogReader::~DialogReader() {
  KillTimer(nullptr, timer);
  reader = nullptr;
}

}  // namespace standin
