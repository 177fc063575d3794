#include "keyboard_typist.h"

#include <cctype>
#include <vector>

#include "platform/ui/text_label.h"

namespace app {

namespace {

constexpr const char* kSymbolsKey = "#+=";
constexpr const char* kShiftKey = "Shift";

// The UTF-8 text split into its code points (a stray byte stands alone).
std::vector<std::string> code_points(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 1;
        length = std::min(length, text.size() - i);
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

bool is_ascii_letter(const std::string& character) {
    return character.size() == 1 && std::isalpha(static_cast<unsigned char>(character[0])) != 0;
}

std::string lower(const std::string& character) {
    if (!is_ascii_letter(character)) {
        return character;
    }
    return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(character[0]))));
}

}  // namespace

std::optional<KeyboardTypist::KeyFor> KeyboardTypist::key_for(const std::string& character) const {
    if (character == " ") {
        return KeyFor{};
    }
    for (const auto& key : keyboard_._keyButtonsList) {
        if (key && key->keyType == tevrin::KeyType::Character && key->keyValue == lower(character)) {
            std::optional<bool> shifted;
            if (is_ascii_letter(character)) {
                shifted = std::isupper(static_cast<unsigned char>(character[0])) != 0;
            }
            return KeyFor{key.get(), false, shifted};
        }
    }
    for (const auto& key : keyboard_._keyButtonsList) {
        if (key && key->keyType == tevrin::KeyType::Character && key->keyAdditionalValue == character) {
            return KeyFor{key.get(), true, std::nullopt};
        }
    }
    return std::nullopt;
}

std::optional<std::string> KeyboardTypist::untypable(const std::string& text) const {
    for (const auto& character : code_points(text)) {
        if (!key_for(character)) {
            return character;
        }
    }
    return std::nullopt;
}

bool KeyboardTypist::press(const std::string& key_value) {
    return pointer_.click("Key " + key_value);
}

bool KeyboardTypist::type(const std::string& text) {
    for (const auto& character : code_points(text)) {
        const auto wanted = key_for(character);
        if (!wanted) {
            return false;
        }
        if (wanted->key == nullptr) {
            if (!press(tevrin::KeyboardManager::kSpaceKey)) {
                return false;
            }
            continue;
        }
        const tevrin::KeyButtonScript& key = *wanted->key;
        // What the key shows is what it sends: switch pages when it shows the other one of its two
        // characters, and shift when a letter shows the other case.
        // The keyboard may come back up showing one page while its page key counts the other, so a
        // second press of the page key can be needed.
        for (int presses = 0;
             !key.keyAdditionalValue.empty() && key.targetTextKey &&
             (key.targetTextKey->text() == key.keyAdditionalValue) != wanted->on_symbols_page;
             ++presses) {
            if (presses == 2 || !press(kSymbolsKey)) {
                return false;
            }
        }
        for (int presses = 0; wanted->shifted && key.IsShifted() != *wanted->shifted; ++presses) {
            if (presses == 2 || !press(kShiftKey)) {
                return false;
            }
        }
        if (!press(key.keyValue)) {
            return false;
        }
    }
    return true;
}

bool KeyboardTypist::press_command_key(const std::string& key) {
    return press(key);
}

}  // namespace app
