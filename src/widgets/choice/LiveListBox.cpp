// The list box. The tree's "text_items" is kept beside the rows, and edited in place.

#include "binding/class.h"
#include "binding/error.h"
#include "binding/text.h"
#include "platform/host.h"
#include "platform/qt/list_widget.h"
#include "widgets/protocol/property_widget.h"
#include "widgets/protocol/style_rules.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace live {
namespace {

// Keeps the rows of a Qt list widget in step with the texts under "text_items" in the property
// tree. Adding, removing and renaming change the row first and then edit the tree's list through
// listed_texts, while update_items replaces both. Selecting by number or by name ends in select,
// which makes the row current and emits itemSelected, as a click does. Texts may repeat, so
// entry_of takes the row number, where the caller passes it, to find the entry that belongs to
// that row.
constexpr std::string_view sheet = "\n"
                                   "            QListWidget {\n"
                                   "                background-color: <backColor>;\n"
                                   "                color: <foreColor>;\n"
                                   "                font-size: <textFont/fontSize>px;\n"
                                   "                padding: 5px;\n"
                                   "            }            \n"
                                   "        ";

/// Where a row's text is listed. Among equal texts, the entry at `row` is that row's own.
std::optional<std::int64_t> entry_of(const List& texts, const Value& text, std::optional<int> row) {
    // With the texts a, b, a, looking for "a" at row 2 gives entry 2; without a row the scan below
    // gives entry 0. The scan also decides when the entry at `row` holds another text.
    if (row && *row < texts.size() && texts[*row] == text) {
        return *row;
    }
    for (std::int64_t index = 0; index < texts.size(); ++index) {
        if (texts[index] == text) {
            return index;
        }
    }
    // The callers then leave the list as it is.
    return std::nullopt;
}

/// The texts among `items` that are not blank, trimmed.
List cleaned(const List& items) {
    List texts;
    for (const Value& item : items) {
        // An item that is not text counts as blank and is dropped without an error: " a ", "", 3
        // and "b" give "a" and "b".
        if (const std::string text = item.is_text() ? stripped(item) : ""; !text.empty()) {
            texts.append(text);
        }
    }
    return texts;
}

class ListBox : public PropertyWidget {
public:
    using PropertyWidget::PropertyWidget;

    void init(const Arguments& given) {
        construct(qt::ListWidget::python_class(), given["frame"]);
        // The colours are kept here as they were given; the tree below gets them converted to
        // RGBA.
        keep(given, {"id", "back_color", "fore_color", "text_items", "type", "zIndex", "rowCol",
                     "width", "height", "pos_x", "pos_y"});
        const Value back_color = host::color_to_rgba(given["back_color"]);
        properties = widget_tree(given, back_color,
                                 {{"border", border_group(given)},
                                  {"textFont", text_font_group(given)},
                                  {"foreColor", host::color_to_rgba(given["fore_color"])},
                                  {"text_items", given["text_items"]}});
        // None and an empty list both leave the box without rows. The texts go in as given,
        // whereas update_items trims them and drops blanks.
        if (given["text_items"].truth()) {
            append_rows(given["text_items"]);
        }
        take_geometry();
        take_font();
        dispatch<"update_style">();
        dispatch<"update_border">();
        rows.item_clicked.connect(bound<"emit_item_selected">());
    }

    void emit_item_selected(const qt::ListItem& item) const {
        shielded([&] { item_selected.emit(item.text()); });
    }

    void select_item(const Value& row) const {
        // With three rows, 0 to 2 select; -1 and 3 do nothing and raise nothing.
        if (row >= 0 && row < rows.count()) {
            select(row);
        }
    }

    void select_item_by_name(const Value& name) const {
        // A name that is not text, or that no row has, changes nothing. The item found is turned
        // into its row number because select works by row.
        if (const auto item = name.is_text() ? rows.find(name) : std::nullopt) {
            select(rows.row_of(*item));
        }
    }

    void add_item(const Value& text) const {
        // None and the empty text are ignored, so neither the rows nor the tree's list gets an
        // entry for them.
        if (text.truth()) {
            rows.append(text);
            listed_texts().append(text);
        }
    }

    void remove_selected_item() const {
        if (const auto item = rows.current()) {
            // Text and row are read while the item is still in the widget; once the row is
            // removed, its number could no longer be asked for. With rows a, b, a and the last one
            // current, row 2 makes unlist erase the third entry and not the first.
            const Value text = item->text();
            const int row = rows.row_of(*item);
            rows.remove(row);
            unlist(text, row);
        }
    }

    void remove_item(const Value& text) const {
        const auto item = text.truth() ? rows.find(text) : std::nullopt;
        if (!item) {
            return;
        }
        const int row = rows.row_of(*item);
        // When the row to be removed is the current one, the selection is cleared first. Otherwise
        // Qt would make a neighbouring row current as the row goes, and an item nobody chose would
        // be read back as "itemSelected".
        if (const auto current = rows.current(); current && rows.row_of(*current) == row) {
            rows.set_current(std::nullopt);
        }
        rows.remove(row);
        // No row is passed, so the first equal entry is the one erased.
        unlist(text, std::nullopt);
    }

