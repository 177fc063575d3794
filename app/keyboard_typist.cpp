/*
 * Turns text into clicks on the keys of the scene's keyboard. The text is split into code points,
 * key_for picks the key, page and case for each, and press finds that key's object and clicks it
 * through the pointer. Page and shift state are read from the keys each time and not remembered
 * here, so a change made between two calls is noticed. A failure stores its reason in failure_ and
 * ends the typing there; what was typed before it stays.
 */
#include "keyboard_typist.h"

#include <cctype>
#include <vector>

#include "platform/engine/player.h"
#include "platform/text/escape.h"
#include "platform/text/utf8.h"
#include "platform/ui/text_label.h"
#include "pointer_cover.h"

namespace app {

namespace {

constexpr const char* kSymbolsKey = "#+=";
constexpr const char* kShiftKey = "Shift";

// The UTF-8 text split into its code points, each as a text of its own.
std::vector<std::string> code_points(const std::string& text) {
    const auto pieces = text::utf8::split(text);
    return {pieces.begin(), pieces.end()};
}

bool is_ascii_letter(const std::string& character) {
    // The cast is needed because isalpha is undefined for negative values, which a plain char can
    // hold for bytes above 0x7f.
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
        // A KeyFor with a null key stands for the space bar, while nullopt means that no key types
        // the character; callers must test for both.
        return KeyFor{};
    }
    for (const auto& key : keyboard_._keyButtonsList) {
        // Main characters are tried on all keys before the additional ones, so a character found
        // as both is typed without the symbols page. "A" matches the key "a" with shifted true,
        // "a" gives false, and "7" leaves shifted empty, so the shift state is ignored.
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

bool KeyboardTypist::fail(std::string why) {
    // A later success does not clear this, so the text describes the last call only when that call
    // returned false.
    failure_ = std::move(why);
    return false;
}

bool KeyboardTypist::press(const std::string& key_value) {
    const std::string shown_as = "the key " + text::quoted(key_value);
    // Keys are found by object name: the value "Shift" needs an object named "Key Shift".
    engine::GameObject* object = pointer_.game_object().player().find("Key " + key_value);
    const auto* key = object != nullptr ? object->get_component<tevrin::KeyButtonScript>() : nullptr;
    if (key == nullptr || !object->active_in_hierarchy()) {
        return fail(shown_as + " is not shown");
    }
    if (!key->IsEnable()) {
        return fail(shown_as + " cannot be pressed now");
    }
    if (const auto* cover = cover_in_front(pointer_, *object)) {
        return fail(shown_as + " is behind " + text::quoted(cover->name()) + "; nothing more typed");
    }
    if (!pointer_.click(*object)) {
        return fail(shown_as + " cannot be reached");
    }
    return true;
}

bool KeyboardTypist::type(const std::string& text) {
    for (const auto& character : code_points(text)) {
        const auto wanted = key_for(character);
        if (!wanted) {
            return fail("the keyboard has no key for " + text::quoted(character));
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
        const auto on_symbols_page = [&] {
            return key.targetTextKey && key.targetTextKey->text() == key.keyAdditionalValue;
        };
        // A key without an additional value skips this, as it has no second character to switch
        // to.
        if (!key.keyAdditionalValue.empty() && on_symbols_page() != wanted->on_symbols_page) {
            if (!press(kSymbolsKey)) {
                return false;
            }
            // Read again because a successful press shows only that the key was clicked, not that
            // the labels followed.
            if (on_symbols_page() != wanted->on_symbols_page) {
                return fail("the key " + text::quoted(kSymbolsKey) + " did not change the page");
            }
        }
        if (wanted->shifted && key.IsShifted() != *wanted->shifted) {
            if (!press(kShiftKey)) {
                return false;
            }
            if (key.IsShifted() != *wanted->shifted) {
                return fail("the key " + text::quoted(kShiftKey) + " did not change the case");
            }
        }
        // keyValue names the key on both pages, so a symbol is typed through the main character of
        // its key.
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
