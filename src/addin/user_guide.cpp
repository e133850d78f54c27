/*
 * Starts the registered PDF viewer on the guide that lies beside the library. The viewer's command
 * line comes from the registry, its placeholder is replaced by the guide's path, and the result is
 * run as a new process. A missing key or placeholder ends in false.
 */
#include "addin/user_guide.h"

#include <algorithm>

#include "platform/com/com_module.h"
#include "platform/com/module_path.h"
#include "platform/com/registry_key.h"

namespace flenvik {
namespace {

constexpr auto kGuideName = OLESTR("Tavrel User Guide For Vestrand.pdf");
constexpr auto kViewerKey = OLESTR("AcroExch.Document\\shell\\open\\command");
constexpr WideStringView kPlaceholder = OLESTR("%1");

// A text that is no path of a file comes back as it is.
WideString longPathForm(const WideString& text) {
  // The first call returns the size with the terminator, the second the length without it: 21,
  // then 20 for a path of 20 characters. A failure gives 0, and the text is returned unchanged.
  WideString converted(GetLongPathNameW(text.c_str(), nullptr, 0), 0);
  const DWORD length =
      GetLongPathNameW(text.c_str(), converted.data(), static_cast<DWORD>(converted.size()));
  return length > 0 && length < converted.size() ? converted.substr(0, length) : text;
}

WideString viewerCommand() {
  RegistryKey key;
  if (key.open(HKEY_CLASSES_ROOT, kViewerKey) != ERROR_SUCCESS) return {};
  return longPathForm(key.readText().value_or(WideString()));
}

bool placeholderIsQuoted(WideStringView command) {
  // An odd number of quotes before the placeholder means that one is still open there.
  return std::ranges::count(command.substr(0, command.find(kPlaceholder)), '"') % 2 == 1;
}

// Replaces the first occurrence only. False when there is none.
bool replacePlaceholder(WideString& text, WideStringView pattern, WideStringView replacement) {
  const size_t position = text.find(pattern);
  if (position == WideString::npos) return false;
  text.replace(position, pattern.size(), replacement);
  return true;
}

// Taken by value because CreateProcessW may write into the buffer.
bool startProcess(WideString commandLine) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, /*bInheritHandles=*/TRUE,
                      CREATE_NEW_CONSOLE, nullptr, nullptr, &startup, &process)) {
    return false;
  }
  // Closing the handles does not end the viewer.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace

bool startUserGuideViewer() {
  WideString command = viewerCommand();
  WideString guide = pathBesideModule(ComModule::current().instance(), kGuideName);
  // The guide's name has spaces, so unquoted it would reach the viewer as several arguments.
  if (!placeholderIsQuoted(command)) guide = OLESTR("\"") + guide + OLESTR("\"");
  return replacePlaceholder(command, kPlaceholder, guide) && startProcess(command);
}

}  // namespace flenvik
