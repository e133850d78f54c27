#include "platform/com/registrar.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "platform/com/registry_key.h"

namespace flenvik {
namespace {

struct Value {
  WideString name;  // Empty for a key's default value.
  std::variant<WideString, DWORD> data;
};

struct Key {
  WideString name;
  bool noRemove = false;
  bool forceRemove = false;
  std::vector<Value> values;
  std::vector<Key> children;
};

class ScriptParser {
 public:
  ScriptParser(std::string_view script, std::span<const Registrar::Replacement> replacements)
      : rest(script), replacements(replacements) {
    advance();
  }

  std::optional<std::vector<Key>> parseRoots() {
    std::vector<Key> roots;
    while (!word.empty()) {
      if (!parseKey(roots.emplace_back())) return std::nullopt;
    }
    return roots;
  }

 private:
  // A quoted word keeps its quotes until it is taken, so that it is never mistaken for a keyword.
  void advance() {
    constexpr std::string_view kSpace = " \t\r\n";
    rest.remove_prefix(std::min(rest.find_first_not_of(kSpace), rest.size()));
    const size_t closingQuote = rest.starts_with('\'') ? rest.find('\'', 1) : 0;
    word = rest.substr(0, rest.find_first_of(kSpace, closingQuote));
    rest.remove_prefix(word.size());
  }

  bool accept(std::string_view keyword) {
    if (word != keyword) return false;
    advance();
    return true;
  }

  std::string_view takeWord() {
    std::string_view taken = word;
    advance();
    const bool quoted = taken.size() >= 2 && taken.starts_with('\'') && taken.ends_with('\'');
    return quoted ? taken.substr(1, taken.size() - 2) : taken;
  }

  // Placeholders are replaced after the script is cut into words: a path may hold any character.
  WideString takeText() {
    const WideString raw = widenAscii(takeWord());
    WideString text;
    for (WideStringView unread = raw; !unread.empty();) {
      const auto match = std::ranges::find_if(replacements, [&](const auto& replacement) {
        return unread.starts_with(replacement.placeholder);
      });
      const bool replaced = match != replacements.end();
      text += replaced ? WideStringView(match->text) : unread.substr(0, 1);
      unread.remove_prefix(replaced ? match->placeholder.size() : 1);
    }
    return text;
  }

  bool parseData(Value& value) {
    if (accept("s")) {
      value.data = takeText();
      return true;
    }
    if (!accept("d")) return false;
    const std::string_view digits = takeWord();
    DWORD& number = value.data.emplace<DWORD>();
    return std::from_chars(digits.data(), digits.data() + digits.size(), number).ec == std::errc();
  }

  bool parseNamedValue(Value& value) {
    value.name = takeText();
    return accept("=") && parseData(value);
  }

  bool parseKey(Key& key) {
    key.noRemove = accept("NoRemove");
    key.forceRemove = accept("ForceRemove");
    key.name = takeText();
    if (key.name.empty()) return false;  // It would stand for the parent, and remove that.
    if (accept("=") && !parseData(key.values.emplace_back())) return false;
    if (!accept("{")) return true;
    while (!accept("}")) {
      const bool parsed = accept("val") ? parseNamedValue(key.values.emplace_back())
                                        : parseKey(key.children.emplace_back());
      if (!parsed) return false;
    }
    return true;
  }

  std::string_view rest;
  std::string_view word;  // Empty at the end.
  std::span<const Registrar::Replacement> replacements;
};

HKEY predefinedKey(const Key& root) {
  if (root.name == OLESTR("HKCR")) return HKEY_CLASSES_ROOT;
  if (root.name == OLESTR("HKLM")) return HKEY_LOCAL_MACHINE;
  return nullptr;
}

LSTATUS ignoreMissing(LSTATUS status) {
  return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

LSTATUS deleteTree(HKEY parent, const Key& key) {
  return ignoreMissing(RegDeleteTreeW(parent, key.name.c_str()));
}

LSTATUS writeValue(const RegistryKey& key, const Value& value) {
  if (const auto* text = std::get_if<WideString>(&value.data)) {
    return key.writeText(value.name, *text);
  }
  return key.writeNumber(value.name, std::get<DWORD>(value.data));
}

LSTATUS writeKeys(HKEY parent, const std::vector<Key>& keys) {
  for (const Key& key : keys) {
    RegistryKey opened;
    LSTATUS status = key.forceRemove ? deleteTree(parent, key) : ERROR_SUCCESS;
    if (status == ERROR_SUCCESS) status = opened.create(parent, key.name);
    for (const Value& value : key.values) {
      if (status == ERROR_SUCCESS) status = writeValue(opened, value);
    }
    if (status == ERROR_SUCCESS) status = writeKeys(opened.get(), key.children);
    if (status != ERROR_SUCCESS) return status;
  }
  return ERROR_SUCCESS;
}

LSTATUS removeKeys(HKEY parent, const std::vector<Key>& keys) {
  for (const Key& key : keys) {
    RegistryKey kept;
    LSTATUS status = key.noRemove ? kept.open(parent, key.name) : deleteTree(parent, key);
    if (key.noRemove && status == ERROR_SUCCESS) status = removeKeys(kept.get(), key.children);
    if (ignoreMissing(status) != ERROR_SUCCESS) return status;
  }
  return ERROR_SUCCESS;
}

std::optional<std::string_view> loadScript(HINSTANCE module, UINT id) {
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), OLESTR("REGISTRY"));
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  if (!loaded) return std::nullopt;
  return std::string_view(static_cast<const char*>(LockResource(loaded)),
                          SizeofResource(module, found));
}

}  // namespace

HRESULT Registrar::run(UINT scriptId, Registration direction) const {
  const auto script = loadScript(module, scriptId);
  if (!script) return HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND);
  const auto roots = ScriptParser(*script, replacements).parseRoots();
  if (!roots || !std::ranges::all_of(*roots, predefinedKey)) return E_INVALIDARG;

  const auto apply = direction == Registration::kRegister ? writeKeys : removeKeys;
  for (const Key& root : *roots) {
    const LSTATUS status = apply(predefinedKey(root), root.children);
    if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
  }
  return S_OK;
}

}  // namespace flenvik
