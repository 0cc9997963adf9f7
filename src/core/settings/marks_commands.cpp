/*
 * Puts a mark text into item names, takes it out again and lets the user change it; it also offers
 * a list of symbols to copy to the clipboard. mark() and removeMark() work on the selected items
 * of the current section, while editMarkText() changes the shared option values, writes them to
 * the INI file and can rewrite marked names in all sections. The mark text and its insert type
 * belong together: a mark is looked up with both, so a change of either one leaves existing marks
 * to be converted with the old pair.
 */
#include "core/settings/marks_commands.h"

#include "core/launcher/launcher.h"
#include "core/model/marks.h"
#include "core/model/sections.h"
#include "core/platform/dialogs.h"
#include "core/platform/services.h"
#include "core/settings/command_table.h"
#include "core/settings/settings_context.h"
#include "core/settings/settings_document.h"
#include "core/settings/settings_options.h"
#include "core/storage/options.h"
#include "core/text/text_case.h"
#include "core/text/text_encoding.h"

#include <cstdint>
#include <iterator>

namespace varnimo::settings {

namespace opt = storage::options;

namespace {

// The position in this list is the value stored in the insert option: choosing "Behind" stores 1.
// Reordering the texts would change the meaning of saved settings.
const char* const kInsertTypes[] = {"Frontal", "Behind", "Frontal and behind"};

} // namespace

void MarksCommands::registerCommands(CommandTable& commands) {
    // The mark entries sit in the Items menu and follow its rule.
    const auto anySection = [this] { return !m_document.sections().sections.empty(); };
    commands.add(
        Command::Mark, [this] { mark(); }, anySection);
    commands.add(
        Command::RemoveMark, [this] { removeMark(); }, anySection);
    commands.add(
        Command::EditMarkText, [this] { editMarkText(); }, anySection);
    // Registered without the section rule, as copying a symbol touches no section.
    commands.add(Command::SymbolCopy, [this] { symbolCopy(); });
}

// Builds 224 entries, one for each Windows-1251 code from 32 to 255, converted to UTF-8. Code 65
// gives "A", and code 192 gives the Cyrillic capital A, which takes two bytes.
std::vector<std::string> MarksCommands::symbols() {
    std::vector<std::string> out;
    for (int code = 32; code <= 255; ++code)
        out.push_back(text::cp1251ToUtf8(std::string(1, static_cast<char>(code))));
    return out;
}

void MarksCommands::mark() {
    // With no mark text yet, the user is asked for one first. That dialog can be cancelled, so the
    // text is tested again below before any name is changed.
    if (m_options.values().mark.empty())
        editMarkText();
    const OptionValues& values = m_options.values();
    model::Section* section = m_document.sections().current();
    if (values.mark.empty() || section == nullptr)
        return;
    const model::MarkInsert insert = model::markInsertFromInt(values.insert);
    // The selection is read before the names change and set again after the refresh, so the same
    // items stay selected.
    const ItemSelection s = m_context.view.itemSelection();
    // Positions outside the list and dividers are skipped; a divider's name is not a link text to
    // be marked.
    for (std::size_t p : s.selected)
        if (p < section->items.size() && !model::isDivider(section->items[p]))
            section->items[p].name = model::addMark(section->items[p].name, values.mark, insert);
    m_context.view.refresh();
    m_context.view.setItemSelection(s);
}

void MarksCommands::removeMark() {
    const OptionValues& values = m_options.values();
    model::Section* section = m_document.sections().current();
    if (section == nullptr)
        return;
    const model::MarkInsert insert = model::markInsertFromInt(values.insert);
    const ItemSelection s = m_context.view.itemSelection();
    for (std::size_t p : s.selected) {
        if (p >= section->items.size() || model::isDivider(section->items[p]))
            continue;
        // The check returns both the answer and the name without the mark. It looks for the
        // current text at the current insert type, so the name is replaced only when that
        // combination is found.
        const model::MarkCheck check = model::hasMark(section->items[p].name, values.mark, insert);
        if (check.marked)
            section->items[p].name = check.name;
    }
    m_context.view.refresh();
    m_context.view.setItemSelection(s);
}

void MarksCommands::editMarkText() {
    platform::Services& services = m_context.services();
    storage::IniFile& ini = m_context.launcher.ini();
    OptionValues& values = m_options.values();
    // Copied before the dialogs, because `values` is a reference and its text is overwritten
    // below. The old pair is needed later to recognise existing marks.
    const std::string oldMark = values.mark;
    const model::MarkInsert oldInsert = model::markInsertFromInt(values.insert);

    const std::optional<platform::ListAnswer> choice = services.dialogs.chooseFromList(
        {.caption = "Insert type",
         .label = "Select type",
         .items = {std::begin(kInsertTypes), std::end(kInsertTypes)},
         .selected = static_cast<std::size_t>(oldInsert)});
    // An answer may come without an index, and an index above 2 has no insert type; both leave the
    // setting as it is, as does choosing the same type again.
    if (choice && choice->index && *choice->index <= 2 &&
        *choice->index != static_cast<std::size_t>(oldInsert)) {
        values.insert = static_cast<int>(*choice->index);
        // Written at once, so the new type stays even if the text dialog that follows is
        // cancelled.
        opt::write(ini, opt::kInsert, values.insert);
    }

    std::string offered = values.mark;
    // Cancelling ends the loop with the old text kept. An empty answer brings a warning and the
    // question again, while a non-empty one ends the loop. For example, " new " is stored as "new"
    // with a message about the removed blanks.
    while (const std::optional<std::string> answer = services.dialogs.inputBox(
               {.caption = "Mark", .label = "Mark text", .value = offered})) {
        if (answer->empty()) {
            m_context.beep();
            services.dialogs.askWithButtons({.caption = "Warning",
                                             .text = "Not correct command.\n\rThere is no text !",
                                             .buttons = platform::buttons::kCancel});
            offered = values.mark;
            continue;
        }
        const std::string trimmed = text::trim(*answer);
        if (trimmed != *answer) {
            m_context.setMessage("Gaps are removed on edges !");
            m_context.beep();
        }
        // Blanks alone leave nothing to mark with: the old text stays.
        if (!trimmed.empty() && trimmed != values.mark) {
            values.mark = trimmed;
            opt::write(ini, opt::kMark, values.mark);
        }
        break;
    }

    const model::MarkInsert newInsert = model::markInsertFromInt(values.insert);
    // Compares the final values with those from the start, so changing the text, the type or both
    // leads to a single question.
    if (values.mark != oldMark || newInsert != oldInsert) {
        const int confirm = services.dialogs.askWithButtons(
            {.caption = "Confirm",
             .text =
                 "The parameters were changed .\n\r\n\rTo replace the old text in all mark items ?",
             .buttons = platform::buttons::kYes | platform::buttons::kNo});
        if (confirm == platform::answers::kYes) {
            std::size_t replaced = 0;
            // Goes through all sections, not just the current one, since the mark options are
            // shared by them.
            for (model::Section& section : m_document.sections().sections) {
                for (model::LinkItem& item : section.items) {
                    if (model::isDivider(item))
                        continue;
                    // Searches with the old text and type, because the names still carry those.
                    // The new mark is then added to the name returned without the old one, so the
                    // two do not pile up.
                    const model::MarkCheck check = model::hasMark(item.name, oldMark, oldInsert);
                    if (!check.marked)
                        continue;
                    item.name = model::addMark(check.name, values.mark, newInsert);
                    ++replaced;
                }
            }
            m_context.setMessage(" " + std::to_string(replaced) + " replacement(s)");
        }
    }
    m_context.view.refresh();
}

void MarksCommands::symbolCopy() {
    platform::Services& services = m_context.services();
    // The box is editable, so the answer's text is used below instead of an index into symbols();
    // several characters typed by the user can be copied as well.
    const std::optional<platform::ListAnswer> choice =
        services.dialogs.chooseFromList({.caption = "Symbol",
                                         .label = "Select a symbol and copy to clipboard",
                                         .items = symbols(),
                                         .selected = 0,
                                         .style = platform::ComboStyle::EditableDropDown});
    if (!choice)
        return;
    services.clipboard.setText(choice->text);
}

} // namespace varnimo::settings
