/*
 * Turns the history and bookmarks lists into plain records of what a user can see and reach in
 * each item, and parses the three-word references that name such a part. Everything about a list
 * starts at shown_server_list, so a list whose page is hidden has no items and no page text.
 * Texts, buttons and fields are taken up only while their objects are active in the hierarchy, so
 * an item's record changes with its state and should be read afresh rather than kept.
 */
#include "server_list_items.h"

#include <fmt/format.h>
#include <algorithm>

#include "frontend/data_binding/data_collection_custom_item_placer.h"
#include "frontend/lists/bookmark_item_template.h"
#include "frontend/lists/history_item_template.h"
#include "platform/text/number.h"
#include "platform/text/words.h"

namespace app {

namespace {

// These words are both what the user types and what the functions here compare with, so a new list
// needs its word in shown_server_list and in parse_item_reference.
constexpr const char* kHistoryList = "history";
constexpr const char* kBookmarksList = "bookmarks";

void add_if_shown(std::vector<ItemPart>& parts, const char* word,
                  const engine::Ref<engine::Component>& control) {
    // Active in the hierarchy, not just by itself: a control under a hidden parent is out of reach
    // and must not be offered as a word.
    if (control != nullptr && control->game_object().active_in_hierarchy()) {
        parts.push_back({word, &control->game_object()});
    }
}

void add_text_if_shown(ServerListItem& item, const char* what, const engine::Ref<ui::TextLabel>& label) {
    if (label != nullptr && label->game_object().active_in_hierarchy()) {
        item.texts.emplace_back(what, label->text());
    }
}

void add_field_texts(ServerListItem& item, const engine::Ref<ui::TextInputField>& label,
                     const engine::Ref<ui::TextInputField>& address) {
    // The " field" suffix tells an editable text from the plain label of the same name, as in
    // "address" and "address field".
    for (const auto& [what, field] : {std::pair{"label", label.get()}, std::pair{"address", address.get()}}) {
        if (field != nullptr && field->game_object().active_in_hierarchy()) {
            item.texts.emplace_back(std::string(what) + " field", field->text());
        }
    }
}

void describe_history_item(ServerListItem& item) {
    const auto parts = tevrin::HistoryItemParts::Of(*item.item);
    add_text_if_shown(item, "label", parts.labelText);
    add_text_if_shown(item, "address", parts.addressText);
    add_text_if_shown(item, "connected", parts.connectionTimeText);
    // The star's state is reported only while its button is shown, and a missing marker object
    // reads as "not bookmarked".
    if (parts.bookmarkButton != nullptr && parts.bookmarkButton->game_object().active_in_hierarchy()) {
        const bool starred = parts.bookmarkedText != nullptr && parts.bookmarkedText->active_self();
        item.texts.emplace_back("star", starred ? "bookmarked" : "not bookmarked");
    }
    add_field_texts(item, parts.labelInputField, parts.addressInputField);
    // The order of these calls is the order in which the words are printed.
    add_if_shown(item.buttons, "star", parts.bookmarkButton);
    add_if_shown(item.buttons, "connect", parts.connectButton);
    add_if_shown(item.buttons, "delete", parts.deleteButton);
    add_if_shown(item.buttons, "apply", parts.confirmButton);
    add_if_shown(item.buttons, "revert", parts.cancelButton);
    add_if_shown(item.fields, "label", parts.labelInputField);
    add_if_shown(item.fields, "address", parts.addressInputField);
}

// Works like the history version, but bookmarks have an edit button and neither a star nor a
// connection time.
void describe_bookmark_item(ServerListItem& item) {
    const auto parts = tevrin::BookmarkItemParts::Of(*item.item);
    add_text_if_shown(item, "label", parts.labelText);
    add_text_if_shown(item, "address", parts.addressText);
    add_field_texts(item, parts.labelInputField, parts.addressInputField);
    add_if_shown(item.buttons, "connect", parts.connectButton);
    add_if_shown(item.buttons, "edit", parts.editButton);
    add_if_shown(item.buttons, "delete", parts.deleteButton);
    add_if_shown(item.buttons, "apply", parts.confirmButton);
    add_if_shown(item.buttons, "revert", parts.cancelButton);
    add_if_shown(item.fields, "label", parts.labelInputField);
    add_if_shown(item.fields, "address", parts.addressInputField);
}

std::optional<int> parse_index(std::string_view text) {
    return text::parse_integer<int>(text, 0);
}

}  // namespace

// Needs a page object as well as a list that is active with all its parents, so callers can take a
// non-null result as visible.
engine::GameObject* shown_server_list(const MenuScene& scene, const std::string& list) {
    const auto shown = [](engine::GameObject* page, engine::GameObject* items) {
        return page != nullptr && items != nullptr && items->active_in_hierarchy() ? items : nullptr;
    };
    if (list == kHistoryList) {
        return shown(scene.history.page.get(), scene.history.list.get());
    }
    if (list == kBookmarksList) {
        return shown(scene.bookmarks.page.get(), scene.bookmarks.list.get());
    }
    return nullptr;
}

std::vector<ServerListItem> server_list_items(const MenuScene& scene, const std::string& list) {
    std::vector<ServerListItem> items;
    engine::GameObject* object = shown_server_list(scene, list);
    if (object == nullptr) {
        return items;
    }
    for (engine::GameObject* child : object->children()) {
        // An item's index is its object's name read as a number; children with other names are not
        // items and are skipped, as are inactive ones.
        const auto index = parse_index(child->name());
        if (!child->active_self() || !index) {
            continue;
        }
        ServerListItem item{list, *index, child, {}, {}, {}};
        if (list == kHistoryList) {
            describe_history_item(item);
        } else {
            // This can only be bookmarks, since any other word gave a null list above.
            describe_bookmark_item(item);
        }
        items.push_back(std::move(item));
    }
    // The order of the children need not follow the indexes, so the items are sorted by number: 2
    // comes before 10.
    std::sort(items.begin(), items.end(),
              [](const ServerListItem& a, const ServerListItem& b) { return a.index < b.index; });
    return items;
}

std::string list_page_text(const MenuScene& scene, const std::string& list) {
    engine::GameObject* object = shown_server_list(scene, list);
    auto* placer =
        object != nullptr ? object->get_component<tevrin::DataCollectionCustomItemPlacer>() : nullptr;
    // A list without a placer has no pages to tell of and is treated like one with a single page.
    if (placer == nullptr || placer->GetPageCount() <= 1) {
        return {};
    }
    const auto range = placer->GetVisibleRange();
    // Entries count from 0 and the end is inclusive, while the page number is raised by one for
    // reading. A start of 50 with 15 entries on visible page 1 gives 50-64 and page 2.
    return fmt::format(", {}-{} of {} (page {} of {})", range.start, range.start + range.count - 1,
                       placer->GetItemCount(), placer->GetVisiblePage() + 1, placer->GetPageCount());
}

// Checks only the form of the text: whether the item exists and has such a part is for the caller
// to find out. The words are copied into strings, so the result does not depend on the text
// afterwards.
std::optional<ItemReference> parse_item_reference(const std::string& text) {
    std::string_view rest = text;
    ItemReference reference;
    reference.list = text::next_word(rest);
    const std::string_view index = text::next_word(rest);
    reference.word = text::next_word(rest);
    // Exactly three words are needed: "history 0" leaves the last one empty, and "history 0
    // connect now" leaves something over, so both are refused.
    if (reference.word.empty() || !text::is_blank(rest)) {
        return std::nullopt;
    }
    if (reference.list != kHistoryList && reference.list != kBookmarksList) {
        return std::nullopt;
    }
    const auto number = parse_index(index);
    if (!number) {
        return std::nullopt;
    }
    reference.index = *number;
    return reference;
}

}  // namespace app
