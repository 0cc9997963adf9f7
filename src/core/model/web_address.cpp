#include "core/model/web_address.h"

#include "core/text/text_case.h"

#include <string_view>

namespace varnimo::model {

bool completeWebAddress(platform::Dialogs& dialogs, std::string& text) {
    if (!text::sameText(std::string_view(text).substr(0, 4), "www."))
        return false;
    platform::ListChoice choice;
    choice.items = {"http://" + text, "https://" + text};
    choice.itemIndex = 0;
    choice.text = choice.items[0];
    if (!dialogs.chooseFromList("Make full url - " + text, "Select full url", choice,
                                platform::ComboStyle::EditableDropDown))
        return false;
    // choice.text holds what was picked or typed; itemIndex alone can't express an edited address.
    text = choice.text;
    return true;
}

} // namespace varnimo::model