    /// Without an old text, renames the current item.
    void update_item(const Value& old_text, const Value& new_text) const {
        if (new_text.is_none()) {
            return;
        }
        // Only the current item is renamed with its row number. An item found by its old text is
        // matched in the tree by text alone, which means the first equal entry.
        if (!old_text.is_none()) {
            if (const auto item = rows.find(old_text)) {
                rename(*item, new_text, std::nullopt);
            }
        } else if (const auto item = rows.current()) {
            rename(*item, new_text, rows.row_of(*item));
        }
    }

    void update_items(const Value& items) const {
        // Checked before anything is touched, so a refused value leaves both rows and tree as they
        // were.
        if (!List::accepts(items)) {
            throw Error(ValueError, "The input must be a list of strings.");
        }
        // A new list is built before the rows are cleared, and the same trimmed texts then go to
        // the tree and to the widget, which keeps their positions equal.
        const List texts = cleaned(List(items));
        rows.clear();
        properties->store("text_items", texts);
        append_rows(texts);
    }

    void set_property(const std::string& path, const Value& value) {
        // Passes the base class by: update_items checks the value, rebuilds the rows and stores
        // the cleaned texts itself.
        if (path == "text_items") {
            dispatch<"update_items">(value);
        } else {
            PropertyWidget::set_property(path, value);
        }
    }

    Value get_property(const std::string& path) const {
        if (path != "itemSelected") {
            return PropertyWidget::get_property(path);
        }
        // "itemSelected" is not read from the tree but from the widget's current item, and is None
        // when there is none.
        const auto item = rows.current();
        return item ? item->text() : none;
    }

    void update_styles() const {
        PropertyWidget::update_styles();
        dispatch<"update_border">();
    }

    // Sets the whole sheet, border block included, so update_border has to run after it.
    void update_style() const { set_style_sheet(style::fill(sheet, properties)); }

    void update_border() const {
        append_to_style_sheet(style::border_block("QListWidget", properties));
    }

private:
    // Nothing to follow: "text_items", the path that changes the rows, is already handled in
    // set_property.
    std::span<const FollowUp> follow_ups() const override { return {}; }

    void append_rows(const Value& texts) const {
        for (const Value& text : texts) {
            rows.append(text);
        }
    }

    // Expects a row that exists; select_item checks the range, and select_item_by_name passes the
    // row of an item it has found. The signal is emitted even if the row was current before.
    void select(const Value& row) const {
        rows.set_current(rows.item(row));
        // Looked up again: a receiver of Qt's own signals may have changed the rows.
        if (const auto item = rows.item(row)) {
            dispatch<"emit_item_selected">(*item);
        }
    }

    void rename(const qt::ListItem& item, const Value& new_text, std::optional<int> row) const {
        // Read before the item is overwritten, because the old text is the key to the tree's
        // entry. If the tree does not list it, only the row is renamed.
        const Value old_text = item.text();
        item.set_text(new_text);
        const List texts = listed_texts();
        if (const auto entry = entry_of(texts, old_text, row)) {
            texts.set(*entry, new_text);
        }
    }

    // Runs when the row is already gone from the widget but its entry is still in the list, so the
    // old row number still points at that entry.
    void unlist(const Value& text, std::optional<int> row) const {
        const List texts = listed_texts();
        if (const auto entry = entry_of(texts, text, row)) {
            texts.erase(*entry);
        }
    }

    /// A list box that was created without texts gets its list at the first edit.
    List listed_texts() const {
        // Covers both a tree without the path and one that holds None there. Storing the empty
        // list first means that the caller's edit lands in the tree.
        if (properties->find("text_items").value_or(none).is_none()) {
            properties->store("text_items", List());
        }
        return List(properties.get()["text_items"]);
    }

    qt::ListWidget rows{self};
    qt::Signal<"itemSelected", Value> item_selected{self};
};

} // namespace

LIVE_MODULE(LiveListBox, module) {
    load_widget_dependencies(module);

    // Signals of a Python Qt class are declared on the class, so itemSelected is given here, under
    // the name that the member `item_selected` uses.
    Class<ListBox>(module, "LiveListBox", qt::ListWidget::python_class())
        .attribute("itemSelected", qt::signal<std::string>())
        // clang-format off
        .constructor(&ListBox::init, {
            "frame", "id", "width", "height", "pos_x", "pos_y", "back_color", "fore_color",
            "text_items", "type", "zIndex", "border_size", "border_color", "border_enabled", "bl",
            "br", "tl", "tr", "border_radius_enabled", "text_font", "text_font_align", "text_size",
            "is_text_bold", "is_text_italic", "is_text_underline", {"rowCol", none}})
        // clang-format on
        .with(declare_protocol<ListBox>)
        .method("update_style", &ListBox::update_style)
        .method("update_border", &ListBox::update_border)
        .method("create_font", &ListBox::create_font)
        .method("emit_item_selected", &ListBox::emit_item_selected, {"item"})
        .method("select_item", &ListBox::select_item, {"index"})
        .method("select_item_by_name", &ListBox::select_item_by_name, {"item_name"})
        .method("add_item", &ListBox::add_item, {"item"})
        .method("remove_selected_item", &ListBox::remove_selected_item)
        .method("remove_item", &ListBox::remove_item, {"item"})
        .method("update_item", &ListBox::update_item, {{"old_text", none}, {"new_text", none}})
        .method("update_items", &ListBox::update_items, {"items"})
        .define();
}

} // namespace live
